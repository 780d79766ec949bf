#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include <functional>

#include "TestSupport.h"
#include "engine/core/GameRandom.h"
#include "UnusableFiles.h"
#include "engine/core/FileStream.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/net/Packet.h"
#include "game/app/GameSettings.h"
#include "game/app/ProfileManager.h"

using testsupport::readFile;
using testsupport::ScopedDataHome;

namespace {
// A bare engine with a log in the test's data folder.
struct LoggedEngine {
  explicit LoggedEngine(const ScopedDataHome& home) : logger(home.path() + "/t.log") { engine.pLogger = &logger; }
  ~LoggedEngine() { engine.pLogger = nullptr; }
  std::string log() const { return readFile(logger.getLogPath()); }
  Oxa engine;
  Logger logger;
};

std::vector<std::string> names(const ProfileManager& m) {
  std::vector<std::string> out;
  for (const ProfileData& p : m.slots) out.emplace_back(p.name);
  return out;
}
}  // namespace

TEST(ProfileRecord, AccumulateCarriesAndKeepsTheLargest) {
  ProfileRecord a, b;
  a.score = 500000000;
  b.score = 600000000;
  a.largestMultikill = 30;
  b.largestMultikill = 12;
  a.enemiesKilled = 5;
  b.enemiesKilled = 7;
  b.shotsFired = 3;
  b.time = 1.5;
  a.progressTotal = 900000000, a.progressDone = 300000000;
  b.progressTotal = 200000001, b.progressDone = 1;
  b.spareCounters[10] = 4;
  a.accumulate(b);
  EXPECT_EQ(a.score, 100000000);
  EXPECT_EQ(a.scoreBillions, 1);
  EXPECT_EQ(a.largestMultikill, 30);
  EXPECT_EQ(a.enemiesKilled, 12);
  EXPECT_EQ(a.shotsFired, 3);
  EXPECT_DOUBLE_EQ(a.time, 1.5);
  EXPECT_EQ(a.progressTotal, 550000000);
  EXPECT_EQ(a.progressDone, 150000000);
  EXPECT_EQ(a.spareCounters[10], 4);
  EXPECT_EQ(b.score, 600000000);  // the source is untouched
}

// Records that files bring (a savegame's, a profile's career) may hold counts near the top of
// int32 that no overflow may wrap: every count stays at the top, the score carries into the
// billions as often as it passes one.
TEST(ProfileRecord, AccumulateHoldsCountsAtTheTop) {
  constexpr int32_t NEAR_TOP = INT32_MAX - 10;
  ProfileRecord a, b;
  a.score = b.score = 1000000000;
  a.scoreBillions = b.scoreBillions = NEAR_TOP;
  a.missionsFlown = b.missionsFlown = NEAR_TOP;
  a.missionsCompleted = b.missionsCompleted = NEAR_TOP;
  a.wavesFlown = b.wavesFlown = NEAR_TOP;
  a.shotsFired = b.shotsFired = NEAR_TOP;
  a.enemiesKilled = b.enemiesKilled = NEAR_TOP;
  a.progressTotal = b.progressTotal = NEAR_TOP;
  a.progressDone = b.progressDone = NEAR_TOP;
  a.spareCounters[0] = b.spareCounters[0] = NEAR_TOP;
  a.accumulate(b);
  EXPECT_EQ(a.score, 1000000000);
  for (int32_t count : {a.scoreBillions, a.missionsFlown, a.missionsCompleted, a.wavesFlown, a.shotsFired,
                        a.enemiesKilled, a.spareCounters[0]})
    EXPECT_EQ(count, INT32_MAX);
  EXPECT_EQ(a.progressTotal, INT32_MAX / 2) << "the progress pair halves from the top";
  EXPECT_EQ(a.progressDone, INT32_MAX / 2);

  ProfileRecord c, d;
  c.score = INT32_MAX;  // a wave's count may pass a billion before it is carried
  d.score = INT32_MAX;
  c.accumulate(d);
  EXPECT_EQ(c.score, INT32_MAX - 2 * 1000000000);
  EXPECT_EQ(c.scoreBillions, 2);
}

TEST(ProfileManager, FirstRunAddAndReload) {
  ScopedDataHome home;
  LoggedEngine e(home);
  uint32_t id;
  {
    auto m = std::make_unique<ProfileManager>();
    EXPECT_EQ(m->countProfiles(), 0);
    EXPECT_NE(e.log().find("\tProfileManager::onCurrentProfileChanged(): Changing profile to ''...\r\n"),
              std::string::npos);
    m->addProfile("Ann");
    EXPECT_EQ(m->currentProfile, 0);
    EXPECT_NE(e.log().find("Changing profile to 'Ann'..."), std::string::npos);
    id = m->current().profileId;
    m->current().medals[3] = 2;
    m->highScoreIndex = 4;
  }
  auto m = std::make_unique<ProfileManager>();
  EXPECT_EQ(names(*m)[0], "Ann");
  EXPECT_EQ(m->current().profileId, id);
  EXPECT_EQ(m->current().medals[3], 2);
  EXPECT_EQ(m->highScoreIndex, -1);  // the change of profile at start clears the highlight
}

TEST(ProfileManager, AFileWithImpossibleValuesIsMended) {
  ScopedDataHome home;
  {
    auto m = std::make_unique<ProfileManager>();
    m->addProfile("Ann");
    uint8_t raw = 9;
    std::memcpy(&m->current().savegameValid[1], &raw, 1);
    std::memcpy(&m->current().unlocked[4], &raw, 1);
    std::memset(m->current().name, 'n', sizeof m->current().name);
    m->current().difficulty = 17;
    m->currentProfile = 42;
  }
  auto m = std::make_unique<ProfileManager>();
  EXPECT_EQ(m->currentProfile, 0);
  ProfileData& p = m->current();
  EXPECT_EQ(std::strlen(p.name), 15u);
  EXPECT_EQ(p.difficulty, 0);
  uint8_t raw;
  std::memcpy(&raw, &p.savegameValid[1], 1);
  EXPECT_EQ(raw, 1);
  std::memcpy(&raw, &p.unlocked[4], 1);
  EXPECT_EQ(raw, 1);
}

// A forged file with a valid checksum: every field of a profile in use is checked; what no game
// could have written is mended with a warning (the saved lives and weapon level, which cap a
// continued savegame, to the nearer end of their range), everything else is kept.
TEST(ProfileManager, ForgedFieldsAreMendedAndTheRestIsKept) {
  ScopedDataHome home;
  LoggedEngine e(home);
  {
    auto m = std::make_unique<ProfileManager>();
    m->addProfile("Ann");
    m->addProfile("Bo");
    ProfileData& ann = m->slots[0];
    std::memcpy(ann.name, "A\x1b[31mnn\x07", 9);
    ann.career.score = 1234;
    ann.career.enemiesKilled = -1;
    ann.career.time = std::nan("");
    ann.waveRecords[2][120].shotsFired = INT32_MIN;
    ann.waveRecords[1][3].spareTimes[1] = -HUGE_VAL;
    ann.waveRecords[1][3].largestMultikill = 9;
    ann.medals[4] = -2;
    ann.medals[5] = 3;
    ann.keyCount = -7;
    ann.savedLives = -1;
    ann.savedWeaponLevel = INT32_MAX;
    m->slots[1].career.wavesFlown = 5;
    m->slots[1].savedLives = 10000;
    m->slots[1].savedWeaponLevel = 999;
    m->currentProfile = 1;
    m->highScoreIndex = 12;
  }
  const std::string path = home.dataFolder() + "BVM.pro";
  const std::string forgedFile = readFile(path);
  auto m = std::make_unique<ProfileManager>();
  ASSERT_EQ(m->countProfiles(), 2);
  const ProfileData& ann = m->slots[0];
  EXPECT_STREQ(ann.name, "A?[31mnn?");
  EXPECT_EQ(int32_t(ann.career.score), 1234);
  EXPECT_EQ(int32_t(ann.career.enemiesKilled), 0);
  EXPECT_EQ(double(ann.career.time), 0.0);  // copied: the record is packed
  EXPECT_EQ(int32_t(ann.waveRecords[2][120].shotsFired), 0);
  EXPECT_EQ(double(ann.waveRecords[1][3].spareTimes[1]), 0.0);
  EXPECT_EQ(int32_t(ann.waveRecords[1][3].largestMultikill), 9);
  EXPECT_EQ(int32_t(ann.medals[4]), 0);
  EXPECT_EQ(int32_t(ann.medals[5]), 3);
  EXPECT_EQ(int32_t(ann.keyCount), 0);
  EXPECT_EQ(int32_t(ann.savedLives), 0);
  EXPECT_EQ(int32_t(ann.savedWeaponLevel), 999) << "the top level, the most a game holds";
  EXPECT_EQ(int32_t(m->slots[1].career.wavesFlown), 5);
  EXPECT_EQ(int32_t(m->slots[1].savedLives), 9999);
  EXPECT_EQ(int32_t(m->slots[1].savedWeaponLevel), 999) << "the top level itself is kept";
  EXPECT_EQ(m->currentProfile, 1);
  const std::string log = e.log();
  for (const char* warning : {"WARNING: ProfileManager::load(): profile 0 name had no end or held control bytes",
                              "profile 0 ('A?[31mnn?'): 4 statistics were negative or not numbers",
                              "medal -2 is outside 0 to 2147483647; using 0.", "keyCount -7 is outside",
                              "savedLives -1 is outside 0 to 9999; using 0.",
                              "savedWeaponLevel 2147483647 is outside 0 to 999; using 999.",
                              "savedLives 10000 is outside 0 to 9999; using 9999.",
                              "highScoreIndex 12 is out of range; using -1."})
    EXPECT_NE(log.find(warning), std::string::npos) << warning << log;
  EXPECT_EQ(log.find("profile 1 ("), std::string::npos) << log;
  EXPECT_EQ(log.find("savedWeaponLevel 999"), std::string::npos) << log;
  // What was mended is gone from the next save: the file as it was is kept first. The mended
  // file that save writes loads without a word.
  const std::string copy = RefusedFile::copyPath(path, 1);
  EXPECT_NE(log.find("WARNING: SignedBlob::load(): '" + path + "' held values the game cannot use; they are put "
                     "right. Its bytes are kept as '" + copy + "'.\r\n"), std::string::npos) << log;
  EXPECT_EQ(readFile(copy), forgedFile);
  m.reset();
  const size_t logged = e.log().size();
  m = std::make_unique<ProfileManager>();
  EXPECT_EQ(e.log().find("WARNING: ", logged), std::string::npos) << e.log().substr(logged);
  EXPECT_FALSE(fileExists(RefusedFile::copyPath(path, 2)));
}

// The savegames are named after the profile id, so a new profile never gets one that a profile
// in the file has, even when the generator gives the same numbers again (as in another run).
TEST(ProfileManager, ANewProfileNeverSharesAnId) {
  ScopedDataHome home;
  LoggedEngine e(home);
  auto m = std::make_unique<ProfileManager>();
  for (int i = 0; i < PROFILE_SLOTS; ++i) {
    seedGameRandom(1234);
    m->addProfile(std::string("P").append(std::to_string(i)));
  }
  ASSERT_EQ(m->countProfiles(), PROFILE_SLOTS);
  for (int i = 0; i < PROFILE_SLOTS; ++i)
    for (int k = i + 1; k < PROFILE_SLOTS; ++k)
      EXPECT_NE(m->slots[i].profileId, m->slots[k].profileId) << i << " " << k;
  seedGameRandom(1234);
  ProfileData fresh;
  EXPECT_EQ(fresh.profileId, m->slots[0].profileId);  // the first takes the generator's number
}

// Files written before every run seeded the generator hold profiles with one id, which share
// their savegame files. On load a later duplicate gets a fresh id (one no other profile has,
// not even a later one) and loses its savegame flags; the files stay with the first profile.
TEST(ProfileManager, ADuplicateIdIsReplacedOnLoad) {
  constexpr uint32_t SHARED = 0x00c0ffee;
  constexpr uint32_t SEED = 77;
  // The first fresh id a load from this seed tries: a load that finds no file draws as much.
  auto firstFreshId = [] {
    ScopedDataHome nowhere;
    seedGameRandom(SEED);
    { ProfileManager probe; }
    return ProfileData::newProfileId();
  };
  const uint32_t firstTry = firstFreshId();
  struct Case {
    const char* what;
    bool bFirstTryTaken;  // by profile 2, which comes after the first duplicate
  };
  for (const Case& c : {Case{"the first fresh id is free", false}, Case{"a later profile has it", true}}) {
    SCOPED_TRACE(c.what);
    ScopedDataHome home;
    LoggedEngine e(home);
    std::string shared;
    {
      auto m = std::make_unique<ProfileManager>();
      for (const char* name : {"Ann", "Bo", "Cy", "Di"}) m->addProfile(name);
      for (int i : {0, 1, 3}) m->slots[i].profileId = SHARED;
      m->slots[2].profileId = c.bFirstTryTaken ? firstTry : firstTry ^ 1;
      for (ProfileData& p : m->slots) p.savegameValid[SAVEGAME_WAVE] = p.savegameValid[SAVEGAME_PLANET] = true;
      Packet game(Packet::FLAG_SNAPSHOT);
      uint32_t wave = 5;
      game.doUInt(wave);
      m->slots[0].saveSavegame(game, SAVEGAME_WAVE);
      shared = readFile(m->slots[0].getSavegameFile(SAVEGAME_WAVE));
    }
    seedGameRandom(SEED);
    auto m = std::make_unique<ProfileManager>();
    ASSERT_EQ(m->countProfiles(), 4);
    EXPECT_EQ(m->slots[0].profileId, SHARED);
    EXPECT_EQ(m->slots[2].profileId, c.bFirstTryTaken ? firstTry : firstTry ^ 1);
    if (!c.bFirstTryTaken) {
      EXPECT_EQ(m->slots[1].profileId, firstTry);
    }
    for (int i : {1, 3}) {
      const ProfileData& p = m->slots[i];
      for (int k = 0; k < 4; ++k) {
        if (k != i) {
          EXPECT_NE(p.profileId, m->slots[k].profileId) << i << " " << k;
        }
      }
      EXPECT_FALSE(p.savegameValid[SAVEGAME_WAVE]) << i;
      EXPECT_FALSE(p.savegameValid[SAVEGAME_PLANET]) << i;
    }
    EXPECT_TRUE(m->slots[0].savegameValid[SAVEGAME_WAVE]);
    EXPECT_TRUE(m->slots[2].savegameValid[SAVEGAME_WAVE]);
    const std::string log = e.log();
    for (int i : {1, 3}) {
      const std::string warning = formatString(
          "WARNING: ProfileManager::load(): profile %d ('%s') has the id 00c0ffee of profile 0 ('Ann'); it now has "
          "the id %08x and no savegames.", i, m->slots[i].name, m->slots[i].profileId);
      EXPECT_NE(log.find(warning), std::string::npos) << warning << "\n" << log;
    }
    EXPECT_EQ(log.find("profile 2 ("), std::string::npos) << log;
    // The savegame under the shared id is still the first profile's.
    EXPECT_EQ(readFile(m->slots[0].getSavegameFile(SAVEGAME_WAVE)), shared);
    std::unique_ptr<Packet> kept(m->slots[0].loadSavegamePacket(SAVEGAME_WAVE));
    ASSERT_NE(kept, nullptr);
    uint32_t wave = 0;
    kept->doUInt(wave);
    EXPECT_EQ(wave, 5u);
    // The fresh ids are saved: the next load keeps them.
    const uint32_t bo = m->slots[1].profileId, di = m->slots[3].profileId;
    m.reset();
    m = std::make_unique<ProfileManager>();
    EXPECT_EQ(m->slots[1].profileId, bo);
    EXPECT_EQ(m->slots[3].profileId, di);
  }
}

TEST(ProfileManager, DeletingMovesLaterSlotsDown) {
  ScopedDataHome home;
  struct Case { int profiles, current, deleted, expectedCurrent; std::vector<std::string> expectedFirst; };
  const std::vector<Case> cases = {
      {3, 1, 1, 1, {"p0", "p2", ""}},
      {3, 2, 2, 0, {"p0", "p1", ""}},
      {10, 9, 9, 0, {"p0", "p1", "p2"}},
      {10, 0, 0, 0, {"p1", "p2", "p3"}},
  };
  for (const Case& c : cases) {
    auto m = std::make_unique<ProfileManager>();
    for (int i = 0; i < PROFILE_SLOTS; ++i) m->slots[i].name[0] = '\0';
    for (int i = 0; i < c.profiles; ++i) m->addProfile(std::string("p").append(std::to_string(i)));
    m->currentProfile = c.current;
    m->deleteProfile(c.deleted);
    EXPECT_EQ(m->currentProfile, c.expectedCurrent) << c.profiles << "/" << c.deleted;
    auto n = names(*m);
    EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 3), c.expectedFirst) << c.profiles << "/" << c.deleted;
    EXPECT_EQ(n[9], "") << c.profiles << "/" << c.deleted;
    EXPECT_EQ(m->countProfiles(), c.profiles - 1);
  }
}

TEST(ProfileManager, AddingToAFullManagerDoesNothing) {
  ScopedDataHome home;
  auto m = std::make_unique<ProfileManager>();
  for (int i = 0; i < PROFILE_SLOTS; ++i) m->addProfile(std::string("p").append(std::to_string(i)));
  m->currentProfile = 3;
  m->addProfile("eleventh");
  EXPECT_EQ(m->countProfiles(), 10);
  EXPECT_EQ(m->currentProfile, 3);
}

TEST(Savegame, FileNamesAndRoundTrip) {
  ScopedDataHome home;
  LoggedEngine e(home);
  auto m = std::make_unique<ProfileManager>();
  m->addProfile("Ann");
  ProfileData& p = m->current();
  p.profileId = 0x2a;
  EXPECT_TRUE(std::regex_match(p.getSavegameFile(SAVEGAME_WAVE), std::regex(".*/BVM\\.pro\\.W0000002a")));
  EXPECT_TRUE(std::regex_match(p.getSavegameFile(SAVEGAME_PLANET), std::regex(".*/BVM\\.pro\\.P0000002a")));

  EXPECT_EQ(p.loadSavegamePacket(SAVEGAME_WAVE), nullptr);  // no flag: silently nothing
  Packet out(Packet::FLAG_SNAPSHOT);
  uint32_t wave = 37;
  std::string text = "state";
  out.doUInt(wave);
  out.doUString(text, -1);
  p.saveSavegame(out, SAVEGAME_WAVE);
  EXPECT_TRUE(p.savegameValid[SAVEGAME_WAVE]);
  std::unique_ptr<Packet> in(p.loadSavegamePacket(SAVEGAME_WAVE));
  ASSERT_NE(in, nullptr);
  uint32_t w = 0;
  std::string t;
  in->doUInt(w);
  in->doUString(t, -1);
  EXPECT_TRUE(in->ok());
  EXPECT_EQ(w, 37u);
  EXPECT_EQ(t, "state");
  EXPECT_NE(e.log().find("ProfileData::loadSavegamePacket(): Done."), std::string::npos);
}

// A savegame that cannot be continued is refused with a warning and no longer offered (its
// flag cleared, so that the start screen stops offering "Continue"); its bytes stay on disk.
TEST(Savegame, DamagedFilesAreRefusedAndNoLongerOffered) {
  ::alarm(60);  // a pipe must be refused, not waited on
  ScopedDataHome home;
  LoggedEngine e(home);
  auto m = std::make_unique<ProfileManager>();
  m->addProfile("Bo");
  ProfileData& p = m->current();
  Packet empty(Packet::FLAG_SNAPSHOT);
  p.saveSavegame(empty, SAVEGAME_PLANET);
  std::unique_ptr<Packet> ok(p.loadSavegamePacket(SAVEGAME_PLANET));
  ASSERT_NE(ok, nullptr);  // a 16-byte file with a matching digest is an empty savegame
  EXPECT_EQ(ok->size(), 0);
  EXPECT_TRUE(p.savegameValid[SAVEGAME_PLANET]);

  Packet out(Packet::FLAG_SNAPSHOT);
  uint32_t v = 123456;
  out.doUInt(v);
  const std::string path = p.getSavegameFile(SAVEGAME_WAVE);
  p.saveSavegame(out, SAVEGAME_WAVE);
  const std::string good = readFile(path);
  auto flipped = [&](size_t at) {
    return [good, at](const std::string& f) {
      std::string bad = good;
      bad[at] ^= 0x40;
      std::ofstream(f, std::ios::binary) << bad;
    };
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"a changed digest", flipped(3), "WARNING: ProfileData::loadSavegamePacket(): Corrupted saved game '" + path +
                                           "' (its digest does not match); it is left as it is and no longer offered."},
      {"a changed payload", flipped(good.size() - 1), "Corrupted saved game '" + path + "'"},
      {"a short file", [](const std::string& f) { std::ofstream(f, std::ios::binary) << "short"; },
       "WARNING: ProfileData::loadSavegamePacket(): Invalid saved game '" + path +
           "' (5 bytes, shorter than its digest); it is left as it is and no longer offered."},
      {"a named pipe", [](const std::string& f) { ::mkfifo(f.c_str(), 0600); },
       "WARNING: ProfileData::loadSavegamePacket(): '" + path + "' cannot be read (it is a named pipe)"},
      {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); },
       "'" + path + "' cannot be read (it is a folder); it is left as it is and no longer offered."},
  };
  int copies = 0;
  for (const Case& c : cases) {
    testsupport::removePlanted(path);
    c.damage(path);
    p.savegameValid[SAVEGAME_WAVE] = true;
    const std::string before = testsupport::fingerprint(path);
    // What can be read of it is kept before a save can replace it; what cannot is left alone.
    const bool bReadable = std::filesystem::is_regular_file(path);
    const std::string bytes = bReadable ? readFile(path) : std::string();
    EXPECT_EQ(p.loadSavegamePacket(SAVEGAME_WAVE), nullptr) << c.what;
    EXPECT_FALSE(p.savegameValid[SAVEGAME_WAVE]) << c.what;
    EXPECT_TRUE(p.savegameValid[SAVEGAME_PLANET]) << c.what << ": the other kind is not touched";
    EXPECT_NE(e.log().find(c.warning), std::string::npos) << c.what << "\n" << e.log();
    EXPECT_EQ(testsupport::fingerprint(path), before) << c.what;
    if (bReadable) {
      const std::string copy = RefusedFile::copyPath(path, ++copies);
      EXPECT_NE(e.log().find("no longer offered. Its bytes are kept as '" + copy + "'.\r\n"), std::string::npos)
          << c.what;
      EXPECT_EQ(readFile(copy), bytes) << c.what;
    } else {
      p.saveSavegame(out, SAVEGAME_WAVE);
      EXPECT_EQ(testsupport::fingerprint(path), before) << c.what << ": not saved over";
      EXPECT_NE(e.log().find("WARNING: ProfileData::saveSavegame(): '" + path + "' could not be read; it is left as "
                             "it is and the game is not saved."), std::string::npos) << c.what;
      EXPECT_FALSE(p.savegameValid[SAVEGAME_WAVE]) << c.what;
    }
    EXPECT_FALSE(fileExists(RefusedFile::copyPath(path, copies + 1))) << c.what;
    // Not offered again: the next try is silent.
    const size_t logged = e.log().size();
    EXPECT_EQ(p.loadSavegamePacket(SAVEGAME_WAVE), nullptr) << c.what;
    EXPECT_EQ(e.log().size(), logged) << c.what;
  }
  // The next save of the kind replaces the file and is offered again.
  testsupport::removePlanted(path);
  p.saveSavegame(out, SAVEGAME_WAVE);
  EXPECT_TRUE(p.savegameValid[SAVEGAME_WAVE]);
  EXPECT_NE(std::unique_ptr<Packet>(p.loadSavegamePacket(SAVEGAME_WAVE)), nullptr);
  ::alarm(0);
}

// A profile or high-score file that is there but cannot be read: play goes on with the
// defaults, and neither file is written over when the game ends.
TEST(ProfileFiles, UnreadableFilesAreNeverWrittenOver) {
  ::alarm(60);  // a pipe once made the start wait for ever
  ScopedDataHome home;
  LoggedEngine e(home);
  ASSERT_EQ(getUserDataPath(true), home.dataFolder());
  struct Owner {
    const char* file;
    std::function<void()> run;  // loads, plays a little and saves on the way out
  };
  const std::vector<Owner> owners = {
      {"BVM.pro", [] {
         ProfileManager profiles;
         EXPECT_EQ(profiles.countProfiles(), 0);
         profiles.addProfile("Ada");
       }},
      {"BVM.hst", [] {
         GameSettings settings;
         settings.insertHighScore("Ada", 999999, 3, 0, true);
       }},
  };
  for (const Owner& owner : owners) {
    for (const testsupport::UnusableFile& c : testsupport::unusableFiles(FileStream::USER_FILE_LIMIT)) {
      const std::string path = home.dataFolder() + owner.file;
      c.plant(path);
      const std::string before = testsupport::fingerprint(path);
      owner.run();
      EXPECT_EQ(testsupport::fingerprint(path), before) << owner.file << ", " << c.what;
      const std::string log = e.log();
      EXPECT_NE(log.find("WARNING: SignedBlob::loadFile(): '" + path + "' is there but cannot be read"),
                std::string::npos) << owner.file << ", " << c.what;
      EXPECT_NE(log.find("WARNING: SignedBlob::saveFile(): '" + path + "' could not be read at start; it is left as it is"),
                std::string::npos) << owner.file << ", " << c.what;
      testsupport::removePlanted(path);
    }
  }
  ::alarm(0);
}

// A refused profile or high-score file may hold a player's whole career. Real files, written
// by the program's own save path, are cut at every byte boundary (down to empty) and replaced by
// a foreign container (each by the other, signed with another key): every one is refused with a
// single warning that names the copy of its bytes, and the copy holds them byte for byte. The
// copy of the case before stands beside it: a refusal of other bytes takes the next number
// without touching it, the same bytes once more make no copy. The cuts go through the loader of
// a record that lives through them all; the cases a player meets first (one byte short, cut to
// 40 bytes, emptied, foreign) are whole runs, whose save at the end writes a file that loads.
TEST(ProfileFiles, RefusedFilesAreKeptByteForByte) {
  ScopedDataHome home;
  LoggedEngine e(home);
  const std::string folder = getUserDataPath(true);
  {
    auto m = std::make_unique<ProfileManager>();
    m->addProfile("Ada");
    ProfileRecord game;
    game.score = 4321000, game.missionsFlown = 3, game.wavesFlown = 37, game.enemiesKilled = 5120;
    game.time = 3600.5;
    m->current().career.accumulate(game);
    m->current().medals[5] = 2;
    m->current().keyCount = 7;
  }
  {
    GameSettings s;
    s.insertHighScore("Ada", 4321000, 38, 1, true);
    s.keys[0][0] = 30;
  }
  const std::string profiles = readFile(folder + "BVM.pro"), scores = readFile(folder + "BVM.hst");
  ASSERT_GT(profiles.size(), 68u);
  ASSERT_GT(scores.size(), 68u);
  ASSERT_EQ(std::make_unique<ProfileManager>()->current().career.score, 4321000) << "the real profile loads";
  ASSERT_EQ(readFile(folder + "BVM.pro"), profiles);
  // Whatever "refused." copies the folder holds, and the warnings logged since a point.
  auto clearCopies = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().rfind("refused.", 0) == 0) std::filesystem::remove(entry.path());
  };
  auto warningsSince = [&](size_t logged) {
    std::vector<std::string> found;
    std::string rest = e.log().substr(logged);
    while (!rest.empty())
      if (std::string line = popLine(rest); line.find("WARNING: ") != std::string::npos)
        found.push_back(line.substr(line.find("WARNING: ")));
    return found;
  };
  auto refusal = [](const std::string& path, const std::string& copy, bool bMade) {
    return "WARNING: SignedBlob::loadFile(): '" + path + "' is damaged or was not written by this program; it is "
           "ignored. Its bytes " + (bMade ? "are kept as '" : "were kept before, as '") + copy + "'.";
  };
  struct Owner {
    const char* file;
    std::string good, foreign;
    std::function<void()> load;       // loads into a record that is saved only after every case
    std::function<void()> play;       // loads, plays a little, saves on the way out
    std::function<bool()> playedOne;  // loads and finds what play left
  };
  auto manager = std::make_shared<ProfileManager>();
  auto settings = std::make_shared<GameSettings>();
  const std::vector<Owner> owners = {
      {"BVM.pro", profiles, scores, [manager] { manager->load(); },
       [] {
         auto m = std::make_unique<ProfileManager>();
         EXPECT_EQ(m->countProfiles(), 0);
         m->addProfile("Bo");
       },
       [] { return std::make_unique<ProfileManager>()->current().name == std::string("Bo"); }},
      {"BVM.hst", scores, profiles, [settings] { settings->load(); },
       [] {
         GameSettings s;
         EXPECT_EQ(s.highScores[0].score, 100000);
         s.insertHighScore("Bo", 999999, 4, 0, true);
       },
       [] { return GameSettings().highScores[0].name == std::string("Bo"); }},
  };
  for (const Owner& owner : owners) {
    const std::string path = folder + owner.file;
    const std::string first = RefusedFile::copyPath(path, 1), second = RefusedFile::copyPath(path, 2);
    std::vector<std::pair<std::string, std::string>> cases;
    for (size_t n = owner.good.size(); n-- > 0;)
      cases.emplace_back(formatString("cut to %zu bytes", n), owner.good.substr(0, n));
    cases.emplace_back("a foreign container", owner.foreign);
    std::ofstream(first, std::ios::binary) << "the bytes of an earlier refusal";
    for (const auto& [what, bytes] : cases) {
      SCOPED_TRACE(std::string(owner.file) + ", " + what);
      const std::string firstPrint = testsupport::fingerprint(first);
      std::ofstream(path, std::ios::binary) << bytes;
      for (bool bMade : {true, false}) {
        const size_t logged = e.log().size();
        owner.load();
        EXPECT_EQ(warningsSince(logged), std::vector<std::string>{refusal(path, second, bMade)});
        EXPECT_EQ(readFile(second), bytes);
        EXPECT_EQ(testsupport::fingerprint(first), firstPrint);
        EXPECT_FALSE(fileExists(RefusedFile::copyPath(path, 3)));
        EXPECT_EQ(RefusedFile::whyLeftAlone(path), "") << "kept: the next save may write";
      }
      std::filesystem::rename(second, first);
    }
    for (const auto& [what, bytes] :
         {std::pair<std::string, std::string>{"one byte short", owner.good.substr(0, owner.good.size() - 1)},
          {"cut to 40 bytes", owner.good.substr(0, 40)}, {"emptied", ""}, {"a foreign container", owner.foreign}}) {
      SCOPED_TRACE(std::string(owner.file) + ", a run with the file " + what);
      clearCopies();
      std::ofstream(path, std::ios::binary) << bytes;
      const size_t logged = e.log().size();
      owner.play();
      EXPECT_EQ(warningsSince(logged), std::vector<std::string>{refusal(path, first, true)});
      EXPECT_EQ(readFile(first), bytes);
      const size_t saved = e.log().size();
      EXPECT_TRUE(owner.playedOne()) << "the file the save wrote loads";
      EXPECT_EQ(warningsSince(saved), std::vector<std::string>{});
    }
  }
}

// With no profile yet the current profile is a free slot, and the menus read its savegame
// flags and difficulty: a forged free slot is mended like a used one.
TEST(ProfileManager, AForgedFreeSlotIsMendedToo) {
  ScopedDataHome home;
  LoggedEngine e(home);
  {
    auto m = std::make_unique<ProfileManager>();
    ProfileData& free = m->slots[0];
    ASSERT_EQ(free.name[0], '\0');
    std::memset(static_cast<void*>(&free.savegameValid), 77, sizeof free.savegameValid);
    free.difficulty = 9;
    free.unlockableOn[0] = 12345;
  }
  auto m = std::make_unique<ProfileManager>();
  ASSERT_EQ(m->countProfiles(), 0);
  ProfileData& free = m->current();
  for (const bool& b : free.savegameValid) {
    uint8_t raw;
    std::memcpy(&raw, &b, 1);
    EXPECT_LE(raw, 1);
  }
  EXPECT_EQ(free.difficulty, 0);
  EXPECT_EQ(free.unlockableOn[0], 1);
  EXPECT_EQ(free.loadSavegamePacket(SAVEGAME_WAVE), nullptr);
}
