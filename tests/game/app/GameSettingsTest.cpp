#include "game/app/GameSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "TestSupport.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"

using testsupport::ScopedDataHome;

TEST(GameSettings, FirstRunDefaultsAndFile) {
  ScopedDataHome home;
  {
    GameSettings s;
    EXPECT_STREQ(s.productCode, "BVM");
    EXPECT_STREQ(s.version, "4.05int");
    EXPECT_NE(s.installationId, 0u);
    EXPECT_EQ(std::string(s.countryCode, 2), "--");
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
      EXPECT_EQ(s.highScores[i].score, 100000 - 10000 * i);
      EXPECT_EQ(s.highScores[i].wave, 10 - i);
      EXPECT_STREQ(s.highScores[i].name, "");
    }
    EXPECT_EQ(s.keys[0][0], 203);
    EXPECT_EQ(s.keys[6][1], 56);
    EXPECT_EQ(s.chatKey, 20);
    EXPECT_EQ(s.worldMapLocation.z, -1.0f);
    EXPECT_EQ(s.masterServerAddress.family, 2);
  }
  EXPECT_TRUE(fileExists(home.dataFolder() + "BVM.hst"));
}

TEST(GameSettings, InsertHighScore) {
  ScopedDataHome home;
  GameSettings s;
  struct Case { int32_t score; int32_t expected; };
  // Equal scores go below; a score not above the tenth is refused.
  EXPECT_EQ(s.insertHighScore("tie", 70000, 3, 1, true), 4);
  EXPECT_EQ(s.highScores[3].score, 70000);
  EXPECT_STREQ(s.highScores[3].name, "");
  EXPECT_STREQ(s.highScores[4].name, "tie");
  EXPECT_EQ(s.highScores[9].score, 20000);  // 10000 was dropped
  EXPECT_EQ(s.insertHighScore("low", 20000, 1, 0, true), -1);
  EXPECT_EQ(s.insertHighScore("top", 500000, 121, 2, false), 0);
  EXPECT_EQ(s.highScores[0].wave, 121);
  EXPECT_EQ(s.highScores[0].bCheated, 1);
  EXPECT_EQ(s.highScores[5].score, 70000);
  EXPECT_EQ(s.highScores[9].score, 30000);
}

TEST(GameSettings, SurvivesARunAndAddsPlayTime) {
  ScopedDataHome home;
  {
    GameSettings s;
    s.insertHighScore("Ann", 123456, 12, 1, true);
    s.musicVolume = 3;
    s.sessionStart -= 10;  // as if the run took ten seconds
  }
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
  EXPECT_EQ(s.playSeconds, 20u);
  EXPECT_EQ(s.installationId, id);
}

TEST(GameSettings, ForeignOrDamagedFilesAreIgnoredOrMended) {
  ScopedDataHome home;
  const std::string folder = getUserDataPath(true);
  // Another length: ignored as a whole.
  std::vector<uint8_t> shortPayload(400, 0x55);
  SignedBlob::save(folder, "BVM.hst", VERSION_TEXT, shortPayload.data(), static_cast<int>(shortPayload.size()));
  {
    GameSettings s;
    EXPECT_EQ(s.highScores[0].score, 100000);
  }
  // Right length and signature, but fields no screen could have written.
  auto bad = std::make_unique<GameSettings>();
  bad->videoMode = 77;
  bad->keys[2][1] = -5;
  bad->mouseButtons[1] = 3;  // the list of mouse buttons has three texts
  std::memset(bad->highScores[1].name, 'x', sizeof bad->highScores[1].name);
  std::memset(bad->heartbeatText, 'y', sizeof bad->heartbeatText);
  uint8_t raw = 7;
  std::memcpy(&bad->bShowFps, &raw, 1);
  bad->highScores[0].score = 999;
  bad.reset();  // its destructor saves the same record once more
  GameSettings s;
  EXPECT_EQ(s.highScores[0].score, 999);  // the file was taken
  EXPECT_EQ(s.videoMode, 4);
  EXPECT_EQ(s.keys[2][1], 0);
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
  engine.pLogger = &logger;
  auto forged = std::make_unique<GameSettings>();
  forged->insertHighScore("Ann", 150000, 12, 1, true);
  forged->highScores[1].score = -1;
  forged->highScores[2].wave = 0;
  forged->highScores[3].wave = 122;
  forged->highScores[4].bCheated = 7;
  std::memcpy(forged->highScores[5].name, "Bo\x01\x1b[2J", 8);
  std::memcpy(forged->heartbeatText, "hi\x7f", 4);
  forged->countryCode[0] = '\n';
  forged->localPort = 70000;
  forged->heartbeatValue = -3;
  forged->masterServerAddress.family = 10;
  forged->worldMapLocation = Vector3{std::nanf(""), 1.0f, 0.0f};
  forged->musicVolume = 7;
  forged.reset();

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
  for (const char* warning :
       {"WARNING: GameSettings::load(): score -1 is out of range; using 0.", "wave 0 is out of range; using 1.",
        "wave 122 is out of range", "high score 4 cheat mark 7", "high score 5 name had no end or held control bytes",
        "heartbeatText had no end", "country code byte 10", "localPort 70000", "heartbeatValue -3",
        "master server address family 10", "world map location nan"})
    EXPECT_NE(log.find(warning), std::string::npos) << warning << log;
  engine.pLogger = nullptr;
}
