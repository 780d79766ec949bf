#include "engine/net/Node.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"

namespace {

uint32_t sequenceOf(const Packet& p) { return static_cast<uint32_t>(p.sequence); }

// A client's messages to its server are its calls of one step; a server's to a client may
// hold a whole crowded session.
int64_t messageLimitOf(const NetHost& host) {
  return host.bServer ? Node::MAX_MESSAGE_SIZE : Node::MAX_MESSAGE_SIZE_TO_CLIENT;
}

}  // namespace

uint32_t drawHostUID() {
  uint32_t uid;
  do {
    uint32_t low = gameRandom();
    uint32_t high = gameRandom();
    uid = low | (high << 16);
  } while (uid == NetHost::SPECIAL_MARKER);
  return uid;
}

Node::Node(NetHost& h) : host(h) {
  UID = drawHostUID();
  lastReceiveTime = host.getNetwork().now();
}

Node::~Node() = default;

bool Node::newIncoming(std::unique_ptr<Packet> chunk) {
  OXA_ASSERT(sequenceOf(*chunk) > sequenceIn);
  if (sequenceOf(*chunk) - sequenceIn > MAX_SEQUENCES_AHEAD) return false;
  insertOrdered(inQarrived, std::move(chunk));
  moveContiguous();
  joinMessages();
  return true;
}

void Node::insertOrdered(ArrivedChunks& queue, std::unique_ptr<Packet> p) {
  uint32_t seq = sequenceOf(*p);
  bool bLast = false;
  if (!queue.insert(seq, std::move(p), &bLast)) return;  // a duplicate, deleted
  // Anywhere but behind every chunk held is an arrival out of order.
  if (!bLast) host.countOutOfOrder();
}

void Node::moveContiguous() {
  while (!inQarrived.empty() && inQarrived.contains(sequenceIn + 1)) {
    inQcontiguous.push_back(inQarrived.take(sequenceIn + 1));
    ++sequenceIn;
    lastReceiveTime = host.getNetwork().now();
  }
}

void Node::joinMessages() {
  while (!inQcontiguous.empty()) {
    // The walk goes on after the chunks it passed last time, which are the start of the
    // message still incomplete: a message of n chunks costs n steps, not n * n / 2.
    auto it = joinWalked == 0 ? inQcontiguous.begin() : std::next(joinLast);
    for (; it != inQcontiguous.end(); ++it) {
      joinBytes += (*it)->size();
      ++joinWalked;
      joinLast = it;
      if (!(*it)->bMoreFragments) break;
    }
    // Chunks are counted as well as bytes (no message is cut into more than limit / CHUNK_SIZE
    // + 1): empty chunks that go on and on would otherwise grow the queue without end.
    const int64_t limit = messageLimitOf(host);
    if (joinBytes > limit || joinWalked > limit / NetHost::CHUNK_SIZE + 1) {
      bOverflow = true;
      return;
    }
    if (it == inQcontiguous.end()) return;  // the message is not complete yet
    int count = joinWalked;
    int64_t total = joinBytes;
    joinWalked = 0;
    joinBytes = 0;
    if (count == 1) {
      host.readyMessages.splice(host.readyMessages.end(), inQcontiguous, inQcontiguous.begin());
      continue;
    }
    auto joined = std::make_unique<Packet>(Packet::FLAG_NETWORK, static_cast<int32_t>(total));
    for (int i = 0; i < count; ++i) {
      joined->append(inQcontiguous.front().get());
      inQcontiguous.pop_front();
    }
    joined->rewindToRead();
    host.readyMessages.push_back(std::move(joined));
  }
}

uint32_t Node::firstMissingFrom(uint32_t from) const {
  if (from <= sequenceIn) from = sequenceIn + 1;
  uint32_t last = inQarrived.highest();
  while (from < last && inQarrived.contains(from)) ++from;
  // Past the last arrival nothing can be told missing.
  return from < last ? from : 0;
}

uint32_t Node::nextMissingSequence() {
  if (inQarrived.empty()) return 0;
  // Go on after the last one named; once past the last gap, start again from the first.
  uint32_t missing = firstMissingFrom(lastMissingRequested + 1);
  if (missing == 0) missing = firstMissingFrom(sequenceIn + 1);
  lastMissingRequested = missing;
  return missing;
}

Packet* Node::findUnacked(uint32_t sequence) {
  if (outQunacked.empty()) return nullptr;
  if (bUnackedRunOn) {
    uint32_t first = sequenceOf(*outQunacked.front());
    if (sequence < first || sequence - first >= outQunacked.size()) return nullptr;
    return outQunacked[sequence - first].get();
  }
  for (const auto& p : outQunacked)
    if (sequenceOf(*p) == sequence) return p.get();
  return nullptr;
}

void Node::addUnacked(std::unique_ptr<Packet> datagram) {
  if (outQunacked.empty()) bUnackedRunOn = true;
  else if (sequenceOf(*datagram) != sequenceOf(*outQunacked.back()) + 1) bUnackedRunOn = false;
  outQunacked.push_back(std::move(datagram));
}

void Node::onAck() {
  double smallestDelay = 1000000.0;
  double t = host.getNetwork().now();
  while (!outQunacked.empty() && sequenceOf(*outQunacked.front()) <= ackIn) {
    double delay = t - outQunacked.front()->timeSent;
    if (delay <= smallestDelay) smallestDelay = delay;
    outQunacked.pop_front();
  }
  if (smallestDelay < 1000000.0) ping = 0.9 * ping + 0.1 * smallestDelay;
}
