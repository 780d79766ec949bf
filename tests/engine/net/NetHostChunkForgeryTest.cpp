// Chunks a connected peer forges itself, sealed with its own key: sizes no writer makes, places
// far ahead of its stream, and messages that never end or outgrow what the peer may send. Each is refused with a "WARNING: " line, the
// receiver holds no more than the bounds allow, and the session either goes on or, when the
// peer has gone past a message's bounds, the peer is cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NetHarness.h"
#include "engine/core/Checksum.h"

using nettest::Harness;
using nettest::RecordingHost;

namespace {

class HostilePeer {
 public:
  HostilePeer() {
    client = h.addClient("Pilot");
    for (int i = 0; i < 10 && client->nodes.empty(); ++i) h.step();
  }
  bool joined() const { return h.server->nodes.size() == 1 && client->nodes.size() == 1; }
  NetHost& victim(bool bToClient) { return bToClient ? static_cast<NetHost&>(*client) : *h.server; }
  NetHost& forger(bool bToClient) { return bToClient ? static_cast<NetHost&>(*h.server) : *client; }
  // The forger's node of its victim, and the victim's of the forger.
  Node* forgersNode(bool bToClient) { return forger(bToClient).nodes.front().get(); }
  Node* victimsNode(bool bToClient) { return victim(bToClient).nodes.front().get(); }

  // One chunk item in a datagram of the forger, at `sequence` (0: the next of its stream,
  // which it then counts as sent). `declared` is the length the item claims (-1: the bytes').
  void forge(bool bToClient, const std::string& bytes, bool bMore, uint32_t sequence = 0, int declared = -1) {
    Node* node = forgersNode(bToClient);
    if (sequence == 0) sequence = ++node->sequenceOut;
    Packet p(Packet::FLAG_NETWORK, -1);
    uint32_t uid = forger(bToClient).hostUID, ack = node->sequenceIn;
    p.doRaw(uid);
    p.sequence = static_cast<int32_t>(sequence);
    p.bMoreFragments = bMore;
    p.doHeader();
    p.doUInt(ack);
    bool tag = true;
    p.doBool(tag);
    uint32_t length = declared < 0 ? static_cast<uint32_t>(bytes.size()) : static_cast<uint32_t>(declared);
    uint32_t crc = crc32(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    p.doUInt(length);
    p.doRaw(crc);
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    if (!copy.empty()) p.doBytes(copy.data(), static_cast<int32_t>(copy.size()));
    node->sealKey.seal(p);
    forger(bToClient).connection->sendRaw(&p, node->address);
  }
  // The victim takes what waits for it (its peer's keep-alives do not run meanwhile).
  void deliver(bool bToClient) { victim(bToClient).service(); }

  bool carries(const std::string& tag) { return h.carries(client, tag); }

  Harness h;
  RecordingHost* client = nullptr;
};

// A run of chunks that all say "more follows": `count` of `size` bytes each.
void forgeEndlessMessage(HostilePeer& s, bool bToClient, int count, int size) {
  const std::string chunk(static_cast<size_t>(size), 'm');
  for (int i = 0; i < count && !s.victim(bToClient).nodes.empty(); ++i) {
    s.forge(bToClient, chunk, true);
    s.deliver(bToClient);
  }
}

}  // namespace

// Chunks the peer's writer never makes, or puts where its stream cannot be, are dropped with
// their datagram: nothing of them is kept, and the session goes on with the peer's own data.
TEST(NetHostChunkForgery, MalformedChunksAreDroppedAndTheSessionGoesOn) {
  const std::string tooLong(NetHost::CHUNK_SIZE + 1, 'x');
  const struct Case {
    const char* what;
    const char* warning;
    void (*forge)(HostilePeer& s, bool bToClient, const std::string& tooLong);
  } cases[] = {
      {"a chunk longer than any writer makes", "chunk too long or past the end",
       [](HostilePeer& s, bool b, const std::string& big) {
         s.forge(b, big, false, s.forgersNode(b)->sequenceOut + 2);  // ahead of a gap: it would wait
       }},
      {"a chunk whose length runs past its datagram", "chunk too long or past the end",
       [](HostilePeer& s, bool b, const std::string&) {
         s.forge(b, "short", false, s.forgersNode(b)->sequenceOut + 2, 100);
       }},
      {"a chunk far beyond the window of its stream", "too far ahead of the stream",
       [](HostilePeer& s, bool b, const std::string&) {
         s.forge(b, "far", false, s.forgersNode(b)->sequenceOut + Node::MAX_SEQUENCES_AHEAD + 10);
       }},
  };
  for (const Case& c : cases) {
    for (bool bToClient : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (bToClient ? ", to the client" : ", to the server"));
      HostilePeer s;
      ASSERT_TRUE(s.joined());
      c.forge(s, bToClient, tooLong);
      s.deliver(bToClient);
      EXPECT_TRUE(s.victimsNode(bToClient)->inQarrived.empty());
      EXPECT_EQ(s.h.engine.countInLog(std::string("WARNING: NetHost::serviceInPacketNormal(): dropped a datagram")), 1);
      EXPECT_EQ(s.h.engine.countInLog(c.warning), 1);
      EXPECT_TRUE(s.carries("after"));
      EXPECT_TRUE(s.joined());
    }
  }
}

// A message that never ends cuts the peer off once it outgrows what that peer may send: in
// bytes (a client's messages are small, a server's may hold a whole crowded session) or in
// chunks (empty ones that go on and on would hold no bytes at all). Until then the receiver
// holds no more than that bound; afterwards nothing of the peer.
TEST(NetHostChunkForgery, AMessageThatNeverEndsCutsThePeerOffAtItsBound) {
  const struct Case {
    const char* what;
    bool bToClient;
    int chunkSize;
    int32_t limit;  // bytes, or chunks for empty ones
    const char* warning;
  } cases[] = {
      {"full chunks to the server", false, NetHost::CHUNK_SIZE, Node::MAX_MESSAGE_SIZE,
       "sent a message over 262144 bytes or of more chunks than one of them; disconnecting it."},
      {"full chunks to a client", true, NetHost::CHUNK_SIZE, 16 * Node::MAX_MESSAGE_SIZE,
       "sent a message over 4194304 bytes or of more chunks than one of them; disconnecting it."},
      {"empty chunks to the server", false, 0, Node::MAX_MESSAGE_SIZE / NetHost::CHUNK_SIZE + 1,
       "sent a message over 262144 bytes or of more chunks than one of them; disconnecting it."},
      {"empty chunks to a client", true, 0, 16 * Node::MAX_MESSAGE_SIZE / NetHost::CHUNK_SIZE + 1,
       "sent a message over 4194304 bytes or of more chunks than one of them; disconnecting it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostilePeer s;
    ASSERT_TRUE(s.joined());
    const int chunksAllowed = c.chunkSize > 0 ? c.limit / c.chunkSize : c.limit;
    forgeEndlessMessage(s, c.bToClient, chunksAllowed, c.chunkSize);
    // Right at the bound the message is still only incomplete.
    ASSERT_EQ(s.victim(c.bToClient).nodes.size(), 1u);
    EXPECT_EQ(s.victimsNode(c.bToClient)->inQcontiguous.size(), static_cast<size_t>(chunksAllowed));
    EXPECT_EQ(s.h.engine.countInLog("WARNING"), 0);
    forgeEndlessMessage(s, c.bToClient, 1, c.chunkSize == 0 ? 0 : c.chunkSize);
    EXPECT_TRUE(s.victim(c.bToClient).nodes.empty());
    EXPECT_TRUE(s.victim(c.bToClient).readyMessages.empty());
    EXPECT_EQ(s.h.engine.countInLog(c.warning), 1);
    EXPECT_EQ(s.h.engine.countInLog("WARNING"), 1);
  }
}
