/*
 * Records a client's session to a file and plays it back through a second client that has no
 * connection. Building the recording fixture runs the whole session, so each test starts with a
 * finished file and a live server to compare against. One test expects the playback to reach the
 * server's state; the other alters copies of the file and expects each playback to end with a
 * warning.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RoleHarness.h"
#include "engine/core/FileStream.h"
#include "engine/net/NetPlayback.h"

using roletest::GrowRPC;
using roletest::RoleHarness;
using roletest::Thing;

namespace {
std::string readBytes(const std::string& path) { return testsupport::readFile(path); }
void writeBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a playback opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A recorded session: a client that joined and followed spawns, calls and a delete.
struct Recorded {
  explicit Recorded(const std::string& aPath) : path(aPath) {
    h.asServer([&] {
      for (int i = 0; i < 3; ++i) {
        Thing* t = new Thing();
        h.server->registerObject(t);
        OxaBase::netAddChild(h.server->root, t);
      }
    });
    client = h.addClient();
    // Recording starts before the connection, so the join is part of what the file must reproduce.
    EXPECT_TRUE(client->startRecording(path));
    EXPECT_TRUE(h.connectAll());
    h.asServer([&] {
      auto* t = static_cast<Thing*>(h.server->root->getFirstChild());
      GrowRPC::send(t, 42);
      // Of the three objects, the first has received 42 and the last goes, so two should remain
      // after playback.
      h.server->root->getLastChild()->destroy();
    });
    h.frames(60);
    EXPECT_EQ(h.firstDivergence(*client), "");
    client->recorder.reset();
  }
  std::string path;
  RoleHarness h;
  Client* client = nullptr;
};

// A playing role: a client of game type 4 without a connection.
std::unique_ptr<Client> player(RoleHarness& h) {
  return std::make_unique<Client>(*h.env.network, "BVM", "Viewer", NetRole::GAME_PLAYBACK, 4.05, 0.05);
}
}  // namespace

TEST(SessionRecordingTest, APlaybackRebuildsTheRecordedState) {
  testsupport::ScopedDataHome home;
  Recorded rec(home.path() + "/session.rec");
  // Declared after the recording, so it is destroyed before the harness whose network it uses.
  auto viewer = player(rec.h);
  viewer->startPlayback(rec.path);
  EXPECT_EQ(viewer->hostUID, rec.client->hostUID);
  EXPECT_FALSE(viewer->netPlayback->bFinished);
  // The cap turns a playback that never ends into a failed check below instead of a hang.
  for (int i = 0; i < 2000 && viewer->quitReason == 0; ++i) rec.h.frame(), viewer->tick(0, 0);
  EXPECT_EQ(viewer->quitReason, NetRole::QUIT_PLAYBACKFINISHED);
  EXPECT_EQ(viewer->getQuitText(), "Playback finished.");
  EXPECT_EQ(viewer->refusedMessages, 0u);
  EXPECT_EQ(rec.h.firstDivergence(*viewer), "");
}

TEST(SessionRecordingTest, DamagedOrForeignRecordingsEndThePlaybackWithAWarning) {
  testsupport::ScopedDataHome home;
  Recorded rec(home.path() + "/session.rec");
  const std::string good = readBytes(rec.path);
  ASSERT_GT(good.size(), 2572u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string otherVersion = good;
  otherVersion[32 + 5] = '9';
  std::string otherSize = good;
  otherSize[60] = 1;
  std::string hugeRecord = good;
  // Bytes 2572 to 2575 all become 0x7f, which read as a 32-bit count is 2139062143 in either byte
  // order.
  for (int b = 0; b < 4; ++b) hugeRecord[2572 + b] = '\x7f';
  std::string badIndex = good;
  badIndex[64 + 2496 + 1] = '\x7f';
  const Case cases[] = {
      {"missing file", ""},
      {"cut inside the header", good.substr(0, 100)},
      {"another version", otherVersion},
      {"another generator size", otherSize},
      {"a damaged generator index", badIndex},
      {"a byte count over any message", hugeRecord},
      {"cut inside a record", good.substr(0, good.size() - 3)},
  };
  for (const Case& c : cases) {
    const std::string file = home.path() + "/damaged.rec";
    std::remove(file.c_str());
    if (std::string(c.name) != "missing file") writeBytes(file, c.bytes);
    auto viewer = player(rec.h);
    // The log keeps the earlier cases' warnings, so only an increase from here counts.
    const int warnings = rec.h.env.countInLog("WARNING: ");
    viewer->startPlayback(file);
    for (int i = 0; i < 2000 && viewer->quitReason == 0; ++i) rec.h.frame(), viewer->tick(0, 0);
    EXPECT_EQ(viewer->quitReason, NetRole::QUIT_PLAYBACKFINISHED) << c.name;
    EXPECT_GT(rec.h.env.countInLog("WARNING: "), warnings) << c.name;
  }
}
