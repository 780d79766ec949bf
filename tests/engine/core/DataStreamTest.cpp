/*
 * Checks that readToEnd keeps asking a stream for more until the count is reached or the stream
 * ends or fails, and returns what it gathered. A scripted stream delivers its bytes in small
 * pieces, and one table runs through the combinations.
 */
#include "engine/core/DataStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A source that hands its bytes over a few at a time, then ends or fails.
struct PiecemealStream : DataStream {
  std::string bytes;
  int piece;
  bool failsAtEnd;
  size_t at = 0;
  int calls = 0;
  PiecemealStream(std::string b, int p, bool fails) : bytes(std::move(b)), piece(p), failsAtEnd(fails) {}
  int read(void* destination, int count) override {
    ++calls;
    // The end or failure is reported only after all bytes are out, so a failing stream still
    // delivers its data first.
    if (at == bytes.size()) return failsAtEnd ? -1 : 0;
    // With pieces of 3 and a count of 4, the reads give 3 bytes and then 1.
    const int n = std::min({count, piece, static_cast<int>(bytes.size() - at)});
    std::memcpy(destination, bytes.data() + at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    return n;
  }
};

}  // namespace

TEST(DataStream, ReadToEndGathersPiecesUntilTheCountOrTheEnd) {
  struct Case {
    const char* name;
    std::string source;
    int piece;
    bool failsAtEnd;
    int count;
    std::string expected;
  };
  const Case cases[] = {
      {"one piece", "abcdef", 100, false, 6, "abcdef"},
      {"pieces of two", "abcdefg", 2, false, 7, "abcdefg"},
      {"pieces of one", "abcdefg", 1, false, 7, "abcdefg"},
      {"stops at the count", "abcdefg", 3, false, 4, "abcd"},
      {"ends short", "abc", 2, false, 8, "abc"},
      {"fails after a piece", "abc", 2, true, 8, "abc"},
      {"fails at once", "", 2, true, 8, ""},
      {"nothing asked", "abc", 2, false, 0, ""},
  };
  for (const Case& c : cases) {
    PiecemealStream stream(c.source, c.piece, c.failsAtEnd);
    // The filler is longer than the largest count, so a write past the expected bytes shows up as
    // a changed #.
    std::string out(16, '#');
    const int got = readToEnd(stream, out.data(), c.count);
    // A failure after some data still returns the bytes read, 3 for "abc", and not -1.
    EXPECT_EQ(got, static_cast<int>(c.expected.size())) << c.name;
    EXPECT_EQ(out.substr(0, c.expected.size()), c.expected) << c.name;
    EXPECT_EQ(out.substr(c.expected.size()), std::string(16 - c.expected.size(), '#')) << c.name << ": wrote past";
    if (c.count == 0) {
      EXPECT_EQ(stream.calls, 0) << c.name;
    }
  }
}
