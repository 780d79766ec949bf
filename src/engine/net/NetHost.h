#pragma once
// The UDP endpoint of one peer, server or client: the list of remote peers, messages cut into
// checksummed chunks (one datagram each) and joined again, the connection handshake (CONNECT,
// CHALLENGE, ACCEPT, REJECT, DISCONNECT), and the removal of peers gone silent. What a message
// means is the business of the network role built on top of it.
//
// Every datagram is hostile until read in full: a short, over-long or malformed one is dropped
// with a "WARNING: " line (at most a few a second, so a flood cannot fill the log) and never
// ends the program.
//
// A peer is known by what it proved, not by what a datagram shows. A server believes a CONNECT
// only when it echoes the cookie the server sent to its source address and port (CHALLENGE,
// no larger than the CONNECT), so nobody joins, or draws the game state, from an address they
// do not receive at. Each side draws a key pair for the handshake and sends its public value
// (the client in its CONNECT, the server in its ACCEPT); the secret the two agree, with both
// nonces (the client's and the server's cookie), gives the connection two keys, one per
// direction. Every later datagram of the connection (normal datagrams, ACCEPT, DISCONNECT) ends
// in a tag under the sender's key, and only a datagram the peer's key opens is the peer's.
// Ids, addresses, nonces and public values travel in clear and can be seen or forged; the
// agreed secret and the keys never travel, so even whoever sees every datagram cannot seal one.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "engine/net/ConnectCookie.h"
#include "engine/net/HandshakeKey.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetTexts.h"
#include "engine/net/Node.h"

class NetConnection;
class OxaNetwork;
class Packet;

class NetHost {
 public:
  static constexpr uint32_t SPECIAL_MARKER = 0xFEFDFCFB;
  enum SpecialCode : uint32_t { CONNECT = 0, ACCEPT = 1, REJECT = 2, DISCONNECT = 3, CHALLENGE = 4 };
  // Marker, code, the client's nonce and the cookie.
  static constexpr int CHALLENGE_SIZE = 24;
  static constexpr int PUBLIC_VALUE_SIZE = HandshakeKey::SIZE;
  static constexpr int CHUNK_SIZE = 512;
  static constexpr int IDENTIFICATION_LIMIT = 32;
  static constexpr int PLAYER_NAME_LIMIT = 16;
  // A REJECT's reason has no limit of its own on the wire; this keeps a hostile one short.
  static constexpr int REJECT_TEXT_LIMIT = 256;
  static constexpr const char* MIN_VERSION_TEXT = "4.03";
  // A version at or above this (or one that is no number) is no game of ours.
  static constexpr double MAX_VERSION = 100.0;
  static constexpr int WARNINGS_PER_SECOND = 10;
  // Resend requests in the first datagram of a message.
  static constexpr uint32_t MAX_RESEND_REQUESTS = 16;

  NetHost(OxaNetwork& network, const std::string& identification, const std::string& playerName, int gameType,
          bool bServer, double version);
  virtual ~NetHost();
  NetHost(const NetHost&) = delete;
  NetHost& operator=(const NetHost&) = delete;

  // One network step: take every waiting datagram, process the whole messages, drop silent peers.
  void service();
  void sendMessage(Packet* message, Node* node);
  void sendToAll(Packet* message);
  void sendChunk(Packet* message, Node* node, int offset, int length);
  // Remembers the server asked: only its CHALLENGE is taken or, when the address is a broadcast
  // address (a LAN search), the first one from a host at its port. Once a CHALLENGE is taken,
  // its sender is the host asked: the CONNECT goes to it with the cookie, and only its ACCEPT
  // or REJECT is taken.
  void sendConnect(const NetAddress& server);
  void sendChallenge(const NetAddress& to, uint64_t nonce, uint64_t cookie);
  void sendAccept(Node* node);
  void sendReject(const NetAddress& to, const std::string& text);
  void sendDisconnect(Node* node);

  virtual void serviceInPacket(Packet* datagram);
  void serviceInPacketSpecial(Packet* datagram);
  void serviceInPacketNormal(Packet* datagram, uint32_t senderUID);

  Node* createNode(Packet* from, const std::string& name);
  void removeNode(Node* node, bool bNotify);
  void disconnectAll();
  Node* findNode(uint32_t uid) const;
  // The node with that UID whose key opens the datagram (its whole bytes, tag last).
  Node* findNodeSealing(uint32_t uid, const Packet* datagram) const;
  Node* findNodeByAddress(const NetAddress& a) const;
  bool nameInUse(const std::string& name) const;
  int countConnections() const;
  // The session manager's test: as many peers as allowed (for a client: it has its server).
  bool isServerFull() const { return countConnections() >= maxConnections; }

  // What the handshake makes of a peer's identification and version: one of ours, no game of
  // ours (not the product code itself, or no version any build has), or older than the oldest
  // one we play with. The master server asks the same.
  enum PeerCheck { PEER_OK, PEER_INCOMPATIBLE, PEER_TOO_OLD };
  static PeerCheck checkPeer(const std::string& identification, double version);
  // Notifications for the roles built on top.
  virtual void onConnect(Node*) {}
  virtual void onDisconnect(Node*) {}
  virtual void processMessage(Packet*) {}
  virtual void onFailure(const std::string&) {}
  virtual void flushOutgoing() {}
  // The handshake's console line; the engine console also copies it to the log as "> line".
  virtual void printConsole(const std::string& line);

  void attachConnection(NetConnection* c, bool bOwns);
  NetConnection* getConnection() const { return connection; }
  OxaNetwork& getNetwork() const { return network; }
  void countOutOfOrder();
  // The text of one of the protocol's text ids: from textSource when set, else in the
  // engine's current language.
  std::string getText(TextId textId) const;
  // Malformed, truncated or refused datagrams dropped so far.
  uint32_t droppedDatagrams() const { return dropped; }

  NetConnection* connection = nullptr;
  bool bOwnsConnection = false;
  uint32_t hostUID = 0;
  int gameType = 0;
  std::list<std::unique_ptr<Node>> nodes;
  int maxConnections = 0;
  double timeout = 5.0;
  std::list<std::unique_ptr<Packet>> readyMessages;
  bool bServer = false;
  std::string identification;
  double version = 0.0;
  std::string playerName;
  NetTextSource textSource;
  // The address CONNECT went to (see sendConnect for whose answers count).
  NetAddress connectTarget;
  bool bConnectSent = false;
  // This client's handshake: its nonce and key pair (drawn at the first CONNECT), and the host
  // whose CHALLENGE it took with that host's cookie (0: none yet).
  uint64_t connectNonce = 0;
  std::unique_ptr<HandshakeKey> connectKey;
  NetAddress challenger;
  uint64_t challengeCookie = 0;

 private:
  void console(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Lines about incoming datagrams: at most WARNINGS_PER_SECOND a second; the rest are
  // counted and summed up in the next second's first line.
  bool allowLine();
  void warn(const char* function, const std::string& line);
  void warnDropped(const char* function, const std::string& why, const Packet* datagram);
  void readChunkItem(Packet* datagram, Node* node, bool* bStop);
  void readResendItem(Packet* datagram, Node* node, bool* bStop);
  void handleConnect(Packet* datagram);
  void handleChallenge(Packet* datagram);
  void handleAccept(Packet* datagram);
  void handleDisconnect(Packet* datagram);
  bool takesReplyFrom(const NetAddress& sender) const;
  // The host the CONNECT asked, or for a search any host at the port searched.
  bool isAskedHost(const NetAddress& sender) const;
  // A node for a proven handshake, with the connection's keys for this side.
  Node* createKeyedNode(Packet* from, const std::string& name, const SessionKey::Handshake& handshake,
                        const uint8_t shared[HandshakeKey::SIZE]);

  OxaNetwork& network;
  std::unique_ptr<Packet> outDatagram;
  ConnectCookie cookies;
  uint32_t dropped = 0;
  double warningSecond = -1.0;
  int warningsThisSecond = 0;
  uint32_t warningsSuppressed = 0;
};

// The position of the first occurrence of pattern in text, or -1.
int stringFind(const char* pattern, const std::string& text);
