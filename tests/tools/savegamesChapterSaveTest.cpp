// bvm_savegame, the test tool that writes the savegames a later chapter's desktop run starts
// from: run on a fresh data folder, its profile file and savegames are read by the game's own
// loader in a new start of a one-player game, which continues at the first wave of the planet
// asked for, from the wave's savegame and, with that one gone (as after a lost game), from the
// planet's; the engine's settings keep no trace of the headless window. A command line outside
// the planets, or with a level that is no 32-bit number, is refused before anything is written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/MemoryIniFile.h"
#include "game/session/ShipWeapon.h"
#include "game/waves/LocalPilotGame.h"

#ifdef BVM_SAVEGAME_EXE

using wavetest::DataFiles;
using wavetest::LocalPilotGame;

namespace {

int runTool(const std::string& arguments) {
  // Leaks in the system's libraries are the suite's list; the rest would fail the run.
  const std::string command = std::string("LSAN_OPTIONS=suppressions=") + BVM_SOURCE_DIR +
                              "/tests/lsan.supp:print_suppressions=0:use_tls=0 \"" + BVM_SAVEGAME_EXE + "\" " +
                              arguments + " > /dev/null 2>&1";
  return std::system(command.c_str());
}

// The files the game keeps for its profiles (the profile file and the savegames beside it).
DataFiles profileFiles(const std::string& folder) {
  DataFiles files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("BVM.pro", 0) != 0) continue;
    const std::string bytes = testsupport::readFile(entry.path().string());
    files[name] = std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  return files;
}

class ChapterSavegames : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(ChapterSavegames, ContinueAtThePlanetsFirstWave) {
  const int planet = GetParam();
  const std::string home = testsupport::makeTempDir("savegames");
  ASSERT_EQ(runTool("\"" + home + "\" " + std::to_string(planet)), 0);
  const DataFiles written = profileFiles(home + "/Corvantis/BVM/4.05int/");
  std::string waveFile, planetFile;
  for (const auto& [name, bytes] : written) {
    if (name.rfind("BVM.pro.W", 0) == 0) waveFile = name;
    if (name.rfind("BVM.pro.P", 0) == 0) planetFile = name;
  }
  ASSERT_EQ(written.size(), 3u) << "the profile file and two savegames";
  ASSERT_FALSE(waveFile.empty());
  ASSERT_FALSE(planetFile.empty());
  {
    // The headless window's display is not left for the next start, which then takes the
    // desktop as a first start does.
    MemoryIniFile engineSettings(home + "/Corvantis/BVM/4.05int/BVM.cfg", true);
    EXPECT_TRUE(engineSettings.hasKey("Oxa", "defaultLanguage")) << "the settings are there";
    for (const char* key : {"bFullScreen", "screenWidth", "screenHeight"})
      EXPECT_FALSE(engineSettings.hasKey("OxaGraphics", key)) << key;
  }

  for (const int type : {SAVEGAME_WAVE, SAVEGAME_PLANET}) {
    SCOPED_TRACE(type == SAVEGAME_WAVE ? "the wave's savegame" : "the planet's savegame");
    DataFiles carried = written;
    if (type == SAVEGAME_PLANET) carried.erase(waveFile);
    LocalPilotGame g(&carried);
    EXPECT_STREQ(g.profile().name, "ada");
    EXPECT_TRUE(g.profile().savegameValid[SAVEGAME_WAVE]);
    EXPECT_TRUE(g.profile().savegameValid[SAVEGAME_PLANET]);
    g.start();
    EXPECT_EQ(g.h.env.countInLog("Found savegame type " + std::to_string(type) + ". "), 1);
    EXPECT_EQ(g.h.env.countInLog("Found savegame type"), 1) << "the first savegame read is continued";
    EXPECT_EQ(g.startState, 0) << "the restore holds the controller in state 0";
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 4; }, 5.0)) << "state " << g.gc->state;
    EXPECT_EQ(g.states, (std::vector<int32_t>{4})) << "the chapter title, without the planet's intro";
    for (GameController* gc : {g.gc, g.clientGc()}) {
      EXPECT_TRUE(gc->bRestoredFromSavegame);
      EXPECT_EQ(gc->wave, 10 * planet);
      EXPECT_EQ(gc->planet, planet);
      EXPECT_EQ(gc->waveInPlanet, 0);
      EXPECT_EQ(gc->cheatCount, 0) << "no cheat brought the game there";
    }
    EXPECT_EQ(g.player()->hostUID, g.h.clients[0]->hostUID) << "the player's client claimed the saved record";
  }
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastPlanet, ChapterSavegames, testing::Values(1, 11));

TEST(ChapterSavegamesTool, RefusesAPlanetOutsideTheCampaign) {
  for (const char* arguments : {"\"0\"", "\"12\"", "\"-1\"", "\"1x\"", "\"\"", "3 ann extra"}) {
    SCOPED_TRACE(arguments);
    const std::string home = testsupport::makeTempDir("savegames-refused");
    EXPECT_EQ(WEXITSTATUS(runTool("\"" + home + "\" " + arguments)), 2);
    EXPECT_FALSE(std::filesystem::exists(home + "/Corvantis")) << "nothing written";
  }
  for (const char* level : {"", "x", "1.5", "2147483648", "-2147483649"}) {
    SCOPED_TRACE(level);
    const std::string home = testsupport::makeTempDir("savegames-refused");
    EXPECT_EQ(WEXITSTATUS(runTool(std::string("--planet-level=") + level + " \"" + home + "\" 3")), 2);
    EXPECT_FALSE(std::filesystem::exists(home + "/Corvantis")) << "nothing written";
  }
}

// With --planet-level the planet's savegame holds the ship's weapon at that level, with a
// digest the game's loader takes, and the wave's is no longer offered: a new start continues
// the planet's, where the loader mends the level to the top with one warning line.
TEST(ChapterSavegamesTool, PlanetLevelWritesAHostilePlanetSavegame) {
  const std::string home = testsupport::makeTempDir("savegames-hostile");
  ASSERT_EQ(runTool("--planet-level=2147483647 \"" + home + "\" 6"), 0);
  const DataFiles written = profileFiles(home + "/Corvantis/BVM/4.05int/");
  ASSERT_EQ(written.size(), 3u) << "the profile file and both savegames, the wave's left as it is";
  LocalPilotGame g(&written);
  EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_WAVE]);
  EXPECT_TRUE(g.profile().savegameValid[SAVEGAME_PLANET]);
  EXPECT_EQ(g.profile().savedWeaponLevel, 0) << "the profile keeps the level the game gave it";
  g.start();
  EXPECT_EQ(g.h.env.countInLog("Found savegame type 1. "), 1);
  EXPECT_EQ(g.h.env.countInLog("Found savegame type"), 1);
  EXPECT_EQ(g.h.env.countInLog("WARNING: "), 1);
  EXPECT_EQ(g.h.env.countInLog("WARNING: PlayerObject::restoreFromSavegame(): weapon level 2147483647 is outside 0 "
                               "to 999; using 999."),
            1);
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 4; }, 5.0)) << "state " << g.gc->state;
  for (GameController* gc : {g.gc, g.clientGc()}) {
    EXPECT_TRUE(gc->bRestoredFromSavegame);
    EXPECT_EQ(gc->wave, 60);
  }
  auto* ship = dynamic_cast<PlayerObject*>(g.player()->ship.get());
  ASSERT_NE(ship, nullptr);
  for (PlayerObject* copy : {ship, g.h.on(*g.h.clients[0], ship)}) {
    ASSERT_NE(copy->weapon(), nullptr);
    EXPECT_EQ(copy->weapon()->powerLevel, ShipWeapon::LEVEL_LIMIT);
  }
  // Hands off while the chapter title shows: the pilot's shots leave the field.
  g.h.run(3.5);
  EXPECT_EQ(g.h.divergence(), "");
}

#endif
