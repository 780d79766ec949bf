/*
 * Feeds hand-built chunks and kept datagrams into one Node and reads the outcome from its queues
 * and from a host that records finished messages. On the way in, a chunk past a gap waits in
 * inQarrived, one that is next in order goes to inQcontiguous, and the last chunk of a message
 * joins the waiting ones into readyMessages. On the way out, datagrams stay in outQunacked until
 * ackIn covers them, and their age on the manual clock feeds the ping. The last test checks how
 * host ids are drawn.
 */
#include "engine/net/Node.h"

#include <gtest/gtest.h>

#include "NetHarness.h"
#include "engine/core/GameRandom.h"

namespace {

class NodeTest : public ::testing::Test {
 protected:
  NodeTest() : host(*engine.network, true) {
    host.attachConnection(new NetConnection(*engine.network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    node = std::make_unique<Node>(host);
  }

  // A received chunk: `text` as its bytes, read from the start.
  std::unique_ptr<Packet> chunk(uint32_t sequence, const std::string& text, bool bMore) {
    auto p = nettest::messageOf(text);
    p->rewindToRead();
    p->sequence = static_cast<int32_t>(sequence);
    p->bMoreFragments = bMore;
    return p;
  }
  uint32_t outOfOrder() { return host.connection->currentStatsBucket()->outOfOrder; }
  // Copies the full content of the finished messages, wherever their read positions stand, and
  // leaves them queued.
  std::vector<std::string> ready() {
    std::vector<std::string> out;
    for (auto& p : host.readyMessages) out.emplace_back(reinterpret_cast<const char*>(p->data()), p->size());
    return out;
  }
  // A datagram kept for resending, stamped as sent at `when`.
  void keepSent(uint32_t sequence, double when) {
    auto p = nettest::messageOf("x");
    p->sequence = static_cast<int32_t>(sequence);
    p->timeSent = when;
    node->addUnacked(std::move(p));
  }

  // Declaration order matters: host is built on engine.network and node on host, and destruction
  // runs the other way round.
  nettest::NetEngine engine;
  nettest::RecordingHost host;
  std::unique_ptr<Node> node;
};

}  // namespace

TEST_F(NodeTest, InOrderChunksJoinIntoOneMessage) {
  node->newIncoming(chunk(1, "ab", true));
  node->newIncoming(chunk(2, "cd", true));
  // Both chunks are in order, so neither waits for a gap, but the message is still open and
  // nothing reaches the host.
  EXPECT_TRUE(node->inQarrived.empty());
  EXPECT_EQ(node->inQcontiguous.size(), 2u);
  EXPECT_TRUE(host.readyMessages.empty());
  node->newIncoming(chunk(3, "e", false));
  EXPECT_EQ(ready(), std::vector<std::string>{"abcde"});
  EXPECT_EQ(node->sequenceIn, 3u);
  EXPECT_EQ(outOfOrder(), 0u);
  EXPECT_EQ(host.readyMessages.front()->remaining(), 5);  // joined message is rewound for reading
}

TEST_F(NodeTest, LateChunkFillsTheGap) {
  node->newIncoming(chunk(1, "a", false));
  node->newIncoming(chunk(3, "c", false));
  EXPECT_EQ(node->inQarrived.size(), 1u);
  EXPECT_EQ(node->nextMissingSequence(), 2u);
  node->newIncoming(chunk(2, "b", false));
  // The count is 1 once the gap closes. A chunk that merely waits ahead of a gap does not raise
  // it, as the duplicate test shows.
  EXPECT_EQ(outOfOrder(), 1u);
  EXPECT_EQ(node->sequenceIn, 3u);
  EXPECT_EQ(ready(), (std::vector<std::string>{"a", "b", "c"}));
  // Zero means that no sequence is missing.
  EXPECT_EQ(node->nextMissingSequence(), 0u);
}

TEST_F(NodeTest, ResendRequestsCycleThroughGaps) {
  node->newIncoming(chunk(1, "a", false));
  node->newIncoming(chunk(3, "c", false));
  node->newIncoming(chunk(5, "e", false));
  std::vector<uint32_t> asked;
  for (int i = 0; i < 4; ++i) asked.push_back(node->nextMissingSequence());
  // With 1, 3 and 5 received, the gaps are 2 and 4. A call moves on to the next gap and wraps
  // after the last, so one lost resend does not hold up requests for the others.
  EXPECT_EQ(asked, (std::vector<uint32_t>{2, 4, 2, 4}));
}

TEST_F(NodeTest, DuplicateWhileWaitingIsDeletedWithoutCounting) {
  node->newIncoming(chunk(3, "c", false));
  node->newIncoming(chunk(3, "c", false));
  EXPECT_EQ(node->inQarrived.size(), 1u);
  EXPECT_EQ(outOfOrder(), 0u);
}

TEST_F(NodeTest, UnfinishedMessageWaitsWhileSequenceAdvances) {
  node->newIncoming(chunk(1, "a", true));
  node->newIncoming(chunk(2, "b", true));
  // sequenceIn follows the order of chunks, not the end of messages: it reaches 2 although no
  // message is complete.
  EXPECT_EQ(node->sequenceIn, 2u);
  EXPECT_TRUE(host.readyMessages.empty());
  EXPECT_EQ(node->inQcontiguous.size(), 2u);
}

TEST_F(NodeTest, AckReleasesAndSmoothsPingWithSmallestDelay) {
  keepSent(1, 99.7);
  keepSent(2, 99.9);
  keepSent(3, 99.8);
  keepSent(4, 99.95);
  // An acknowledgement of 0 covers none of the kept sequences, so nothing is released and the ping
  // keeps its starting value of 0.25.
  node->ackIn = 0;
  node->onAck();
  EXPECT_DOUBLE_EQ(node->ping, 0.25);
  EXPECT_EQ(node->outQunacked.size(), 4u);
  // Acknowledgements are cumulative: 3 releases 1, 2 and 3. Only the smallest delay of the batch
  // enters the average, giving 0.9 * 0.25 + 0.1 * 0.1 = 0.235.
  node->ackIn = 3;
  node->onAck();  // clock at 100.0: delays 0.3, 0.1, 0.2
  EXPECT_NEAR(node->ping, 0.9 * 0.25 + 0.1 * 0.1, 1e-9);
  EXPECT_EQ(node->outQunacked.size(), 1u);
  ASSERT_NE(node->findUnacked(4), nullptr);
  EXPECT_EQ(node->findUnacked(3), nullptr);
  // A resent datagram counts from its last sending.
  node->findUnacked(4)->timeSent = 99.99;
  node->ackIn = 4;
  double before = node->ping;
  node->onAck();
  EXPECT_NEAR(node->ping, 0.9 * before + 0.1 * 0.01, 1e-9);
}

TEST_F(NodeTest, KeptDatagramsAreFoundWhetherOrNotTheirSequencesRunOn) {
  for (uint32_t s = 7; s <= 11; ++s) keepSent(s, 99.0);
  EXPECT_EQ(node->findUnacked(6), nullptr);
  EXPECT_EQ(node->findUnacked(12), nullptr);
  for (uint32_t s = 7; s <= 11; ++s) {
    ASSERT_NE(node->findUnacked(s), nullptr);
    EXPECT_EQ(node->findUnacked(s)->sequence, static_cast<int32_t>(s));
  }
  // Releasing 7 and 8 moves the front of the queue to 9, so a lookup by distance from the front
  // must use the new front.
  node->ackIn = 8;
  node->onAck();
  EXPECT_EQ(node->findUnacked(8), nullptr);
  EXPECT_EQ(node->findUnacked(9)->sequence, 9);
  keepSent(20, 99.0);  // a jump: positions no longer follow from sequences
  keepSent(15, 99.0);
  for (uint32_t s : {9u, 10u, 11u, 20u, 15u}) {
    ASSERT_NE(node->findUnacked(s), nullptr) << s;
    EXPECT_EQ(node->findUnacked(s)->sequence, static_cast<int32_t>(s));
  }
  // The queue now holds 9, 10, 11, 20, 15. Distance from the front alone would give 12 - 9 = 3,
  // the place of 20, so the sequence found there has to be compared too.
  EXPECT_EQ(node->findUnacked(12), nullptr);
}

TEST_F(NodeTest, GapsFarAheadAreNamedAndFilled) {
  // Sequences far into the stream, with chunks spread over the whole window.
  node->sequenceIn = 70000;
  uint32_t last = 70000 + Node::MAX_SEQUENCES_AHEAD;
  node->newIncoming(chunk(70003, "c", false));
  node->newIncoming(chunk(last, "z", false));
  node->newIncoming(chunk(70003, "c", false));  // a copy
  EXPECT_EQ(node->inQarrived.size(), 2u);
  std::vector<uint32_t> asked;
  for (int i = 0; i < 4; ++i) asked.push_back(node->nextMissingSequence());
  // 70003 has arrived and is skipped, while the gap after it runs on up to the chunk at the far
  // edge.
  EXPECT_EQ(asked, (std::vector<uint32_t>{70001, 70002, 70004, 70005}));
  // 70002 still has to wait for 70001, whose arrival then releases three messages at once and
  // leaves just the far chunk waiting.
  node->newIncoming(chunk(70002, "b", false));
  node->newIncoming(chunk(70001, "a", false));
  EXPECT_EQ(node->sequenceIn, 70003u);
  EXPECT_EQ(ready(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(node->inQarrived.size(), 1u);
  EXPECT_EQ(node->nextMissingSequence(), 70006u);  // goes on after the last one named
}

TEST_F(NodeTest, MemoryAPeerCanMakeUsHoldIsBounded) {
  // sequenceIn is 0 here, so the window ends at MAX_SEQUENCES_AHEAD inclusive: one further is
  // refused and not stored.
  EXPECT_FALSE(node->newIncoming(chunk(Node::MAX_SEQUENCES_AHEAD + 1, "far", false)));
  EXPECT_TRUE(node->inQarrived.empty());
  EXPECT_TRUE(node->newIncoming(chunk(Node::MAX_SEQUENCES_AHEAD, "edge", false)));

  Node other(host);
  // One such chunk stays within the limit, but two exceed it by at least one byte. Both announce
  // more fragments, so neither completes a message and their sizes add up.
  std::string big(Node::MAX_MESSAGE_SIZE / 2 + 1, 'x');
  other.newIncoming(chunk(1, big, true));
  EXPECT_FALSE(other.isOverflowing());
  other.newIncoming(chunk(2, big, true));
  EXPECT_TRUE(other.isOverflowing());
}

TEST(NodeUID, DrawnFromTheEngineGeneratorAndNeverTheMarker) {
  seedGameRandom(5);
  Lcg16Random copy(5);
  // The declarators are evaluated from left to right, so the first draw becomes the low half and
  // the second the high half.
  uint32_t low = copy.next(), high = copy.next();
  EXPECT_EQ(drawHostUID(), low | (high << 16));
  // Build the state whose next two values spell the marker: the two after them are used.
  uint32_t inverse = 214013u;  // Newton's iteration for the multiplier's inverse mod 2^32
  // An odd number is its own inverse modulo 8, so the start is right in 3 bits. A round doubles
  // that: 6, 12, 24, 48, which passes 32 after four rounds.
  for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
  // A draw shows just the upper 16 bits of the state, so the lower 16 are free to try until the
  // following state begins with 0xFEFD.
  for (uint32_t low16 = 0; low16 < 65536; ++low16) {
    uint32_t first = 0xFCFB0000u | low16;
    if (((first * 214013u + 2531011u) >> 16) != 0xFEFDu) continue;
    // The generator steps before it gives a value, so the seed is the state one step before
    // `first`.
    uint32_t seed = (first - 2531011u) * inverse;
    Lcg16Random expected(seed);
    uint32_t l1 = expected.next(), h1 = expected.next();
    ASSERT_EQ(l1 | (h1 << 16), NetHost::SPECIAL_MARKER);
    uint32_t l2 = expected.next(), h2 = expected.next();
    seedGameRandom(seed);
    EXPECT_EQ(drawHostUID(), l2 | (h2 << 16));
    return;
  }
  // Reached only when the search finds no seed, so the test cannot pass without having checked the
  // redraw.
  FAIL() << "no state draws the marker";
}
