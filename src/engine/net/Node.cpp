#include "engine/net/Node.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"

namespace {

uint32_t sequenceOf(const Packet& p) { return static_cast<uint32_t>(p.sequence); }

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

void Node::insertOrdered(PacketQueue& queue, std::unique_ptr<Packet> p) {
  uint32_t seq = sequenceOf(*p);
  for (auto it = queue.end(); it != queue.begin();) {
    --it;
    uint32_t here = sequenceOf(**it);
    if (here == seq) return;  // a duplicate: the unique_ptr deletes it
    if (here < seq) {
      auto after = std::next(it);
      if (after != queue.end()) host.countOutOfOrder();
      queue.insert(after, std::move(p));
      return;
    }
  }
  if (!queue.empty()) host.countOutOfOrder();
  queue.push_front(std::move(p));
}

void Node::moveContiguous() {
  while (!inQarrived.empty() && sequenceOf(*inQarrived.front()) == sequenceIn + 1) {
    inQcontiguous.splice(inQcontiguous.end(), inQarrived, inQarrived.begin());
    ++sequenceIn;
    lastReceiveTime = host.getNetwork().now();
  }
}

void Node::joinMessages() {
  while (!inQcontiguous.empty()) {
    int64_t total = 0;
    int count = 0;
    auto it = inQcontiguous.begin();
    for (; it != inQcontiguous.end(); ++it) {
      total += (*it)->size();
      ++count;
      if (!(*it)->bMoreFragments) break;
    }
    if (total > MAX_MESSAGE_SIZE) {
      bOverflow = true;
      return;
    }
    if (it == inQcontiguous.end()) return;  // the message is not complete yet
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

uint32_t Node::nextMissingSequence() {
  if (inQarrived.empty()) return 0;
  uint32_t smallest = 0;
  uint32_t expected = sequenceIn + 1;
  for (const auto& p : inQarrived) {
    uint32_t seq = sequenceOf(*p);
    for (uint32_t missing = expected; missing < seq; ++missing) {
      if (smallest == 0) smallest = missing;
      if (missing > lastMissingRequested) {
        lastMissingRequested = missing;
        return missing;
      }
    }
    expected = seq + 1;
  }
  lastMissingRequested = smallest;
  return smallest;
}

Packet* Node::findUnacked(uint32_t sequence) {
  for (const auto& p : outQunacked)
    if (sequenceOf(*p) == sequence) return p.get();
  return nullptr;
}

void Node::addUnacked(std::unique_ptr<Packet> datagram) { outQunacked.push_back(std::move(datagram)); }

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
