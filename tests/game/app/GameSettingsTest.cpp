/*
 * Takes the settings record through its life: made with no file, changed, saved, loaded again and
 * mended. A record reads its file when it is made and writes it when it is destroyed, so the tests
 * carry data from one run to the next by ending one GameSettings and making another. Each test
 * first makes its own data home, which must outlive the records because their destructors still
 * write there. The last two tests also check that a file whose content was not accepted as it
 * stood is copied before the next save replaces it.
 */
#include "game/app/GameSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>

#include "TestSupport.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"

using testsupport::ScopedDataHome;

// A new record holds the design's defaults, every field of them, and is saved as the file.
TEST(GameSettings, FirstRunDefaultsAndFile) {
  ScopedDataHome home;
  // Taken before the record is made, so that sessionStart can be checked to lie between this
  // moment and the time of the check.
  const int64_t before = static_cast<int64_t>(std::time(nullptr));
  {
    // The inner block ends the record before the file is looked for.
    GameSettings s;
    const struct {
      const char* field;
      // A pointer to member lets one loop check many fields, while the text beside it names the
      // field that failed.
      int32_t GameSettings::*member;
      int32_t value;
    } numbers[] = {
        {"detail", &GameSettings::detail, 1},
        {"videoMode", &GameSettings::videoMode, 4},
        {"maxFps", &GameSettings::maxFps, 100},
        {"soundQuality", &GameSettings::soundQuality, 1},
        {"soundVolume", &GameSettings::soundVolume, 24},
        {"musicVolume", &GameSettings::musicVolume, 15},
        {"sensitivity", &GameSettings::sensitivity, 2},
        {"connectionType", &GameSettings::connectionType, 2},
        {"maxPlayers", &GameSettings::maxPlayers, 4},
        {"heartbeatValue", &GameSettings::heartbeatValue, 2},
        {"localPort", &GameSettings::localPort, 0},
        {"unused760", &GameSettings::unused760, 0},
        {"countryIndex", &GameSettings::countryIndex, 0},
        {"chatKey", &GameSettings::chatKey, 20},
    };
    // The dot binds tighter than .*, so the member pointer is read from the row first and then
    // applied to s.
    for (const auto& n : numbers) EXPECT_EQ(s.*n.member, n.value) << n.field;
    const struct {
      const char* field;
      bool GameSettings::*member;
      bool value;
    } flags[] = {
        {"bFullScreenSetting", &GameSettings::bFullScreenSetting, true},
        {"bBilinearFilterSetting", &GameSettings::bBilinearFilterSetting, true},
        {"bVSyncSetting", &GameSettings::bVSyncSetting, false},
        {"bShowFps", &GameSettings::bShowFps, false},
        {"bInGameMusic", &GameSettings::bInGameMusic, true},
        {"bAllowCheats", &GameSettings::bAllowCheats, false},
        {"bTutorial", &GameSettings::bTutorial, true},
        {"reservedFlag", &GameSettings::reservedFlag, false},
        {"bAllowWingman", &GameSettings::bAllowWingman, true},
        {"bSatelliteAutoFire", &GameSettings::bSatelliteAutoFire, false},
        {"bNetworkConfigured", &GameSettings::bNetworkConfigured, false},
        {"bNamePrompt", &GameSettings::bNamePrompt, true},
    };
    for (const auto& f : flags) EXPECT_EQ(s.*f.member, f.value) << f.field;
    // Player 1, then player 2: left, right, up, down, primary fire, satellite fire, missile.
    const int32_t keys[KEY_ACTIONS][2] = {{203, 30}, {205, 32}, {200, 17}, {208, 45}, {57, 42}, {50, 29}, {28, 56}};
    for (int a = 0; a < KEY_ACTIONS; ++a)
      for (int p = 0; p < 2; ++p) EXPECT_EQ(s.keys[a][p], keys[a][p]) << "action " << a << ", player " << p + 1;
    for (int b = 0; b < 3; ++b) EXPECT_EQ(s.mouseButtons[b], b) << "mouse button of action " << b;

    EXPECT_STREQ(s.productCode, "BVM");
    EXPECT_STREQ(s.version, "4.05int");
    EXPECT_STREQ(s.reserved, "");
    EXPECT_STREQ(s.heartbeatText, "");
    EXPECT_NE(s.installationId, 0u) << "drawn once the file was looked for";
    // Compared by length, so the check does not need a terminating zero after the two characters.
    EXPECT_EQ(std::string(s.countryCode, 2), "--");
    EXPECT_EQ(s.masterServerAddress.family, 2);
    EXPECT_EQ(s.masterServerAddress.portNetworkOrder, 0);
    EXPECT_EQ(s.masterServerAddress.addressNetworkOrder, 0u);
    // A unit vector, the same direction that anglesToDirection gives for yaw 0 and pitch 0.
    EXPECT_EQ(s.worldMapLocation, Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(s.playSeconds, 0u);
    EXPECT_GE(s.sessionStart, before);
    EXPECT_LE(s.sessionStart, static_cast<int64_t>(std::time(nullptr)));
    // The default table falls evenly from 100000 at wave 10 to 10000 at wave 1, with empty names;
    // the ranks expected in the other tests rest on these numbers.
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
      EXPECT_EQ(s.highScores[i].score, 100000 - 10000 * i) << i;
      EXPECT_EQ(s.highScores[i].wave, 10 - i) << i;
      EXPECT_EQ(s.highScores[i].difficulty, 0) << i;
      EXPECT_EQ(s.highScores[i].bCheated, 0) << i;
      EXPECT_STREQ(s.highScores[i].name, "") << i;
    }
  }
  EXPECT_TRUE(fileExists(home.dataFolder() + "BVM.hst"));
}

// The result is the index the entry took, or -1 when it did not get in. The three calls build on
// one another, so their order matters.
TEST(GameSettings, InsertHighScore) {
  ScopedDataHome home;
  GameSettings s;
  // Equal scores go below; a score not above the tenth is refused.
  EXPECT_EQ(s.insertHighScore("tie", 70000, 3, 1, true), 4);
  // The default 70000 stays at index 3 and the new entry goes in at 4, pushing 60000 and those
  // below it down by one.
  EXPECT_EQ(s.highScores[3].score, 70000);
  EXPECT_STREQ(s.highScores[3].name, "");
  EXPECT_STREQ(s.highScores[4].name, "tie");
  EXPECT_EQ(s.highScores[9].score, 20000);  // 10000 was dropped
  EXPECT_EQ(s.insertHighScore("low", 20000, 1, 0, true), -1);
  EXPECT_EQ(s.insertHighScore("top", 500000, 121, 2, false), 0);
  EXPECT_EQ(s.highScores[0].wave, 121);
  // The last argument is the reverse of the stored mark: false is stored as bCheated 1.
  EXPECT_EQ(s.highScores[0].bCheated, 1);
  // With the new top entry the list runs 500000, 100000, 90000, 80000, 70000, 70000, 60000, 50000,
  // 40000, 30000. Index 5 is now "tie", and 20000 has dropped off the end.
  EXPECT_EQ(s.highScores[5].score, 70000);
  EXPECT_EQ(s.highScores[9].score, 30000);
}

// Three records follow one another on the same file, each standing for one run of the game.
TEST(GameSettings, SurvivesARunAndAddsPlayTime) {
  ScopedDataHome home;
  {
    GameSettings s;
    s.insertHighScore("Ann", 123456, 12, 1, true);
    s.musicVolume = 3;
    s.sessionStart -= 10;  // as if the run took ten seconds
  }
  // Declared outside the block because the id must outlive the second record to be compared with
  // the third.
  uint32_t id;
  {
    GameSettings s;
    EXPECT_STREQ(s.highScores[0].name, "Ann");
    EXPECT_EQ(s.musicVolume, 3);
    EXPECT_EQ(s.playSeconds, 10u);
    id = s.installationId;
    s.sessionStart -= 10;
  }
  GameSettings s;
  // The second run adds its ten seconds to the ten already saved. Had it gone on from the first
  // run's sessionStart, the total would be 30.
  EXPECT_EQ(s.playSeconds, 20u);
  EXPECT_EQ(s.installationId, id);
}

TEST(GameSettings, ForeignOrDamagedFilesAreIgnoredOrMended) {
  ScopedDataHome home;
  const std::string folder = getUserDataPath(true);
  // Another length: ignored as a whole.
  std::vector<uint8_t> shortPayload(400, 0x55);
  // Saved under the game's own file name and VERSION_TEXT, so that the 400 byte length is what
  // makes the file unfit.
  SignedBlob::save(folder, "BVM.hst", VERSION_TEXT, shortPayload.data(), static_cast<int>(shortPayload.size()));
  // Read now, because making a record replaces the file with the defaults.
  const std::string otherLength = testsupport::readFile(folder + "BVM.hst");
  {
    GameSettings s;
    EXPECT_EQ(s.highScores[0].score, 100000);
  }
  EXPECT_EQ(testsupport::readFile(RefusedFile::copyPath(folder + "BVM.hst", 1)), otherLength)
      << "kept before the defaults were saved over it";
  // Right length and signature, but fields no screen could have written.
  auto bad = std::make_unique<GameSettings>();
  bad->videoMode = 77;
  bad->keys[2][1] = -5;
  bad->mouseButtons[1] = 3;  // the list of mouse buttons has three texts
  // Fills the whole array and leaves no terminating zero, so the strlen below depends on loading
  // to put one in.
  std::memset(bad->highScores[1].name, 'x', sizeof bad->highScores[1].name);
  std::memset(bad->heartbeatText, 'y', sizeof bad->heartbeatText);
  uint8_t raw = 7;
  // Copied in as a raw byte, since assigning 7 to a bool would store 1.
  std::memcpy(&bad->bShowFps, &raw, 1);
  // No default score is 999, so finding it later proves the file was read. It also stands above a
  // larger second score, which shows that loading does not sort the table.
  bad->highScores[0].score = 999;
  bad.reset();  // its destructor saves the same record once more
  GameSettings s;
  EXPECT_EQ(s.highScores[0].score, 999);  // the file was taken
  EXPECT_EQ(s.videoMode, 4);
  // A refused key becomes 0, not the default 17 of this action.
  EXPECT_EQ(s.keys[2][1], 0);
  // Here too the value becomes 0, although the default for this button is 1.
  EXPECT_EQ(s.mouseButtons[1], 0);
  EXPECT_EQ(std::strlen(s.highScores[1].name), 15u);
  EXPECT_EQ(std::strlen(s.heartbeatText), 31u);
  EXPECT_TRUE(s.bShowFps);
}

// The file's checksum key is no secret: a forged file with a valid checksum has every field
// checked. Fields no screen could have written are mended with a warning each; the rest stays.
TEST(GameSettings, ForgedFieldsAreMendedAndTheRestIsKept) {
  ScopedDataHome home;
  Oxa engine;
  Logger logger(home.path() + "/t.log");
  // The warnings go to this log, which the test reads back at the end.
  engine.pLogger = &logger;
  auto forged = std::make_unique<GameSettings>();
  // Takes index 0 and moves the defaults down by one. It is a valid entry among damaged ones and
  // must come through unchanged.
  forged->insertHighScore("Ann", 150000, 12, 1, true);
  forged->highScores[1].score = -1;
  forged->highScores[2].wave = 0;
  // One above wave 121, which the insertion test stores unchanged. It falls back to 1, not to the
  // nearest allowed wave.
  forged->highScores[3].wave = 122;
  forged->highScores[4].bCheated = 7;
  // The count of 8 takes in the terminating zero. The two control bytes each become a question
  // mark, while the printable "[2J" after them stays.
  std::memcpy(forged->highScores[5].name, "Bo\x01\x1b[2J", 8);
  std::memcpy(forged->heartbeatText, "hi\x7f", 4);
  forged->countryCode[0] = '\n';
  // The field is 32 bits wide and can hold 70000, but a port number ends at 65535.
  forged->localPort = 70000;
  forged->heartbeatValue = -3;
  forged->masterServerAddress.family = 10;
  // Comparisons with NaN are false, so a range test has to be written with that in mind. The z is
  // set to 0 here so that the -1 expected later shows the whole vector was replaced, not just x.
  forged->worldMapLocation = Vector3{std::nanf(""), 1.0f, 0.0f};
  // A valid value other than the default 15: it must survive, which shows that mending one field
  // does not reset the others.
  forged->musicVolume = 7;
  forged.reset();
  const std::string path = home.dataFolder() + "BVM.hst";
  // The damaged bytes have to be read before the next record is made, to compare them with the
  // kept copy.
  const std::string forgedFile = testsupport::readFile(path);

  GameSettings s;
  EXPECT_STREQ(s.highScores[0].name, "Ann");
  EXPECT_EQ(s.highScores[0].score, 150000);
  EXPECT_EQ(s.highScores[1].score, 0);
  EXPECT_EQ(s.highScores[2].wave, 1);
  EXPECT_EQ(s.highScores[3].wave, 1);
  EXPECT_EQ(s.highScores[4].bCheated, 1);
  EXPECT_STREQ(s.highScores[5].name, "Bo??[2J");
  EXPECT_STREQ(s.heartbeatText, "hi?");
  EXPECT_EQ(s.countryCode[0], '-');
  EXPECT_EQ(s.localPort, 0);
  EXPECT_EQ(s.heartbeatValue, 2);
  EXPECT_EQ(s.masterServerAddress.family, 2);
  EXPECT_EQ(s.masterServerAddress.addressNetworkOrder, 0u);
  EXPECT_EQ(s.worldMapLocation.z, -1.0f);
  EXPECT_EQ(s.musicVolume, 7);
  const std::string log = testsupport::readFile(logger.getLogPath());
  // The first text is checked as a full sentence, the rest by the part that names the field and
  // value. High scores are counted from 0, and the line feed in the country code appears as the
  // number 10.
  for (const char* warning :
       {"WARNING: GameSettings::load(): score -1 is out of range; using 0.", "wave 0 is out of range; using 1.",
        "wave 122 is out of range", "high score 4 cheat mark 7", "high score 5 name had no end or held control bytes",
        "heartbeatText had no end", "country code byte 10", "localPort 70000", "heartbeatValue -3",
        "master server address family 10", "world map location nan"})
    EXPECT_NE(log.find(warning), std::string::npos) << warning << log;
  // What was mended is gone from the next save: the file as it was is kept first.
  const std::string copy = RefusedFile::copyPath(path, 1);
  EXPECT_NE(log.find("WARNING: SignedBlob::load(): '" + path + "' held values the game cannot use; they are put "
                     "right. Its bytes are kept as '" + copy + "'.\r\n"), std::string::npos) << log;
  // The copy must match byte for byte, with none of the mended values in it.
  EXPECT_EQ(testsupport::readFile(copy), forgedFile);
  // The logger is destroyed before the engine, and s still saves after this point, so the pointer
  // is cleared first.
  engine.pLogger = nullptr;
}
