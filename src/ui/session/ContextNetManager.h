#pragma once
// The screen every game goes through. It opens the sockets, creates the server and client
// roles, talks to the master server in Internet games, shows the set-up as status lines, a
// countdown bar and, after a match, a world map, and once its own client is connected shows the
// game through that client instead of itself. When the game ends, or the set-up fails, it says
// why, tears the roles down and closes (games on one computer) or offers Try again and Cancel.
//
// Game types: 0 one player and 1 two players on this computer, 2 local network (a broadcast
// search that turns into hosting when nobody answers), 3 Internet through the master server,
// 4 playback of the crash network log. The caller picks the type and the two Internet flags.
//
// Set-up failures never end the program: a port that is taken or a socket that cannot be made
// stops the manager with the reason and Try again.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Context.h"
#include "engine/net/NetAddress.h"

class GameClient;
class GameServer;
class MenuButton;
class MessageViewer;
class NetConnection;
class NetHost;
class OxaNetwork;
class Packet;
class ProgressBar;
class WorldMap;
namespace masterserver {
struct Reply;
}

class ContextNetManager : public Context {
 public:
  enum State {
    NONE = 0,
    REGISTERING = 1,
    WAITINGFORMATCH = 2,
    WAITINGFORREMOTE = 3,
    REMOTEHOST = 4,
    CREATECLIENT = 5,
    WAITINGFORCLIENT = 6,
    PLAYING = 7,
    STOPPED = 8
  };
  static constexpr double REPLY_COUNTDOWN = 3.0;
  static constexpr double MATCH_COUNTDOWN = 10.0;
  static constexpr double CONNECT_COUNTDOWN = 5.0;
  static constexpr double REMOTE_HOST_WAIT = 3.0;
  static constexpr int REGISTRATION_ATTEMPTS = 3;
  static constexpr double FIRST_HEARTBEAT_INTERVAL = 600.0;
  // Player colours exist for four players: a larger setting would end every peer.
  static constexpr int MAX_PLAYERS = 4;
  static constexpr int LAN_MAX_CONNECTIONS = 4;
  // At the end of a game the host's own client has the end first; its server stays up this
  // long at most, until the other players have acknowledged everything up to the end.
  static constexpr double GAME_OVER_WAIT = 3.0;

  // Builds the screen and starts the session of the game type.
  explicit ContextNetManager(int gameType = 0, bool bFriendsGame = false, bool bDoNotMatch = false);
  ~ContextNetManager() override;

  void start();
  void reset();
  void startLocalGame();
  void startLocalTwoPlayerGame();
  void startAnyway();
  void onReplyTimeout();
  static bool isServerFull(NetHost* host);

  void tickContents(double time, double dt) override;
  void renderContents() override;
  void onEnter(bool firstTime) override;
  void onExit(bool closing) override;
  void onStateChange() override;

  void sendHeartbeat(bool bReplyRequested, bool bHosting);
  void sendUnregister();
  void sendProbe(const NetAddress& address);
  void onInGameMasterServerPacket(Packet* datagram);

  // "%s failure: %s" in the status lines.
  void reportFailure(const char* who, const std::string& text);
  // The running time: the engine's physical time less its paused stretches.
  double runningTime() const;

  // The settings the manager reads. The master server's address: the "masterServerAddress" of
  // the network settings when set, else the network set-up's.
  static NetAddress masterServerAddress();
  static NetAddress lanBroadcastAddress();
  static int lanPort();
  // Where the manager's own sockets bind (any address unless the settings say otherwise).
  static uint32_t bindAddress();
  // maxPlayers of the game settings held to 1..4; a value outside is logged as a warning.
  static int maxPlayers();
  // Makes the high-score screen a one-player game over opens; set by the application, which
  // knows the menus (they in turn open this manager). Null: no screen.
  static Context* (*highScoresScreenFactory)();

  // The crash network log a playback replays.
  static std::string netLogFileName();
  static bool playbackAvailable();

  MessageViewer* viewer = nullptr;
  uint32_t sessionID = 0;
  int32_t gameType = 0;
  bool bFriendsGame = false;
  bool bDoNotMatch = false;
  double countdown = 0.0;
  double countdownTotal = 0.0;
  int32_t attempts = 0;
  double heartbeatInterval = FIRST_HEARTBEAT_INTERVAL;
  double nextHeartbeatTime = 0.0;
  // The master server's cookie for this session's address, echoed in every heartbeat and the
  // unregistration (0 until the master server has challenged).
  uint64_t masterCookie = 0;
  NetConnection* connection = nullptr;  // owned
  GameServer* server = nullptr;
  GameClient* client = nullptr;
  GameClient* client2 = nullptr;
  NetAddress matchedAddress;
  bool bLocalHost = false;
  WorldMap* worldMap = nullptr;
  ProgressBar* progressBar = nullptr;
  MenuButton* cancelButton = nullptr;
  MenuButton* tryAgainButton = nullptr;
  MenuButton* startAnywayButton = nullptr;

 private:
  // Set by a failed socket or role set-up, so that a local game stays open with Try again.
  bool bSetupFailed = false;
  // The end's wait: since when, and per client UID the last datagram sent to it by then.
  bool bEndWaiting = false;
  double endWaitSince = 0.0;
  // The screen has said, since the last reset, that this session is on the emulated link.
  bool bEmulatedLinkShown = false;
  std::map<uint32_t, uint32_t> endSequences;
  // The last heartbeat's flags, and whether a challenge to it was answered.
  bool bLastHeartbeatReply = false;
  bool bLastHeartbeatHosting = false;
  bool bChallengeAnswered = true;

  OxaNetwork& network() const;
  // A new socket of the manager's own on the bind address; null (with the reason shown and the
  // manager stopped) when it cannot be opened. The log names the transport; on the emulated
  // link (127.0.0.1 with bEmulateLocalhost on) a warning and the screen say that no other
  // program can answer.
  NetConnection* openConnection(int port);
  // A role's own connection on 127.0.0.1 (the emulated link when it is on); false when none
  // could be opened, the reason shown.
  bool attachLocalConnection(NetHost* role);
  void fail(const std::string& why);
  void createClient();
  void startLocalRoles(int type, int maxConnections, bool bSecondClient);
  void readMasterServerDatagram();
  void onMasterReply(const masterserver::Reply& reply);
  // The heartbeat as a datagram, without the schedule and countdown sendHeartbeat keeps.
  void sendHeartbeatDatagram(bool bReplyRequested, bool bHosting);
  // A challenge to the last heartbeat: that heartbeat once more, with the new cookie. Only one
  // answer per heartbeat sent, so challenges from a forged source make nothing flow.
  void answerChallenge(const masterserver::Reply& reply);
  void showButton(MenuButton* button, bool bShow);
  bool clientConnected() const;
  // True once the game is over on the own client and the server (if this computer hosts) has
  // nothing more to wait for: every other player has acknowledged all that was sent up to the
  // end, has left, or GAME_OVER_WAIT has passed.
  bool endReachedEveryone();
  void setStateNow(int newState);
};
