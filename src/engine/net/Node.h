#pragma once
// One remote peer as a host sees it: identity, the sequence counters of the datagrams
// exchanged with it, its smoothed ping, and the queues that turn an unordered, lossy stream of
// chunk datagrams into whole messages delivered once and in order.
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>

#include "engine/net/ArrivedChunks.h"
#include "engine/net/NetAddress.h"
#include "engine/net/SessionKey.h"

class NetHost;
class Packet;

class Node {
 public:
  using PacketQueue = std::list<std::unique_ptr<Packet>>;
  // Datagrams kept for resending, in sending order; while their sequences run on one by one
  // (they always do as the host sends them) a resend request finds its datagram by position.
  using SentQueue = std::deque<std::unique_ptr<Packet>>;

  // A chunk this far beyond the next expected sequence is not kept: a peer cannot make us
  // hold more than this many datagrams (about 2 MB) waiting for a gap to close.
  static constexpr uint32_t MAX_SEQUENCES_AHEAD = 4096;
  // The largest message a peer may send (the capacity of a message packet); a peer that goes
  // past it is cut off.
  static constexpr int32_t MAX_MESSAGE_SIZE = 262144;
  // The largest message a client takes from its server: a late joiner's copy of a crowded
  // session is far larger than one step's calls (4 MB).
  static constexpr int32_t MAX_MESSAGE_SIZE_TO_CLIENT = 16 * MAX_MESSAGE_SIZE;
  // Datagrams kept for resending that a peer may leave unacknowledged (about 8 MB) before it
  // is cut off: a peer that never acknowledges must not make us keep everything we send.
  static constexpr size_t MAX_UNACKED = 16384;

  // Draws the UID from the host's generator; the clock and the statistics are the host's.
  explicit Node(NetHost& host);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Takes a chunk whose sequence is above sequenceIn; complete messages go to the host's
  // readyMessages. Returns false (and keeps nothing) when the chunk lies beyond the window.
  bool newIncoming(std::unique_ptr<Packet> chunk);
  // Inserts by sequence; a duplicate is deleted. Counts out-of-order arrivals.
  void insertOrdered(ArrivedChunks& queue, std::unique_ptr<Packet> packet);
  void moveContiguous();
  void joinMessages();
  uint32_t nextMissingSequence();
  Packet* findUnacked(uint32_t sequence);
  void addUnacked(std::unique_ptr<Packet> datagram);
  void onAck();
  // The peer sent more message data than any message may hold.
  bool isOverflowing() const { return bOverflow; }

  uint32_t UID = 0;
  NetAddress address;
  uint32_t ackIn = 0;
  uint32_t sequenceIn = 0;
  double ping = 0.25;
  double lastReceiveTime = 0.0;
  std::string name;
  ArrivedChunks inQarrived{MAX_SEQUENCES_AHEAD};
  PacketQueue inQcontiguous;
  SentQueue outQunacked;
  uint32_t sequenceOut = 0;
  uint32_t lastMissingRequested = 0;
  // The connection's two keys, agreed in its handshake: every datagram to the peer is sealed
  // with sealKey, and one from it belongs to it only when openKey opens it.
  SessionKey sealKey;
  SessionKey openKey;
  // What the handshake exchanged in clear: a repeated CONNECT with the same nonce and public
  // value is the client asking again for an ACCEPT it lost, which goes again as it was.
  SessionKey::Handshake handshake;

 private:
  // The smallest missing sequence from `from` on, or 0 when none lies below the last arrival.
  uint32_t firstMissingFrom(uint32_t from) const;

  NetHost& host;
  bool bOverflow = false;
  // How far joinMessages has walked inQcontiguous without finding the end of a message.
  int joinWalked = 0;
  int64_t joinBytes = 0;
  PacketQueue::iterator joinLast;
  // The kept datagrams' sequences run on one by one from the first (as sendChunk keeps them),
  // so a sequence's place in outQunacked follows from the first one's.
  bool bUnackedRunOn = true;
};

// A UID from the engine's generator (gameRandom): low 16 bits first, never the
// special-datagram marker.
uint32_t drawHostUID();
