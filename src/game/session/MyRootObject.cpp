/*
 * Runs one session's object tree on the server and its clients. The server builds the player list
 * and the controller, and node events then claim, add or remove player records. The static senders
 * only send a remote call; the local_ or server_ method bound to it does the work where the call
 * arrives. Each tick goes either to the whole tree or, under an overlay, to the players and the
 * overlay. The order of the list's children decides which record a search or a random number
 * picks.
 */
#include "game/session/MyRootObject.h"

#include <cstdint>
#include <memory>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyPointer.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UploadKeeper.h"
#include "engine/media/MessageViewer.h"
#include "engine/media/Sound.h"
#include "engine/net/NetRole.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "game/session/GameController.h"
#include "game/core/GameObject.h"
#include "game/core/GameRole.h"
#include "game/core/MakeByName.h"
#include "game/core/Spawn.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerList.h"
#include "game/session/SessionScreen.h"
#include "game/session/SkippableOverlay.h"
#include "platform/input/DirectInputKeys.h"
#include "text/Language.h"
#include "text/TextIdsFrontEnd.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MyRootObject, RootObject, makeRegisteredObject<MyRootObject>)

namespace {

std::string text(TextId id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }

// The profile's three ship-colour unlockables give the first player of a session its id.
constexpr int SHIP_COLOUR_UNLOCKABLE = 17;

}  // namespace

OXA_REMOTE_CALL(MyRootObjectSetContextOverlayRPC, &MyRootObject::local_setContextOverlay, CallKind::Replicated,
                arg::Object<SkippableOverlay, "overlay">)
OXA_REMOTE_CALL(MyRootObjectClearContextOverlayRPC, &MyRootObject::local_clearContextOverlay, CallKind::Replicated)
OXA_REMOTE_CALL(MyRootObjectSkipOverlayRPC, &MyRootObject::server_skipOverlay, CallKind::ClientRequest,
                arg::Int<"overlay id">)
OXA_REMOTE_CALL(MyRootObjectAddSystemMessageRPC, &MyRootObject::local_addSystemMessage, CallKind::ClientEffect,
                arg::Text<"text", MyRootObject::SYSTEM_MESSAGE_LIMIT>, arg::Bool<"beep">)

MyRootObject::MyRootObject() : contextOverlay(this) {}

MyRootObject::~MyRootObject() {
  // The overlay is held here by reference and not added as a child, so it is taken down
  // explicitly. The chat line belongs to this object alone, and deleting a null one does nothing.
  if (OxaBase* overlay = contextOverlay.get()) overlay->destroy();
  delete chatInput;
}

// Null before a role exists and also when the role's root is of another class, so callers test the
// result.
MyRootObject* MyRootObject::current() { return THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->pRootObject) : nullptr; }

bool MyRootObject::isSecondLocalPlayer(const NetRole* r) {
  // The game type alone does not tell the two client roles apart; bSilent marks the second.
  return r && r->isClient() && r->gameType == NetRole::GAME_LOCAL2 && r->bSilent;
}

SkippableOverlay* MyRootObject::getContextOverlay() const {
  // The plain cast holds because local_setContextOverlay accepts only this class and
  // serializeState checks the class before it sets the target.
  return static_cast<SkippableOverlay*>(contextOverlay.get());
}

void MyRootObject::printConsole(const char* function, const std::string& line) const {
  netRole()->printConsole(
      formatString("%s %s |   %s", netRole()->isServer() ? "S      " : "     C ", function, line.c_str()));
}

void MyRootObject::start() {
  // The savegame step comes last because it restores into the controller and spawns a player into
  // the list; both must exist by then.
  startPlayerList();
  startGameController();
  if (netRole()->gameType == NetRole::GAME_LOCAL) continueSavedGame();
}

void MyRootObject::continueSavedGame() {
  if (!gameState || !gameController) return;
  ProfileData& profile = gameState->profiles.current();
  for (int32_t type : {SAVEGAME_WAVE, SAVEGAME_PLANET}) {
    const std::unique_ptr<Packet> loaded(profile.loadSavegamePacket(type));
    // Null both when there is no savegame of this type and when the packet is of another class;
    // either way the next type is tried. The unique_ptr keeps the packet alive until
    // refuseSavegame has had it.
    auto* packet = dynamic_cast<SnapshotPacket*>(loaded.get());
    if (!packet) continue;
    printConsole("MyRootObject::start", formatString("Found savegame type %d. ", type));
    if (continueFrom(type, *packet)) return;
    // Given up, so that the next start does not trip over it again; its bytes are kept.
    profile.refuseSavegame(type, *packet);
  }
}

bool MyRootObject::continueFrom(int32_t type, SnapshotPacket& packet) {
  GameController* gc = gameController;
  // The new game's own numbers, to go back to when the player's part is refused.
  SnapshotPacket fresh;
  // Given a new packet, this call records the controller's numbers instead of reading them; the
  // rewind then makes them readable for the way back below.
  gc->restoreFromSavegame(SAVEGAME_WAVE, fresh);
  fresh.rewindToRead();
  if (!gc->restoreFromSavegame(type, packet)) return false;
  // The placeholder carries the restored numbers until the first node connects and claims it.
  // countPlayers leaves it out, so the continued game stands still until then.
  auto* player = spawn<PlayerInfo>(playerInfoList, [&](PlayerInfo* p) {
    PlayerInfo::construct(p, PlayerInfo::PLACEHOLDER_UID, getAvailablePlayerID(), "DummyPlayer");
  });
  const bool taken = player->restoreFromSavegame(type, &packet);
  // The packet must be used up to its last byte: with 4 bytes left over it is refused even though
  // both parts accepted their data.
  if (taken && packet.remaining() == 0) {
    gc->bRestoredFromSavegame = true;
    gc->continueAtChapterTitle();
    return true;
  }
  if (taken)
    logWarning("MyRootObject::start", "savegame type %d has %d bytes more than the game reads; it is refused.", type,
               packet.remaining());
  // The placeholder goes, so that the first node to connect gets a new record and not
  // half-restored numbers. The controller then reads its recorded numbers back with the type they
  // were written with, whatever type was being tried.
  player->destroy();
  gc->restoreFromSavegame(SAVEGAME_WAVE, fresh);
  return false;
}

void MyRootObject::startPlayerList() {
  playerInfoList = new PlayerList();
  netRole()->registerObject(playerInfoList);
  netAddChild(this, playerInfoList);
}

void MyRootObject::startGameController() {
  gameController = spawn<GameController>(this, [](GameController* gc) { GameController::start(gc); });
}

void MyRootObject::server_playerConnected(Node* node) {
  // A placeholder is left by a continued savegame. Claiming it gives the restored record to the
  // node that connects, where spawning would add a second player beside it.
  PlayerInfo* claimed = nullptr;
  for (ChildIterator it(playerInfoList); !it.bEnd; it.advance()) {
    auto* p = static_cast<PlayerInfo*>(it.current);
    if (p->isPlaceholder()) {
      claimed = p;
      break;
    }
  }
  if (claimed) {
    PlayerInfo::claim(claimed, node->UID, node->name);
  } else {
    spawn<PlayerInfo>(playerInfoList,
                      [&](PlayerInfo* p) { PlayerInfo::construct(p, node->UID, getAvailablePlayerID(), node->name); });
  }
  printConsole("MyRootObject::server_playerConnected", formatString("Player '%s' joined.", node->name.c_str()));
  // The text is looked up and formatted here, so the clients receive a finished line in the
  // server's language.
  addSystemMessage(this, formatString(text(tid::PLAYERJOINED).c_str(), node->name.c_str()), false);
  // A joining client's generator runs in step with the others from here on.
  NetRandomSeedRPC::send(this, NetRandomSeedRPC::drawSeed());
}

void MyRootObject::server_playerDisconnected(Node* node) {
  PlayerInfo* player = findPlayerInfoByNode(node->UID);
  if (!player) {
    // A node can leave before its record exists (it dropped during its join); nothing to remove.
    logWarning("MyRootObject::server_playerDisconnected", "node %08x ('%s') left without a player record.",
               node->UID, node->name.c_str());
    return;
  }
  // Both messages read the player's name, so they come before destroy.
  printConsole("MyRootObject::server_playerDisconnected", formatString("Player '%s' left.", player->name.c_str()));
  addSystemMessage(this, formatString(text(tid::PLAYERLEFT).c_str(), player->name.c_str()), false);
  player->destroy();
}

void MyRootObject::tickChatKey() {
  NetRole* r = netRole();
  // Only the clients of a network game have a chat line.
  if (r->isServer() || (r->gameType != NetRole::GAME_LAN && r->gameType != NetRole::GAME_INTERNET)) return;
  if (chatInput) return;
  OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  SessionScreen* screen = SessionScreen::current();
  if (!input || !gameState || !screen || !screen->makeChatInput) return;
  const int32_t key = gameState->settings.chatKey;
  // The key comes from the settings and indexes the key state arrays, so it is checked against
  // their size; 0 or less opens nothing.
  if (key <= 0 || key >= KEY_ENTRY_COUNT) return;
  // Released, not pressed: the key's own character must not land in the new line.
  if ((input->previousKeyState[key] & 0x80) && !(input->keyState[key] & 0x80)) chatInput = screen->makeChatInput();
}

namespace {
// Server: Escape or Pause typed by any player opens the pause screen for everyone. The screen
// is made of widgets above this layer, so it is made by its class name.
// Server: with debugging unlocked here, F4 typed by any player opens the testers' comment
// screen the same way.
void openOverlayOnRequest(MyRootObject* root) {
  // One overlay at a time: while one is up, further requests are not looked at.
  if (!root->playerInfoList || root->getContextOverlay()) return;
  const bool commentsOpen = oxa && !oxa->bDebugLocked;
  const char* wanted = nullptr;
  // The first player in list order with a matching key decides. If the first typed F4 and the
  // second Escape in the same frame, the comment screen opens; with debugging locked F4 is passed
  // over and the pause screen opens.
  for (ChildIterator it(root->playerInfoList); !it.bEnd && !wanted; it.advance()) {
    const int32_t key = static_cast<PlayerInfo*>(it.current)->typedKey;
    if (key == DIK_ESCAPE || key == DIK_PAUSE) wanted = SkippableOverlay::PAUSE_CLASS;
    else if (key == MyRootObject::COMMENT_KEY && commentsOpen) wanted = SkippableOverlay::COMMENT_CLASS;
  }
  if (!wanted) return;
  auto* overlay = makeByName<SkippableOverlay>(wanted);
  // Registration gives the overlay the object id that skip requests are later compared with, so it
  // precedes the announcement.
  netRole()->registerObject(overlay);
  MyRootObject::setContextOverlay(root, overlay);
}
}  // namespace

void MyRootObject::tick(double t, double dt) {
  // A request this machine's player sent (a comment) reports to this client's game.
  if (netRole()->isClient()) UploadKeeper::instance().deliver(gameController);
  // A placeholder does not count, so a continued savegame gets no chat, overlay or pause request
  // before a player has claimed it.
  if (countPlayers() == 0) return;
  tickChatKey();
  if (chatInput) {
    chatInput->tickRoot(t, dt);
    // Gone in the frame it closes, so the player's keys steer again from the next one.
    if (chatInput->bDone) {
      // The pointer is cleared with the delete because isChatOpen tests it and the destructor
      // deletes it again.
      delete chatInput;
      chatInput = nullptr;
    }
  }
  // The controller gets no tick in this branch, which is what halts the game on every peer. The
  // overlay itself advances on clients only; the server just waits for it to be cleared.
  if (SkippableOverlay* overlay = getContextOverlay()) {
    if (playerInfoList) playerInfoList->tick(t, dt);
    if (netRole()->isClient()) overlay->tickRoot(t, dt);
  } else {
    OxaBase::tick(t, dt);
  }
  // Asked after the tree has ticked, so the frame in which the key is found still runs in full and
  // the overlay holds the game from the next tick.
  if (netRole()->isServer()) openOverlayOnRequest(this);
}

void MyRootObject::render() {
  if (SkippableOverlay* overlay = getContextOverlay()) {
    // The second local client still ticks its overlay, but draws neither the overlay nor the game
    // behind it.
    if (!isSecondLocalPlayer(netRole())) overlay->renderRoot();
  } else {
    OxaBase::render();
  }
  // Drawn last, so the chat line lies over the game and over an overlay alike.
  if (chatInput) chatInput->renderRoot();
}

void MyRootObject::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  // The same calls write and read, so their order is the format. Reading goes into locals first;
  // the members change only after every check has passed, and a refused state leaves them as they
  // were.
  OxaBase* controller = gameController;
  OxaBase* list = playerInfoList;
  OxaBase* overlay = contextOverlay.get();
  packet->doPointer2(controller);
  packet->doPointer2(list);
  packet->doPointer2(overlay);
  uint32_t next = static_cast<uint32_t>(THEROLE ? THEROLE->nextObjectUID : 0);
  packet->doUInt(next);
  // A writer is finished here, and a failed read must not reach the assignments below.
  if (packet->bWriting || !packet->ok()) return;
  // A reference to an object of another class, or ids that do not run from 1 up (this role's
  // next registrations would collide with the server's), is refused.
  const bool bClasses = (!controller || dynamic_cast<GameController*>(controller)) &&
                        (!list || dynamic_cast<PlayerList*>(list)) &&
                        (!overlay || dynamic_cast<SkippableOverlay*>(overlay));
  // Null references pass, since a session may have no overlay. The id travels unsigned and is cast
  // back to int32_t, so 0 and 2147483648 are both refused.
  if (!bClasses || next < 1 || next > static_cast<uint32_t>(INT32_MAX)) {
    logWarning("MyRootObject::serializeState", "a reference of another class or next object id %u; state refused.",
               next);
    packet->fail("session root state out of range");
    return;
  }
  gameController = static_cast<GameController*>(controller);
  playerInfoList = list;
  contextOverlay.setTarget(overlay);
  // This role goes on counting where the server stands: with 120 received, the next object
  // registered here gets 120, as it does there.
  if (THEROLE) THEROLE->nextObjectUID = static_cast<int32_t>(next);
}

void MyRootObject::addPropertiesTo(PropertyContainer* container) {
  RootObject::addPropertiesTo(container);
  addPointerProperty(container, "gameController", &gameController);
  addPointerProperty(container, "playerInfoList", &playerInfoList);
}

void MyRootObject::local_setContextOverlay(SkippableOverlay* overlay) {
  // Fading and onEnter concern only a client's screen. The reference is set on every role, because
  // the server's tick tests it too.
  if (netRole()->isClient()) {
    if (SessionScreen* screen = SessionScreen::current()) screen->setFaderTarget(0.0f);
    if (overlay) overlay->onEnter(true);
  }
  contextOverlay.setTarget(overlay);
}

void MyRootObject::local_clearContextOverlay() {
  // Fetched before the reference is cleared, because onExit and destroy still need the object.
  SkippableOverlay* overlay = getContextOverlay();
  if (netRole()->isClient()) {
    if (SessionScreen* screen = SessionScreen::current()) screen->setFaderTarget(0.0f);
    if (overlay) overlay->onExit(true);
  }
  contextOverlay.setTarget(nullptr);
  if (overlay) overlay->destroy();
  // The key that ended the overlay must not act in the game.
  if (netRole()->isServer() && playerInfoList) {
    // Every record is marked, since the skip request names the overlay and not the player whose
    // key ended it.
    for (ChildIterator it(playerInfoList); !it.bEnd; it.advance()) static_cast<PlayerInfo*>(it.current)->bDiscardInput = true;
  }
}

void MyRootObject::server_skipOverlay(int32_t overlayId) {
  // The id tells overlays apart: if two clients ask to skip overlay 57, the first request clears
  // it, and the second does nothing even if overlay 58 is up by then.
  SkippableOverlay* overlay = getContextOverlay();
  // A late or repeated request for an overlay that is already gone is ignored.
  if (overlay && overlay->objectUID == overlayId) clearContextOverlay(this);
}

void MyRootObject::local_addSystemMessage(const std::string& line, bool beep) {
  if (!netRole()->isClient()) ::fatalAssertion("THEROLE->isClient()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  SessionScreen* screen = SessionScreen::current();
  // The beep below does not depend on this: it sounds even when no screen is there to show the
  // line.
  if (screen && screen->messages) screen->messages->addMessage(line);
  if (beep && oxa && oxa->pResourceManager) playSoundGlobal(oxa->pResourceManager->get<Sound>("messageBeep"));
}

void MyRootObject::setContextOverlay(MyRootObject* root, SkippableOverlay* overlay) {
  MyRootObjectSetContextOverlayRPC::send(root, overlay);
}
void MyRootObject::clearContextOverlay(MyRootObject* root) { MyRootObjectClearContextOverlayRPC::send(root); }
void MyRootObject::skipOverlay(MyRootObject* root, int32_t overlayId) { MyRootObjectSkipOverlayRPC::send(root, overlayId); }
void MyRootObject::addSystemMessage(MyRootObject* root, const std::string& line, bool beep) {
  MyRootObjectAddSystemMessageRPC::send(root, line, beep);
}

// Leaves placeholders out, unlike countChildren below, so the two can differ while a continued
// savegame waits for its player.
int32_t MyRootObject::countPlayers() const {
  int32_t n = 0;
  if (!playerInfoList) return 0;
  for (ChildIterator it(playerInfoList); !it.bEnd; it.advance())
    if (!static_cast<PlayerInfo*>(it.current)->isPlaceholder()) ++n;
  return n;
}

// Null is a normal answer for a node without a record, and server_playerDisconnected relies on it.
PlayerInfo* MyRootObject::findPlayerInfoByNode(uint32_t nodeId) const {
  if (!playerInfoList) return nullptr;
  for (ChildIterator it(playerInfoList); !it.bEnd; it.advance()) {
    auto* p = static_cast<PlayerInfo*>(it.current);
    if (p->hostUID == nodeId) return p;
  }
  return nullptr;
}

PlayerInfo* MyRootObject::findLocalPlayerInfo() const {
  if (!netRole()->isClient()) ::fatalAssertion("THEROLE->isClient()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // Null until this client's own record has reached its list.
  return findPlayerInfoByNode(netRole()->hostUID);
}

PlayerInfo* MyRootObject::findDavePlayerInfo() const {
  // The two assertions establish that there is one player to speak of, so the first child is taken
  // without a search.
  if (netRole()->gameType != NetRole::GAME_LOCAL)
    ::fatalAssertion("THEROLE->gameType==NetRole::GAME_LOCAL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  if (countPlayers() != 1) ::fatalAssertion("countPlayers()==1", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  return static_cast<PlayerInfo*>(playerInfoList->getFirstChild());
}

namespace {
// k is counted down along the list: k = 2 passes two children and returns the third. Past the end
// the result is null.
PlayerInfo* nthChild(OxaBase* list, uint32_t k) {
  for (ChildIterator it(list); !it.bEnd; it.advance(), --k)
    if (k == 0) return static_cast<PlayerInfo*>(it.current);
  return nullptr;
}
// A null list counts as empty, so callers that return on 0 never hand a null list to nthChild.
uint32_t countChildren(OxaBase* list) {
  uint32_t n = 0;
  if (list)
    for (ChildIterator it(list); !it.bEnd; it.advance()) ++n;
  return n;
}
}  // namespace

PlayerInfo* MyRootObject::findRandomPlayerInfo() const {
  const uint32_t n = countChildren(playerInfoList);
  if (n == 0) return nullptr;
  // Each peer has to reach this draw at the same point; a draw made by one alone would put its
  // generator out of step with the others. An empty list returns before drawing.
  return nthChild(playerInfoList, netRole()->random.getI(n));
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local() const {
  // Code that runs for server and client at once is turned away, because each peer's local
  // generator could pick a different player.
  if (THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient)
    ::fatalAssertion("!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient)", __PRETTY_FUNCTION__, __FILE__,
                     __LINE__);
  const uint32_t n = countChildren(playerInfoList);
  if (n == 0) return nullptr;
  return nthChild(playerInfoList, gameRandom() % n);
}

int32_t MyRootObject::getAvailablePlayerID() const {
  // Only for an empty list: unlockable 17 gives id 1, 18 gives 2 and 19 gives 3, and the first one
  // switched on wins. With none on, the search below gives 0.
  if (countChildren(playerInfoList) == 0 && gameState) {
    const ProfileData& profile = gameState->profiles.current();
    for (int32_t i = 0; i < 3; ++i)
      if (profile.unlockableOn[SHIP_COLOUR_UNLOCKABLE + i] != 0) return i + 1;
  }
  bool taken[PLAYER_ID_COUNT] = {};
  if (playerInfoList) {
    for (ChildIterator it(playerInfoList); !it.bEnd; it.advance()) {
      const int32_t id = static_cast<PlayerInfo*>(it.current)->playerID;
      if (id >= 0 && id < PLAYER_ID_COUNT) taken[id] = true;
    }
  }
  // The lowest free id is taken, so the id of a player who left is used again: with 0, 1 and 3
  // taken the next is 2.
  for (int32_t id = 0; id < PLAYER_ID_COUNT; ++id)
    if (!taken[id]) return id;
  // Reached only when all 16 ids are in use.
  OXA_ERROR("No available player IDs!");
}
