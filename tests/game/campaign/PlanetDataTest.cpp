/*
 * Checks PlanetData's look-ups by planet number: table values, fatal errors past the table, tips
 * with control names filled in and hints after a lost game. The table tests need no set-up, while
 * the text tests use a fixture that hangs settings, input and language on the global engine and
 * takes them off again. Most expected texts come from the same Language object, so those checks
 * pin which text is chosen, not its wording.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ArchiveFixture.h"
#include "engine/core/GameRandom.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaInput.h"
#include "game/app/GameState.h"
#include "game/campaign/PlanetData.h"
#include "platform/input/DirectInputKeys.h"
#include "text/Language.h"

namespace {

// The whole text table in English, the input object for key names and the player's controls.
class PlanetTexts : public archivetest::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // The file must exist before MemoryIniFile is built on it, and the settings are in the engine
    // before the input object, whose section they hold.
    archivetest::writeFile("BVM.cfg", "[OxaInput]\nbTrackJoystick=No\n");
    reader().bDirectDisk = true;
    engine.pSettings = new MemoryIniFile("BVM.cfg");
    engine.pOxaInput = input = new OxaInput();
    state = std::make_unique<GameState>();
    language = std::make_unique<Language>();
    engine.pLanguage = language.get();
    language->setCurrentLanguage(0);
  }
  void TearDown() override {
    // The engine outlives these objects, so its pointers are set to null; left alone they would
    // dangle into the next test.
    engine.pLanguage = nullptr;
    language.reset();
    state.reset();
    delete input;
    engine.pOxaInput = nullptr;
    delete engine.pSettings;
    engine.pSettings = nullptr;
    ArchiveTest::TearDown();
  }
  std::string textOf(TextId id) { return language->getText(id); }

  OxaInput* input = nullptr;
  std::unique_ptr<GameState> state;
  std::unique_ptr<Language> language;
};

}  // namespace

TEST(PlanetTable, HyperspaceMusicAndStarfield) {
  struct Row {
    bool hyperspace;
    MusicTrack music;
    StarfieldStyle starfield;
  } rows[PlanetData::PLANET_COUNT] = {{true, 1, 0}, {false, 2, 0}, {true, 3, 0}, {true, 6, 0},
                                      {true, 1, 0}, {false, 2, 0}, {true, 3, 2}, {true, 6, 1},
                                      {true, 1, 0}, {true, 2, 3},  {true, 3, 0}, {false, 7, 0}};
  for (int planet = 0; planet < PlanetData::PLANET_COUNT; ++planet) {
    SCOPED_TRACE(planet);
    EXPECT_EQ(PlanetData::enterHyperspace(planet), rows[planet].hyperspace);
    EXPECT_EQ(PlanetData::getPlanetMusic(planet), rows[planet].music);
    EXPECT_EQ(PlanetData::getStarfieldStyle(planet), rows[planet].starfield);
  }
  // Twelve is one past the last row, index 11, yet this look-up still answers 0; the other two die
  // there.
  EXPECT_EQ(PlanetData::getStarfieldStyle(12), 0);
  EXPECT_EQ(PlanetData::musicEnum2SoundStream(MUSIC_NONE), nullptr);  // no look-up at all
  const char* names[MUSIC_TRACK_COUNT] = {nullptr,         "musicGame1",     "musicGame2", "musicGame3",
                                          "musicBossFight", "musicEggCannon", "musicWin",   "musicTheme"};
  for (MusicTrack t = 0; t < MUSIC_TRACK_COUNT; ++t) {
    if (!names[t]) EXPECT_EQ(PlanetData::musicName(t), nullptr);
    else EXPECT_STREQ(PlanetData::musicName(t), names[t]);
  }
}

TEST(PlanetTableDeathTest, OutsideThePlanetsIsTheProgramsFault) {
  EXPECT_DEATH(PlanetData::enterHyperspace(12), "planet<12");
  EXPECT_DEATH(PlanetData::getPlanetMusic(12), "Should not be here");
  EXPECT_DEATH(PlanetData::getStarfieldStyle(13), "Should not be here");
  EXPECT_DEATH(PlanetData::musicEnum2SoundStream(8), "Should not be here.");
}

TEST_F(PlanetTexts, TipsWithTheirFillIns) {
  state->settings.mouseButtons[2] = 1;
  // DIK_ESCAPE is 1, so this is code 57, the space bar.
  state->settings.keys[6][0] = DIK_ESCAPE + 56;  // any key: its name comes from the input table
  const std::string key = input->keyNames[DIK_ESCAPE + 56];
  // An empty name would be found at any position, and the search for the key below would prove
  // nothing.
  ASSERT_FALSE(key.empty());
  const std::string missiles = PlanetData::getPlanetTip(1);
  const size_t click = missiles.find("Right-click");
  ASSERT_NE(click, std::string::npos) << missiles;
  EXPECT_NE(missiles.find(key, click), std::string::npos) << missiles;  // the key comes second
  EXPECT_EQ(missiles.find("%s"), std::string::npos);
  const std::string pause = PlanetData::getPlanetTip(8);
  EXPECT_NE(pause.find(input->keyNames[DIK_ESCAPE]), std::string::npos) << pause;
  EXPECT_EQ(pause.find("%s"), std::string::npos);
  // The others as stored; none past planet 9.
  EXPECT_EQ(PlanetData::getPlanetTip(0), textOf(tid::TIPAUTOFIRE));
  EXPECT_EQ(PlanetData::getPlanetTip(7), textOf(tid::TIPWEAKNESS));
  EXPECT_EQ(PlanetData::getPlanetTip(9), textOf(tid::TIPRESISTMISSILES));
  for (int planet : {-1, 10, 11, 12}) EXPECT_EQ(PlanetData::getPlanetTip(planet), "") << planet;
  // Read at each call: another language gives another text.
  language->setCurrentLanguage(1);
  EXPECT_EQ(PlanetData::getPlanetTip(0), textOf(tid::TIPAUTOFIRE));
  // The line above would also pass if both sides had stayed in English; the stored text of
  // language 0 shows that the switch took effect.
  EXPECT_NE(PlanetData::getPlanetTip(0), std::string(language->texts[0][tid::TIPAUTOFIRE]));
}

// Which hints a lost game gets, and how many draws each takes from the local generator.
TEST_F(PlanetTexts, LostGameHints) {
  struct Case {
    int planet, wave;
    std::vector<TextId> choices;  // empty: the empty text
    int draws;
  } cases[] = {
      {1, 9, {tid::TIPCRAB1, tid::TIPCRAB2}, 1},
      {4, 9, {tid::TIPCRAB1, tid::TIPCRAB2}, 1},
      {8, 9, {tid::TIPCRAB1, tid::TIPCRAB2}, 1},
      {1, 8, {}, 0},
      {7, 0, {tid::TIPSUPERNOVA1, tid::TIPSUPERNOVA2, tid::TIPSUPERNOVA3}, 1},
      {7, 8, {}, 0},
      {7, 9, {tid::TIPAPPLECORE}, 0},
      {9, 9, {tid::TIPCHEF1, tid::TIPCHEF2}, 1},
      {0, 9, {}, 0},
      {10, 9, {}, 0},
      {3, 9, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.planet << "/" << c.wave);
    seedGameRandom(77);
    uint32_t expectedState = 77;
    // One step of the generator, wrapping at 32 bits: from 77 a single draw gives 77 * 214013 +
    // 2531011 = 19010012. Without draws the state must stay 77.
    for (int i = 0; i < c.draws; ++i) expectedState = expectedState * 214013u + 2531011u;
    const std::string hint = PlanetData::pickPlanetText(c.planet, c.wave);
    EXPECT_EQ(gameRandomState, expectedState);
    if (c.choices.empty()) {
      EXPECT_EQ(hint, "");
      // Leaving here also keeps the modulo below from dividing by a list size of zero.
      continue;
    }
    // The same seed replays the draw that picked the hint, so its index is that draw modulo the
    // number of choices. With no draw, 0 picks the single entry, as in case 7/9.
    seedGameRandom(77);
    const uint32_t draw = c.draws ? gameRandom() : 0;
    EXPECT_EQ(hint, textOf(c.choices[draw % c.choices.size()]));
  }
}
