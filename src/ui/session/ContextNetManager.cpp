/*
 * Takes a session from the chosen game type to a running game and back. start() builds what the
 * type needs; then tickContents() drives a state machine in which onStateChange() does a state's
 * entry work and onReplyTimeout() acts when a countdown runs out. Replies from the master server
 * lead an internet game to the part of host or client, while a LAN game searches first and hosts
 * if nobody answers. The manager owns the roles, and reset() tears them down on start, on stop and
 * on destruction.
 */
#include "ui/session/ContextNetManager.h"

#include <cstring>
#include <memory>

#include "engine/core/EngineSettings.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/MessageViewer.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SoundStream.h"
#include "engine/net/MasterServerMessages.h"
#include "engine/net/NetConnection.h"
#include "engine/net/Node.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "platform/input/DirectInputKeys.h"
#include "ui/UiState.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SpiralWipe.h"
#include "ui/widgets/WidgetResources.h"
#include "ui/widgets/WorldMap.h"

namespace {

constexpr int W = menus::W, H = menus::H;

// Without a settings store the built-in default row answers, so callers get a text either way.
std::string networkText(const char* key) {
  if (!oxa || !oxa->pSettings) return OXA_NETWORK_SETTINGS.row(key).text;
  return oxa->pSettings->readText(OXA_NETWORK_SETTINGS, key);
}

// The texts handed to every role: the product code, the current profile's name, the version.
std::string identification() { return gameState ? std::string(gameState->settings.productCode) : PRODUCT_CODE; }
std::string playerName() { return gameState ? std::string(gameState->profiles.current().name) : std::string(); }
double gameVersion() {
  return masterserver::versionNumber(gameState ? std::string(gameState->settings.version) : "4.05int");
}

// How far the countdown bar stands above the middle of the bottom row of buttons.
constexpr int PROGRESS_BAR_RISE = 48;

MenuButton* addBottomButton(ContextNetManager* m, float x, TextId caption) {
  auto* b = new MenuButton(x, float(50 - H / 2), 0, widgets::text(caption), "");
  BasicLink::append(b, m);
  return b;
}

}  // namespace

Context* (*ContextNetManager::highScoresScreenFactory)() = nullptr;

// start() comes last because it writes to the viewer and switches the buttons, which must exist by
// then. The manager thus leaves its constructor with a set-up already under way or already
// stopped.
ContextNetManager::ContextNetManager(int type, bool bFriends, bool bNoMatch)
    : gameType(type), bFriendsGame(bFriends), bDoNotMatch(bNoMatch) {
  logLine("ContextNetManager::ContextNetManager", "Starting net manager for gametype %d, bFriendsGame=%d, bDoNotMatch=%d",
          gameType, int(bFriendsGame), int(bDoNotMatch));
  bDeleteWhenDone = true;
  bEscapeEnds = false;
  viewer = new MessageViewer();
  viewer->position = Vector3(0.0f, float(H / 2 - 50), 0.0f);
  BasicLink::append(viewer, this);
  cancelButton = addBottomButton(this, float(100 - W / 2), tid::CANCEL);
  cancelButton->setWidth(160);
  tryAgainButton = addBottomButton(this, 0.0f, tid::TRYAGAIN);
  startAnywayButton = addBottomButton(this, 0.0f, tid::STARTANYWAY);
  progressBar = new ProgressBar(widgets::findTexture("percentageBar"), 0, 1, false);
  // Above the row of buttons: Try again and Start anyway stand in its middle.
  progressBar->setPosition(0.0f, float(50 - H / 2 + PROGRESS_BAR_RISE), 0.0f);
  progressBar->updateXform();
  progressBar->bHidden = true;
  BasicLink::append(progressBar, this);
  showButton(tryAgainButton, false);
  showButton(startAnywayButton, false);
  if (gameState) gameState->profiles.highScoreIndex = -1;
  start();
}

// reset() deletes the roles and signs an internet session off. The global pointer is cleared only
// if it still names this object, so a manager that has replaced it stays registered.
ContextNetManager::~ContextNetManager() {
  reset();
  if (uiState && uiState->pNetManager == this) uiState->pNetManager = nullptr;
}

OxaNetwork& ContextNetManager::network() const {
  OXA_ASSERT(oxa && oxa->pOxaNetwork);
  return *oxa->pOxaNetwork;
}

double ContextNetManager::runningTime() const { return oxa && oxa->pOxaNetwork ? oxa->pOxaNetwork->now() : 0.0; }

// ---- settings ----

NetAddress ContextNetManager::masterServerAddress() {
  // A setting that parses wins. An empty or malformed one falls back to the address in the game
  // state, and without game state the default-constructed address is returned.
  const std::string text = networkText("masterServerAddress");
  NetAddress a;
  if (!text.empty()) {
    if (NetAddress::parse(text.c_str()) && a.fromString(text)) return a;
    logWarning("ContextNetManager::masterServerAddress", "masterServerAddress \"%s\" is not an address:port; using the network set-up's",
               text.c_str());
  }
  if (gameState) {
    const SocketAddress4& s = gameState->settings.masterServerAddress;
    a.family = s.family;
    a.port = s.portNetworkOrder;
    a.address = s.addressNetworkOrder;
  }
  return a;
}

NetAddress ContextNetManager::lanBroadcastAddress() {
  NetAddress a = NetAddress::of(NetAddress::BROADCAST, lanPort());
  const std::string text = networkText("lanBroadcastAddress");
  NetAddress parsed;
  if (!parsed.setBoth(text, lanPort())) {
    logWarning("ContextNetManager::lanBroadcastAddress", "lanBroadcastAddress \"%s\" is no address; using 255.255.255.255",
               text.c_str());
    return a;
  }
  return parsed;
}

int ContextNetManager::lanPort() {
  if (!oxa || !oxa->pSettings) return OXA_NETWORK_SETTINGS.row("lanPort").defaultInt();
  return oxa->pSettings->readInt(OXA_NETWORK_SETTINGS, "lanPort");
}

uint32_t ContextNetManager::bindAddress() {
  const std::string text = networkText("bindAddress");
  if (text.empty() || text == "0.0.0.0") return 0;
  NetAddress a;
  if (!a.setBoth(text, 0)) {
    logWarning("ContextNetManager::bindAddress", "bindAddress \"%s\" is no address; binding to any", text.c_str());
    return 0;
  }
  return a.getIPv4();
}

// Values outside the range are replaced, not clamped to the nearer end: 0 gives MAX_PLAYERS, not
// 1.
int ContextNetManager::maxPlayers() {
  const int wanted = gameState ? gameState->settings.maxPlayers : MAX_PLAYERS;
  if (wanted >= 1 && wanted <= MAX_PLAYERS) return wanted;
  logWarning("ContextNetManager::maxPlayers", "maxPlayers %d is outside 1 to %d; using %d", wanted, MAX_PLAYERS,
             MAX_PLAYERS);
  return MAX_PLAYERS;
}

std::string ContextNetManager::netLogFileName() {
  return getUserDataPath(false) + "crash." + PRODUCT_CODE + ".net";
}

bool ContextNetManager::playbackAvailable() {
  const FileStream f(netLogFileName(), FileStream::MODE_READ);
  return f.bOk && f.size > 0;
}

// ---- set-up ----

void ContextNetManager::start() {
  // Try again comes through here too, so roles, connection and messages of the last attempt are
  // dropped first.
  reset();
  viewer->lines.clear();
  switch (gameType) {
    case NetRole::GAME_LOCAL:
      startLocalGame();
      if (state != STOPPED) setStateNow(WAITINGFORCLIENT);
      break;
    case NetRole::GAME_LOCAL2:
      startLocalTwoPlayerGame();
      if (state != STOPPED) setStateNow(WAITINGFORCLIENT);
      break;
    case NetRole::GAME_LAN:
      // Port 0 lets the system choose: a searching client needs no fixed port. The LAN port is
      // bound later, if this machine becomes the host.
      connection = openConnection(0);
      if (!connection) return;
      // Set before the state change, because createClient() connects to matchedAddress.
      matchedAddress = lanBroadcastAddress();
      setStateNow(CREATECLIENT);
      break;
    case NetRole::GAME_INTERNET:
      // The mask keeps the low 16 bits: 70000 would become 4464.
      connection = openConnection(gameState ? (gameState->settings.localPort & 0xFFFF) : 0);
      if (!connection) return;
      setStateNow(REGISTERING);
      break;
    case NetRole::GAME_PLAYBACK: {
      // Playback has a client and no server; the recording takes the place of a remote host, and
      // PLAYING begins without waiting for a node.
      client = new GameClient(network(), identification(), playerName(), gameType, gameVersion());
      auto* c = new NetConnection(network(), NetAddress::of(bindAddress(), 0));
      client->attachConnection(c, true);
      if (!c->isOpen()) return fail(c->failureText());
      client->startPlayback(netLogFileName());
      setStateNow(PLAYING);
      break;
    }
    default:
      break;
  }
}

// Ends whatever session there is and prepares the members for a new one. The order is fixed: the
// roles go before connection, since they may borrow it, and the sign-off goes out before
// connection is deleted and masterCookie cleared, since it needs both and the old sessionID.
void ContextNetManager::reset() {
  logLine("ContextNetManager::reset", "%s", "Resetting...");
  if (worldMap) {
    BasicLink::remove(worldMap, this);
    delete worldMap;
    worldMap = nullptr;
  }
  delete client;
  client = nullptr;
  delete client2;
  client2 = nullptr;
  delete server;
  server = nullptr;
  bLocalHost = false;
  bEndWaiting = false;
  bEmulatedLinkShown = false;
  if (gameType == NetRole::GAME_INTERNET && connection) sendUnregister();
  delete connection;
  connection = nullptr;
  masterCookie = 0;
  bChallengeAnswered = true;
  // Two 16-bit draws make one 32-bit id: low 0x1234 and high 0xABCD give 0xABCD1234.
  const uint32_t low = gameRandom() & 0xFFFF;
  const uint32_t high = gameRandom() & 0xFFFF;
  sessionID = low | (high << 16);
  logLine("ContextNetManager::reset", "%s", "Reset OK.");
}

// Returns an open connection that the caller must store, or null after fail() has already stopped
// the manager, so callers just return on null. The unique_ptr frees the connection on the failing
// path.
NetConnection* ContextNetManager::openConnection(int port) {
  auto c = std::make_unique<NetConnection>(network(), NetAddress::of(bindAddress(), port));
  if (!c->isOpen()) {
    fail(c->failureText());
    return nullptr;
  }
  if (!c->bEmulated) {
    logLine("ContextNetManager::openConnection", "Session transport: UDP socket bound to %s.",
            c->address.toString().c_str());
    return c.release();
  }
  // bEmulateLocalhost keeps its meaning for every connection on 127.0.0.1, but a session on it
  // can only meet roles of this same program: say so rather than wait silently.
  logWarning("ContextNetManager::openConnection",
             "Session transport: the emulated localhost link (bindAddress 127.0.0.1 with bEmulateLocalhost on); no "
             "other program can reach this session. Set bEmulateLocalhost=No in [OxaNetwork] to play with another "
             "program on this machine");
  if (!bEmulatedLinkShown)
    viewer->addMessage("No other program can answer: this session runs on the emulated localhost link "
                       "(bEmulateLocalhost).");
  bEmulatedLinkShown = true;
  return c.release();
}

// Gives a role a new connection of its own on localhost. With true the manager keeps no pointer to
// it; where false is passed, the role borrows connection, which reset() deletes. After a false
// return the role must not be used, since fail() leads to reset().
bool ContextNetManager::attachLocalConnection(NetHost* role) {
  auto* c = new NetConnection(network(), NetAddress("localhost", 0));
  role->attachConnection(c, true);
  if (c->isOpen()) return true;
  fail(c->failureText());
  return false;
}

void ContextNetManager::fail(const std::string& why) {
  logWarning("ContextNetManager::fail", "%s", why.c_str());
  viewer->addMessage(why);
  // Raised before the state change: entering STOPPED reads the flag to keep a local game's screen
  // open, then clears it.
  bSetupFailed = true;
  setStateNow(STOPPED);
}

// Builds the server first, because the clients need the port it was given. Each role is stored in
// its member before its connection is attached, so a failure halfway leaves nothing that reset()
// cannot find.
void ContextNetManager::startLocalRoles(int type, int maxConnections, bool bSecondClient) {
  server = new GameServer(network(), identification(), playerName(), type, gameVersion(), maxConnections);
  if (!attachLocalConnection(server)) return;
  server->start();
  const NetAddress serverAddress("localhost", server->connection->address.getPort());
  GameClient** slots[] = {&client, &client2};
  for (int i = 0; i < (bSecondClient ? 2 : 1); ++i) {
    GameClient* c = new GameClient(network(), identification(), playerName(), type, gameVersion());
    *slots[i] = c;
    c->bSilent = i == 1;
    if (!attachLocalConnection(c)) return;
    c->start(serverAddress);
  }
}

void ContextNetManager::startLocalGame() { startLocalRoles(NetRole::GAME_LOCAL, 1, false); }

void ContextNetManager::startLocalTwoPlayerGame() { startLocalRoles(NetRole::GAME_LOCAL2, 2, true); }

// Hosts without a match. The server borrows the connection used for the master server, so it keeps
// the same port, and the local client follows through CREATECLIENT.
void ContextNetManager::startAnyway() {
  bLocalHost = true;
  server = new GameServer(network(), identification(), playerName(), gameType, gameVersion(), maxPlayers());
  server->attachConnection(connection, false);
  server->start();
  setStateNow(CREATECLIENT);
}

// On the hosting machine connection already serves the server, so the client gets one of its own
// and joins over localhost. Otherwise the client borrows connection and joins matchedAddress.
void ContextNetManager::createClient() {
  client = new GameClient(network(), identification(), playerName(), gameType, gameVersion());
  if (bLocalHost) {
    auto* c = new NetConnection(network(), NetAddress::of(bindAddress() ? bindAddress() : 0, 0));
    client->attachConnection(c, true);
    if (!c->isOpen()) return fail(c->failureText());
    client->start(NetAddress("localhost", server->connection->address.getPort()));
  } else {
    client->attachConnection(connection, false);
    // A LAN search to a broadcast address joins the first host on the LAN port that answers;
    // to any other address, the host there alone, as a direct join.
    client->start(matchedAddress);
  }
  setStateNow(WAITINGFORCLIENT);
}

bool ContextNetManager::isServerFull(NetHost* host) {
  const int connections = host->gameType == NetRole::GAME_PLAYBACK ? 1 : int(host->nodes.size());
  return connections >= host->maxConnections;
}

// ---- time-outs and states ----

void ContextNetManager::onReplyTimeout() {
  // What a countdown at zero means depends on the state: a retry while registering, an offer to
  // start anyway while unmatched, the next step for a matched client, and for a LAN search the
  // change to host. Other waits end in STOPPED.
  switch (state) {
    case REGISTERING:
      viewer->addMessage(formatString(widgets::text(tid::NETMANAGERATTEMPTNORESPONSE).c_str(), attempts + 1));
      ++attempts;
      if (attempts >= REGISTRATION_ATTEMPTS) {
        viewer->addMessage(widgets::text(tid::NETMANAGERRUNWIZARD));
        setStateNow(STOPPED);
      } else {
        sendHeartbeat(true, false);
      }
      break;
    case WAITINGFORMATCH:
      viewer->addMessage(widgets::text(tid::NETMANAGERNOGAMES1));
      viewer->addMessage(widgets::text(tid::NETMANAGERNOGAMES2));
      viewer->addMessage(widgets::text(tid::NETMANAGERNOGAMES3));
      // The state stays as it is and no new countdown starts: heartbeats go on and a late match is
      // still taken.
      showButton(startAnywayButton, true);
      break;
    case REMOTEHOST:
      // Here the time-out is the normal way on: the remote host has had its wait, and the client
      // may now connect.
      setStateNow(CREATECLIENT);
      break;
    case WAITINGFORCLIENT:
      // No host answered, so this machine becomes one. The flag keeps this from happening twice: a
      // later time-out of its own client goes to STOPPED.
      if (gameType == NetRole::GAME_LAN && !bLocalHost) {
        viewer->addMessage(widgets::text(tid::NETMANAGERCREATESERVER));
        delete client;
        client = nullptr;
        bLocalHost = true;
        server = new GameServer(network(), identification(), playerName(), NetRole::GAME_LAN, gameVersion(),
                                LAN_MAX_CONNECTIONS);
        // The search socket had a port chosen by the system, but a host must listen on the LAN
        // port that searches address. connection is nulled before openConnection(), because a
        // failure there leads to reset(), which deletes it.
        delete connection;
        connection = nullptr;
        connection = openConnection(lanPort());
        if (!connection) return;
        server->attachConnection(connection, false);
        server->start();
        setStateNow(WAITINGFORREMOTE);
      } else {
        setStateNow(STOPPED);
      }
      break;
    default:
      setStateNow(STOPPED);
      break;
  }
}

void ContextNetManager::setStateNow(int newState) { setState(newState, 0.0); }

void ContextNetManager::showButton(MenuButton* button, bool bShow) {
  // Hidden in the tree, so neither its frame nor its caption is drawn over the button that
  // shares its place, and it cannot be pointed at.
  button->bHidden = !bShow;
  button->bDisabled = !bShow;
}

// Does the entry work of the new state. Countdown, attempts and the middle buttons are cleared
// first, so each case sets up just what it needs and nothing carries over from the state before.
void ContextNetManager::onStateChange() {
  logLine("ContextNetManager::onStateChange", "State=%d", state);
  countdown = countdownTotal = 0.0;
  attempts = 0;
  showButton(tryAgainButton, false);
  showButton(startAnywayButton, false);
  auto startCountdown = [this](double seconds) { countdown = countdownTotal = seconds; };
  switch (state) {
    case REGISTERING:
      viewer->addMessage(widgets::text(tid::NETMANAGERREGISTERING));
      sendHeartbeat(true, false);
      break;
    case WAITINGFORMATCH:
      viewer->addMessage(widgets::text(tid::NETMANAGERWAITINGFORMATCH));
      startCountdown(MATCH_COUNTDOWN);
      break;
    case WAITINGFORREMOTE:
      // A LAN host waits for players without limit and offers Try again instead; an internet host
      // gives up after CONNECT_COUNTDOWN.
      if (gameType == NetRole::GAME_LAN) showButton(tryAgainButton, true);
      else startCountdown(CONNECT_COUNTDOWN);
      viewer->addMessage(widgets::text(tid::NETMANAGERWAITINGFORREMOTE));
      break;
    case REMOTEHOST:
      startCountdown(REMOTE_HOST_WAIT);
      break;
    case CREATECLIENT:
      viewer->addMessage(widgets::text(tid::NETMANAGERCREATELOCAL));
      // createClient() changes the state again before it returns, to WAITINGFORCLIENT or, on
      // failure, to STOPPED.
      createClient();
      break;
    case WAITINGFORCLIENT:
      startCountdown(CONNECT_COUNTDOWN);
      viewer->addMessage(widgets::text(tid::NETMANAGERWAITLOCALCONNECT));
      break;
    case PLAYING:
      viewer->addMessage(widgets::text(tid::NETMANAGERPLAY));
      break;
    case STOPPED: {
      viewer->addMessage(widgets::text(tid::STOP));
      showButton(tryAgainButton, true);
      // A game may end under the closed cover (the game over fades out): it opens again, so
      // the reason and Try again can be read.
      if (uiState && uiState->pContextManager) uiState->pContextManager->spiralWipe->target = 0.0f;
      const bool bLocal = gameType == NetRole::GAME_LOCAL || gameType == NetRole::GAME_LOCAL2;
      // The client's quitReason is read here and for bLeft below, so reset() has to stay at the
      // end of this case.
      if (gameType == NetRole::GAME_LOCAL && client && client->quitReason == NetRole::QUIT_GAMEOVER && uiState &&
          uiState->pContextManager && highScoresScreenFactory)
        Context::attachTo(highScoresScreenFactory(), uiState->pContextManager);
      // A local game that could not even be set up stays open with Try again; a local-network
      // game that its player left or that ended goes back to the menus as a local game does,
      // while a lost server stays shown with its reason.
      const bool bLeft = gameType == NetRole::GAME_LAN && client &&
                         (client->quitReason == NetRole::QUIT_USERQUIT || client->quitReason == NetRole::QUIT_GAMEOVER);
      if ((bLocal && !bSetupFailed) || bLeft) bDone = true;
      bSetupFailed = false;
      reset();
      break;
    }
    default:
      break;
  }
}

// ---- the frame ----

bool ContextNetManager::endReachedEveryone() {
  // In games on one computer every client is in this process and already has the end.
  if (!server || (gameType != NetRole::GAME_LAN && gameType != NetRole::GAME_INTERNET)) return true;
  // The first call sets the mark: the last sequence number sent to each node, kept by UID. A node
  // sent up to 120 holds the end back while its ackIn is 119 and releases it at 120. Nodes that
  // have left the list, or joined after the first call, do not count.
  if (!bEndWaiting) {
    bEndWaiting = true;
    endWaitSince = runningTime();
    endSequences.clear();
    for (auto& node : server->nodes) endSequences[node->UID] = node->sequenceOut;
  }
  // The time limit keeps a silent client from holding the end back for good.
  if (runningTime() - endWaitSince > GAME_OVER_WAIT) return true;
  for (auto& node : server->nodes) {
    auto it = endSequences.find(node->UID);
    if (it != endSequences.end() && node->ackIn < it->second) return false;
  }
  return true;
}

bool ContextNetManager::clientConnected() const {
  return client && (!client->nodes.empty() || client->gameType == NetRole::GAME_PLAYBACK);
}

// One frame: the server ticks ahead of the clients, then the countdown runs, then the current
// state is checked for what it waits for, and last come the buttons. Earlier stages can change the
// state, so the later ones read it afresh.
void ContextNetManager::tickContents(double t, double frameTime) {
  if (server) server->tick(t, frameTime);
  // While the game plays the mouse steers the ship: no menu pointer is drawn over the game and
  // the mouse stays in the window (the pause screen draws its own and frees it).
  bShowPointer = state != PLAYING;
  if (oxa && oxa->pOxaInput) oxa->pOxaInput->bReleaseMouseAtEdge = bShowPointer;
  background = state != PLAYING && uiState ? uiState->pStartupBlender : nullptr;
  if (state != PLAYING) OxaBase::tick(t, frameTime);
  if (client) client->tick(t, frameTime);
  if (client2) client2->tick(t, frameTime);

  progressBar->bHidden = countdown <= 0.0;
  if (countdown > 0.0) {
    countdown -= frameTime;
    // The share of time left: 2 of 5 gives 0.4. The handler runs once when zero is reached, unless
    // it starts a new countdown.
    progressBar->setProgress(float(countdown / countdownTotal));
    if (countdown <= 0.0) onReplyTimeout();
  }

  switch (state) {
    case REGISTERING:
    case WAITINGFORMATCH:
      readMasterServerDatagram();
      if (state == WAITINGFORMATCH && runningTime() > nextHeartbeatTime) sendHeartbeat(false, false);
      break;
    case WAITINGFORREMOTE:
      if (server && !server->nodes.empty()) setStateNow(CREATECLIENT);
      break;
    case WAITINGFORCLIENT:
      if (!client) ::fatalAssertion("client!=NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      if (!client->nodes.empty()) setStateNow(PLAYING);
      break;
    case PLAYING:
      // A hosting internet game keeps announcing itself while it has room; a full one sends no
      // heartbeat until a place is free.
      if (server && runningTime() > nextHeartbeatTime && gameType == NetRole::GAME_INTERNET && !isServerFull(server))
        sendHeartbeat(false, true);
      if (client && client->quitReason != NetRole::QUIT_NONE) {
        // On a networked host a finished game is held until the clients have acknowledged it;
        // other reasons to quit act at once.
        if (client->quitReason == NetRole::QUIT_GAMEOVER && !endReachedEveryone()) break;
        // The text is fetched first, because entering STOPPED deletes the client.
        viewer->addMessage(client->getQuitText());
        setStateNow(STOPPED);
        return;
      }
      break;
    default:
      break;
  }

  // Once the client is connected, the set-up buttons no longer act.
  if (clientConnected()) return;
  if (menus::takeClick(cancelButton)) bDone = true;
  if (menus::takeClick(tryAgainButton)) start();
  if (menus::takeClick(startAnywayButton)) startAnyway();
}

void ContextNetManager::renderContents() {
  if (server) server->render();
  if (bDone) return;
  if (client && client->countConnections() > 0) {
    client->render();
    if (client2) client2->render();
  } else {
    OxaBase::render();
  }
}

void ContextNetManager::onEnter(bool firstTime) {
  if (firstTime && oxa && oxa->pOxaAudio && oxa->pOxaAudio->pMusic) {
    oxa->pOxaAudio->pMusic->setVolume(0.0f, 1.0);
    oxa->pOxaAudio->pMusic = nullptr;
  }
  if (oxa) oxa->bTickWhilePaused = gameType == NetRole::GAME_LAN || gameType == NetRole::GAME_INTERNET;
}

void ContextNetManager::onExit(bool closing) {
  if (!closing || !oxa || !oxa->pOxaAudio || !oxa->pResourceManager) return;
  oxa->pOxaAudio->switchMusic(oxa->pResourceManager->get<SoundStream>("musicMenu"));
}

void ContextNetManager::reportFailure(const char* who, const std::string& text) {
  viewer->addMessage(formatString("%s failure: %s", who, text.c_str()));
}

// ---- the master server ----

void ContextNetManager::sendHeartbeat(bool bReplyRequested, bool bHosting) {
  if (bReplyRequested && bHosting) ::fatalAssertion("!bReplyRequested", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  if (bHosting && !server) ::fatalAssertion("server!=NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  sendHeartbeatDatagram(bReplyRequested, bHosting);
  bLastHeartbeatReply = bReplyRequested;
  bLastHeartbeatHosting = bHosting;
  bChallengeAnswered = false;
  nextHeartbeatTime = runningTime() + heartbeatInterval;
  if (bReplyRequested) countdown = countdownTotal = REPLY_COUNTDOWN;
}

void ContextNetManager::sendHeartbeatDatagram(bool bReplyRequested, bool bHosting) {
  masterserver::Heartbeat h;
  h.sessionID = sessionID;
  h.bHosting = bHosting;
  h.bReplyRequested = bReplyRequested;
  h.bDoNotMatch = bDoNotMatch;
  h.bFriendsGame = bFriendsGame;
  h.language = oxa ? oxa->defaultLanguage : 0;
  h.productCode = identification();
  h.version = float(gameVersion());
  if (gameState) {
    h.location = gameState->settings.worldMapLocation;
    h.heartbeatValue = gameState->settings.heartbeatValue;
    // The field may be filled to its last byte without a terminator, so the length is bounded by
    // its size.
    h.text = std::string(gameState->settings.heartbeatText,
                         strnlen(gameState->settings.heartbeatText, sizeof gameState->settings.heartbeatText));
  }
  h.playersConnected = bHosting ? server->countConnections() : 0;
  h.maxPlayers = maxPlayers();
  h.cookie = masterCookie;
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeHeartbeat(p, h);
  if (connection) connection->sendRaw(&p, masterServerAddress());
}

// Repeats the last heartbeat with the cookie just received. A second challenge is ignored until
// sendHeartbeat() clears the flag. The datagram function is called directly, so neither the
// schedule nor the countdown moves. Hosting is claimed only while a server exists, as the datagram
// counts its connections.
void ContextNetManager::answerChallenge(const masterserver::Reply& reply) {
  if (bChallengeAnswered) return;
  bChallengeAnswered = true;
  masterCookie = reply.cookie;
  sendHeartbeatDatagram(bLastHeartbeatReply, bLastHeartbeatHosting && server);
}

void ContextNetManager::sendUnregister() {
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeUnregister(p, sessionID, masterCookie);
  if (connection) connection->sendRaw(&p, masterServerAddress());
}

void ContextNetManager::sendProbe(const NetAddress& address) {
  Packet p(Packet::FLAG_NETWORK, -1);
  masterserver::writeProbe(p);
  if (connection) connection->sendRaw(&p, address);
  logLine("ContextNetManager::sendProbe", "Sent probe to %s.", address.toString().c_str());
}

void ContextNetManager::readMasterServerDatagram() {
  if (!connection) return;
  Packet* datagram = connection->receive();
  if (!datagram) return;
  // receive() may hand back the connection's own packet, which must not be deleted; another one is
  // owned here and freed on every return.
  std::unique_ptr<Packet> owned(datagram == connection->getInPacket() ? nullptr : datagram);
  if (!datagram->address.sameIPv4AndPort(masterServerAddress())) return;
  masterserver::Reply reply;
  std::string why;
  if (!masterserver::readReply(*datagram, &reply, &why)) {
    logWarning("ContextNetManager::tickContents", "master server reply dropped: %s", why.c_str());
    return;
  }
  onMasterReply(reply);
}

// A reply other than a challenge acts only in the state that expects it, so a late or repeated one
// falls through without effect.
void ContextNetManager::onMasterReply(const masterserver::Reply& reply) {
  if (reply.code == masterserver::MASTER_CHALLENGE) {
    answerChallenge(reply);
  } else if (state == REGISTERING && reply.code == masterserver::MASTER_ERROR) {
    viewer->addMessage(formatString(widgets::text(tid::NETMANAGERRECEIVEDERROR).c_str(), reply.error.c_str()));
    setStateNow(STOPPED);
  } else if (state == REGISTERING && reply.code == masterserver::MASTER_REGISTERED) {
    viewer->addMessage(widgets::text(tid::NETMANAGERREGISTRATIONOK));
    heartbeatInterval = reply.interval;
    nextHeartbeatTime = runningTime() + heartbeatInterval;
    // A session that asked for no match hosts at once and skips WAITINGFORMATCH.
    if (bDoNotMatch) startAnyway();
    else setStateNow(WAITINGFORMATCH);
  } else if (state == WAITINGFORMATCH && reply.code == masterserver::MASTER_MATCH) {
    // The master server decides who hosts. The host builds its server on the existing connection
    // and waits for the other player; the other side waits in REMOTEHOST before it connects to
    // matchedAddress.
    bLocalHost = reply.bHost;
    matchedAddress = reply.address;
    viewer->addMessage(formatString(widgets::text(tid::NETMANAGERMATCHEDWITH).c_str(), matchedAddress.toString().c_str()));
    worldMap = new WorldMap(0.0f, -140.0f, 0.0f, 0.5f, 0);
    worldMap->project(reply.location.x, reply.location.y, reply.location.z);
    BasicLink::append(worldMap, this);
    sendProbe(matchedAddress);
    if (bLocalHost) {
      viewer->addMessage(widgets::text(tid::NETMANAGERLOCALHOST));
      if (server) ::fatalAssertion("server==NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      server = new GameServer(network(), identification(), playerName(), gameType, gameVersion(), maxPlayers());
      server->attachConnection(connection, false);
      server->start();
      setStateNow(WAITINGFORREMOTE);
    } else {
      viewer->addMessage(widgets::text(tid::NETMANAGERREMOTEHOST));
      setStateNow(REMOTEHOST);
    }
  }
}

// Handles master server datagrams once play has begun. A match sends a probe to the newcomer and
// builds nothing, as the host's server already runs; one that names this side as the client is
// logged and ignored.
void ContextNetManager::onInGameMasterServerPacket(Packet* datagram) {
  const char* function = "ContextNetManager::onInGameMasterServerPacket";
  logLine(function, "Got in-game packet (t=%.3lf).", runningTime());
  masterserver::Reply reply;
  std::string why;
  if (!masterserver::readReply(*datagram, &reply, &why, false)) {
    logWarning(function, "master server datagram dropped: %s", why.c_str());
    return;
  }
  if (reply.code == masterserver::MASTER_CHALLENGE) return answerChallenge(reply);
  if (reply.code != masterserver::MASTER_MATCH) return;
  if (!reply.bHost) {
    logLine(function, "%s", "Duplicate packet?");
    return;
  }
  sendProbe(reply.address);
  // Puts the next heartbeat 5.0 from now, whatever heartbeatInterval says.
  nextHeartbeatTime = runningTime() + 5.0;
}
