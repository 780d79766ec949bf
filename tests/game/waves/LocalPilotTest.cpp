// The first two chapters flown by the scripted pilot in a game on one machine, each over two
// starts of the program with one profile. The first chapter: the first session plays the first
// waves and is quit, leaving the wave savegame; the second continues from it to the boss's
// end, "System Clear!", the planet savegame and the next chapter's title. The second chapter
// starts from the planet savegame and flies up to the first wave this build does not have,
// which ends the game as lost; a later start continues from the planet savegame and ends there
// too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalPilotGame.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/TextUtils.h"
#include "engine/net/SnapshotPacket.h"
#include "game/campaign/WaveTable.h"
#include "game/campaign/TestWave.h"
#include "game/hud/GameHud.h"
#include "game/session/ShipWeapon.h"
#include "platform/input/DirectInputKeys.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

using wavetest::DataFiles;
using wavetest::LocalPilotGame;

namespace {

// Long enough for the pilot with a machine gun of level 0 against the first boss.
constexpr double WAVE_SECONDS = 900.0;
// The crab outlasts that pilot however long it flies (its fight is played to the end in the
// crab's own tests); a helped pilot ends it with F8 after this.
constexpr double CRAB_SECONDS = 240.0;

// What the game stood at when it saved, read from the live game in the frame of the save.
struct Saved {
  int32_t wave = -1, cheatCount = -1;
  int32_t score = -1, lives = -1, missiles = -1;
  int32_t weaponType = -1, weaponLevel = -1;
  std::vector<uint8_t> bytes;  // the savegame's block as the game writes it now
};

Saved liveSave(LocalPilotGame& g, int32_t type) {
  Saved s;
  s.wave = g.gc->wave, s.cheatCount = g.gc->cheatCount;
  PlayerInfo* p = g.player();
  s.score = p->score, s.lives = p->lives, s.missiles = p->missiles;
  if (PlayerObject* ship = g.ship(); ship && ship->weapon())
    s.weaponType = ship->weapon()->type, s.weaponLevel = ship->weapon()->powerLevel;
  g.h.asServer([&] {
    SnapshotPacket packet;
    g.gc->restoreFromSavegame(type, packet);
    p->restoreFromSavegame(type, &packet);
    s.bytes.assign(packet.data(), packet.data() + packet.size());
  });
  return s;
}

// The stored savegame's block, or nothing when the profile has none that checks.
std::optional<std::vector<uint8_t>> storedSave(ProfileData& profile, int32_t type) {
  const std::unique_ptr<Packet> loaded(profile.loadSavegamePacket(type));
  if (!loaded) return std::nullopt;
  return std::vector<uint8_t>(loaded->data(), loaded->data() + loaded->size());
}

int symbols(OxaBase* group) {
  int n = 0;
  for (ChildIterator it(group); !it.bEnd; it.advance()) ++n;
  return n;
}
int symbolsOf(TextId id) { return int(std::strlen(oxa->pLanguage->getText(id))); }

// Frames until won says the wave is over; a helped pilot that has not won it in its time ends
// it with F8, and the wave is noted.
template <class Won>
bool winWave(LocalPilotGame& g, Won won, double seconds = WAVE_SECONDS) {
  if (g.flyUntil(won, seconds)) return true;
  if (!g.bHelped || g.gc->state != 7) return false;
  g.wavesEnded.push_back(g.gc->wave);
  g.pendingKey = DIK_F8;
  return g.flyUntil(won, 10.0);
}

// Waves from the one now in play to the last one given, each to its save: the wave number
// moves on, the console says so, and the stored wave savegame is what the game writes in the
// frame of the save. Returns the last save.
Saved flyWavesAndSave(LocalPilotGame& g, int32_t last) {
  Saved s;
  for (int32_t wave = g.gc->wave; wave <= last; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    const double started = g.gc->time;
    EXPECT_TRUE(g.flyUntil([&] { return g.gc->state == 7 || g.gc->state >= 13; }, 60.0));
    if (!winWave(g, [&] { return g.gc->state == 9 || g.gc->state >= 13; })) {
      ADD_FAILURE() << "not won: state " << g.gc->state << ", " << g.gc->primaryEnemies << " enemies";
      return s;
    }
    if (g.gc->state != 9) {
      ADD_FAILURE() << "the game was lost: state " << g.gc->state << ", lives " << g.player()->lives;
      return s;
    }
    std::printf("wave %d won after %.1f s, lives %d, score %d\n", wave, g.gc->time - started, g.player()->lives,
                g.player()->score);
    EXPECT_EQ(g.gc->wave, wave + 1);
    s = liveSave(g, SAVEGAME_WAVE);
    EXPECT_EQ(g.h.env.countInLog("> S       GameController::local_onStateChange |   Saving progress: WAVE (" +
                                 std::to_string(wave + 1) + ")\r\n"),
              1);
    EXPECT_EQ(storedSave(g.profile(), SAVEGAME_WAVE), s.bytes) << "the stored savegame reads back as written";
  }
  return s;
}

// The start of a continued game: the savegame found, its numbers and the player's taken, the
// chapter title without the planet's intro.
void expectContinued(LocalPilotGame& g, int32_t type, const Saved& saved) {
  EXPECT_EQ(g.startState, 0) << "the restore holds the controller in state 0";
  EXPECT_EQ(g.h.env.countInLog("Found savegame type " + std::to_string(type) + ". "), 1);
  EXPECT_EQ(g.h.env.countInLog("Found savegame type"), 1);
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 4; }, 5.0));
  EXPECT_EQ(g.states, (std::vector<int32_t>{4})) << "no planet intro";
  for (GameController* gc : {g.gc, g.clientGc()}) {
    EXPECT_TRUE(gc->bRestoredFromSavegame);
    EXPECT_EQ(gc->wave, saved.wave);
    EXPECT_EQ(gc->planet, saved.wave / 10);
    EXPECT_EQ(gc->cheatCount, saved.cheatCount);
  }
  PlayerInfo* p = g.player();
  EXPECT_EQ(p->hostUID, g.h.clients[0]->hostUID) << "the player's client claimed the saved record";
  PlayerInfo* view = g.h.on(*g.h.clients[0], p);
  for (PlayerInfo* copy : {p, view}) {
    // A planet savegame keeps the missiles and the ship; score and lives start afresh.
    EXPECT_EQ(copy->score, type == SAVEGAME_WAVE ? saved.score : 0);
    if (type == SAVEGAME_WAVE) {
      EXPECT_EQ(copy->lives, saved.lives);
    }
    EXPECT_EQ(copy->missiles, saved.missiles);
  }
  ASSERT_NE(g.ship(), nullptr);
  for (PlayerObject* copy : {g.ship(), g.h.on(*g.h.clients[0], g.ship())}) {
    ASSERT_NE(copy->weapon(), nullptr);
    EXPECT_EQ(copy->weapon()->type, saved.weaponType);
    EXPECT_EQ(copy->weapon()->powerLevel, saved.weaponLevel);
  }
  // Hands off while the chapter title shows: the shots of the first seconds (an ion bolt is
  // the slowest) leave the field.
  g.h.run(3.5);
  EXPECT_EQ(g.h.divergence(), "");
}

// The end of a lost game: "Game Over!" on the player's screen, the wave savegame given up and
// the planet's kept, the session's last state.
void expectLostKeepingThePlanetSave(LocalPilotGame& g) {
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 14; }, 20.0)) << "state " << g.gc->state;
  g.flyUntil([] { return false; }, 0.05);
  EXPECT_EQ(symbols(g.clientGc()->hud->messenger(2)), symbolsOf(tid::GAMEOVER));
  EXPECT_NE(dynamic_cast<LosingTestWave*>(g.gc->getCurrentWave()), nullptr) << "the lost wave " << g.gc->wave;
  EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_WAVE]);
  EXPECT_TRUE(g.profile().savegameValid[SAVEGAME_PLANET]);
  // Hands off from "Game Over!" to the session's last state: the last shots leave the field.
  g.h.run(12.05);
  ASSERT_EQ(g.gc->state, 18);
  EXPECT_EQ(g.h.clients[0]->quitReason, NetRole::QUIT_GAMEOVER);
  g.clearLocalEffects();
  EXPECT_EQ(g.h.divergence(), "");
}

// The second chapter's title, from before it: "Chapter 2" and the planet's name on the
// player's screen.
void expectSecondChapterTitle(LocalPilotGame& g) {
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::CHAPTER_TITLE; }, 60.0))
      << "no chapter title: state " << g.gc->state;
  EXPECT_EQ(g.gc->wave, 10);
  EXPECT_EQ(g.gc->planet, 1);
  g.flyUntil([] { return false; }, 0.05);
  const std::string title = formatString(oxa->pLanguage->getText(tid::CHAPTERX), 2);
  EXPECT_EQ(title, "Chapter 2");
  EXPECT_EQ(symbols(g.clientGc()->hud->messenger(1)), int(title.size()));
  EXPECT_EQ(symbols(g.clientGc()->hud->messenger(2)), symbolsOf(tid::PLANETNAME1));
}

// The third chapter's first wave, which the second chapter's tests make to put the player out.
constexpr int32_t LOST_WAVE = 20;

// In the second chapter, from its title on: every wave of the chapter won (a helped pilot ends
// one not won in its time with F8), up to LOST_WAVE, where the game is lost. True once the game
// stands lost there. A game continued at a later planet
// starts there. The planet savegame written after the chapter's boss, if it is won, goes to
// nextPlanetSave.
bool flySecondChapterToTheLostWave(LocalPilotGame& g, Saved* nextPlanetSave = nullptr) {
  if (!g.flyUntil([&] { return g.gc->state == 4 || g.gc->state == 5; }, 60.0)) {
    ADD_FAILURE() << "no chapter title: state " << g.gc->state;
    return false;
  }
  EXPECT_EQ(g.gc->planet, g.gc->wave / 10);
  for (int32_t wave = g.gc->wave; wave < LOST_WAVE; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    g.flyUntil([&] { return g.gc->state == 7 || g.gc->state >= 13; }, 60.0);
    if (g.gc->state != 7) {
      ADD_FAILURE() << "the wave does not play: state " << g.gc->state;
      return false;
    }
    EXPECT_EQ(g.gc->wave, wave);
    // The planet's last wave is its boss: won, the system is cleared.
    const int32_t won = wave % 10 == 9 ? GameController::SYSTEM_CLEAR : GameController::BOOKKEEPING;
    const double started = g.gc->time;
    if (!winWave(g, [&] { return g.gc->state == won || g.gc->state >= 13; }, wave == 19 ? CRAB_SECONDS : WAVE_SECONDS) ||
        g.gc->state != won) {
      ADD_FAILURE() << "not won: state " << g.gc->state << ", " << g.gc->primaryEnemies << " enemies, lives "
                    << g.player()->lives;
      return false;
    }
    std::printf("wave %d won after %.1f s, lives %d, score %d\n", wave, g.gc->time - started, g.player()->lives,
                g.player()->score);
    if (won == GameController::SYSTEM_CLEAR && nextPlanetSave) {
      if (!g.flyUntil([&] { return g.gc->state == GameController::BOOKKEEPING; }, 5.0)) {
        ADD_FAILURE() << "no bookkeeping after the boss: state " << g.gc->state;
        return false;
      }
      *nextPlanetSave = liveSave(g, SAVEGAME_PLANET);
    }
  }
  // A first wave of the next planet comes after the trip and its story.
  if (!g.flyUntil([&] { return g.gc->state == 13; }, 240.0)) {
    ADD_FAILURE() << "not lost: state " << g.gc->state;
    return false;
  }
  EXPECT_EQ(g.gc->wave, LOST_WAVE);
  return true;
}

// Whether the wave record of this number holds a won wave.
bool recorded(ProfileData& profile, int number) { return GameController::profileRecord(profile, number).wavesFlown > 0; }

// The waves a helped pilot cheated in, the first of them (99 for none), noted in the test's
// result.
int32_t firstCheat(LocalPilotGame& g) {
  std::string taken, ended;
  for (int32_t w : g.livesTaken) taken += " " + std::to_string(w);
  for (int32_t w : g.wavesEnded) ended += " " + std::to_string(w);
  std::printf("lives taken with F5 in waves:%s; waves ended with F8:%s\n", taken.c_str(),
              ended.empty() ? " none" : ended.c_str());
  testing::Test::RecordProperty("LivesTakenWithF5", int(g.livesTaken.size()));
  testing::Test::RecordProperty("WavesEndedWithF8", ended);
  EXPECT_EQ(g.gc->cheatCount, int32_t(g.livesTaken.size() + g.wavesEnded.size()));
  return std::min(g.livesTaken.empty() ? 99 : g.livesTaken.front(), g.wavesEnded.empty() ? 99 : g.wavesEnded.front());
}

// A new game's files at the second chapter's first wave, as the savegames tool writes them:
// once wave 0 plays, the controller is told that the wave in play is the first chapter's last
// and that it is won; its own savegame code writes both savegames on the way to the trip, and
// the player quits. The wave savegame is left out, as after a lost game. What the planet
// savegame holds goes to saved.
DataFiles newGameAtTheSecondChapter(Saved& saved) {
  LocalPilotGame g;
  g.start();
  EXPECT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::PLAYING; }, 60.0));
  g.h.asServer([&] {
    GameController::setWave(g.gc, 9);
    OxaBase::netGotoState(g.gc, GameController::WAVE_WON, 0.0);
  });
  EXPECT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::BOOKKEEPING; }, 10.0));
  saved = liveSave(g, SAVEGAME_PLANET);
  EXPECT_TRUE(g.flyUntil([&] { return g.gc->state == GameController::HYPERSPACE; }, 10.0));
  DataFiles files = g.quit();
  std::erase_if(files, [](const auto& file) { return file.first.rfind("BVM.pro.W", 0) == 0; });
  return files;
}

}  // namespace

// The pilot flies the first waves without help. From the eggshells of wave 3 on it runs out of
// lives (it keeps under the enemies and dodges their eggs, but not the shells and chickens
// that dive into it), so the second start takes a life with F5 whenever two are left, and
// would end with F8 a wave not won in its time (the test names such waves): from then on the
// game's records stay out of the profile, and the planet savegame carries the cheats on.
TEST(LocalPilot, FirstChapterSavedAndContinuedOverTwoStarts) {
  constexpr int32_t FIRST_RUN_LAST_WAVE = 2;
  DataFiles files;
  Saved waveSave;
  {
    SCOPED_TRACE("first start");
    LocalPilotGame g;
    g.start();
    EXPECT_EQ(g.h.env.countInLog("Found savegame"), 0);
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 2; }, 1.0)) << "a new game begins with the planet's intro";
    waveSave = flyWavesAndSave(g, FIRST_RUN_LAST_WAVE);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(waveSave.wave, FIRST_RUN_LAST_WAVE + 1);
    EXPECT_EQ(waveSave.cheatCount, 0);
    EXPECT_GT(waveSave.score, 0);
    EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_PLANET]);
    // Each won wave's record, under its number (wave + 1 at difficulty 0).
    for (int n = 1; n <= FIRST_RUN_LAST_WAVE + 1; ++n) EXPECT_TRUE(recorded(g.profile(), n)) << "record " << n;
    // Quit a while into the next wave: what is scored after the save is not kept, and
    // neither is a life or a weapon level lost after it given back.
    ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 7 && g.gc->timeInState > 5.0; }, 20.0));
    EXPECT_GT(g.player()->score, waveSave.score);
    waveSave.lives = std::min(waveSave.lives, g.player()->lives);
    waveSave.weaponLevel = std::min(waveSave.weaponLevel, g.ship()->weapon()->powerLevel);
    files = g.quit();
    EXPECT_EQ(g.h.env.countInLog("Finalizing game."), 0) << "a quit game is not finalized";
  }
  SCOPED_TRACE("second start");
  LocalPilotGame g(&files);
  ASSERT_TRUE(g.profile().savegameValid[SAVEGAME_WAVE]) << "the profile file keeps the savegame";
  EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_PLANET]);
  g.start();
  expectContinued(g, SAVEGAME_WAVE, waveSave);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(g.gc->gameStats.wavesFlown, FIRST_RUN_LAST_WAVE + 1) << "the game's record goes on";
  g.bHelped = true;
  flyWavesAndSave(g, 8);
  ASSERT_FALSE(HasFailure());
  // The boss: won, the planet cleared, both savegames.
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 7; }, 20.0));
  const double bossStarted = g.gc->time;
  ASSERT_TRUE(winWave(g, [&] { return g.gc->state == 10 || g.gc->state >= 13; }))
      << "the boss wave still in state " << g.gc->state;
  ASSERT_EQ(g.gc->state, 10) << "lives " << g.player()->lives;
  std::printf("the boss won after %.1f s, weapon %d of level %d\n", g.gc->time - bossStarted,
              g.ship()->weapon()->type, g.ship()->weapon()->powerLevel);
  g.flyUntil([] { return false; }, 0.05);
  EXPECT_EQ(symbols(g.clientGc()->hud->messenger(2)), symbolsOf(tid::WAVESYSTEMCLEAR));
  EXPECT_EQ(symbols(g.clientGc()->hud->messenger(3)), symbolsOf(tid::WAVESYSTEMCLEARB));
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 9; }, 5.0));
  const Saved planetSave = liveSave(g, SAVEGAME_PLANET);
  EXPECT_EQ(planetSave.wave, 10);
  EXPECT_EQ(storedSave(g.profile(), SAVEGAME_PLANET), planetSave.bytes) << "the stored savegame reads back as written";
  EXPECT_EQ(storedSave(g.profile(), SAVEGAME_WAVE), liveSave(g, SAVEGAME_WAVE).bytes);
  EXPECT_EQ(g.h.env.countInLog("> S       GameController::local_onStateChange |   Saving progress: PLANET (1)\r\n"), 1);
  // The trip, hands off: the peers hold the same objects.
  ASSERT_TRUE(g.flyUntil([&] { return g.gc->state == 11; }, 5.0));
  g.h.run(5.0);
  g.clearLocalEffects();
  EXPECT_EQ(g.h.divergence(), "");
  expectSecondChapterTitle(g);

  ASSERT_FALSE(g.livesTaken.empty() && g.wavesEnded.empty()) << "the pilot was helped";
  const int32_t firstCheatedWave = firstCheat(g);
  EXPECT_EQ(planetSave.cheatCount, g.gc->cheatCount) << "the planet savegame carries the cheats on";
  // Waves won before the first cheat have their records, none after.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(recorded(g.profile(), n), n <= firstCheatedWave) << "record " << n;
  g.quit();
}

// The second chapter, from the planet savegame a new game writes at its first wave, flown by
// the helped pilot through its boss to the third chapter's first wave, which is made to put the
// player out, and where the game is lost: the lost game's record stays out of the career,
// the high score is made and marked; a later start continues from the planet savegame written
// after the chapter's boss and is lost at the same wave. (The third chapter is its own test's.)
TEST(LocalPilot, SecondChapterFromItsPlanetSavegameOverTwoStarts) {
  const LostAtWave nextChapter(LOST_WAVE);
  Saved planetSave, nextPlanetSave;
  DataFiles files = newGameAtTheSecondChapter(planetSave);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(planetSave.wave, 10);
  EXPECT_EQ(planetSave.cheatCount, 0);
  const int32_t lastNumber = LOST_WAVE + 1;
  int32_t firstCheatedWave = -1;
  {
    SCOPED_TRACE("the start at the second chapter");
    LocalPilotGame g(&files);
    g.start();
    expectContinued(g, SAVEGAME_PLANET, planetSave);
    ASSERT_FALSE(HasFailure());
    g.bHelped = true;
    ASSERT_TRUE(flySecondChapterToTheLostWave(g, &nextPlanetSave));
    expectLostKeepingThePlanetSave(g);
    firstCheatedWave = firstCheat(g);
    // Waves won before the first cheat have their records, none after; the lost game's record
    // stays out of the career; the high score is made, marked if the pilot was helped.
    for (int n = 11; n <= lastNumber; ++n) EXPECT_EQ(recorded(g.profile(), n), n <= firstCheatedWave) << "record " << n;
    EXPECT_EQ(g.profile().career.missionsFlown, 0);
    const int32_t place = g.h.state->profiles.highScoreIndex;
    ASSERT_GE(place, 0);
    EXPECT_EQ(g.h.state->settings.highScores[place].bCheated != 0, g.gc->cheatCount > 0);
    EXPECT_EQ(g.h.state->settings.highScores[place].wave, lastNumber);
    files = g.end();
  }
  SCOPED_TRACE("the start after the lost game");
  LocalPilotGame g(&files);
  EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_WAVE]) << "the lost game gave it up";
  g.start();
  // The kept planet savegame is the last one written.
  expectContinued(g, SAVEGAME_PLANET, nextPlanetSave);
  EXPECT_EQ(g.gc->cheatCount, nextPlanetSave.cheatCount) << "the continued game remembers the cheats";
  g.bHelped = true;
  ASSERT_TRUE(flySecondChapterToTheLostWave(g));
  expectLostKeepingThePlanetSave(g);
  for (int n = 11; n <= lastNumber; ++n) EXPECT_EQ(recorded(g.profile(), n), n <= firstCheatedWave) << "record " << n;
  EXPECT_EQ(g.profile().career.missionsFlown, 0);
}
