// What a game leaves behind: the profile's wave and career records, the medals, the high
// score, the savegame flags and files; a network game leaves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ControllerWalk.h"
#include "LaterStartedRoot.h"
#include "game/campaign/TestWave.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RefusedFile.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "game/app/ProfileData.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/pickups/Collectible.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "platform/input/DirectInputKeys.h"

using controllertest::Walk;
using gametest::SessionHarness;

namespace {

bool isEmpty(const ProfileRecord& r) {
  const ProfileRecord zero;
  return std::memcmp(&r, &zero, sizeof r) == 0;
}
// The counts of play; the spare counters and times after them take the weapons' samples of
// use, which the ships write while they fly.
bool holdsNoPlay(const ProfileRecord& r) {
  const ProfileRecord zero;
  return std::memcmp(&r, &zero, offsetof(ProfileRecord, spareCounters)) == 0;
}

std::set<int> medalsOf(const ProfileData& p) {
  std::set<int> out;
  for (int i = 0; i < MEDAL_COUNT; ++i) {
    EXPECT_LE(p.medals[i], 1) << "medal " << i;
    if (p.medals[i] > 0) out.insert(i);
  }
  return out;
}

// The controller's block of a stored savegame, read into a controller of its own.
std::unique_ptr<GameController> savedBlock(ProfileData& p, int32_t type) {
  std::unique_ptr<Packet> packet(p.loadSavegamePacket(type));
  if (!packet) return nullptr;
  auto gc = std::make_unique<GameController>();
  if (!gc->restoreFromSavegame(type, *packet)) return nullptr;
  return gc;
}

}  // namespace

// Which medals a set of records earns: ratios over more than nine things, compared in double
// (9 of 10 is exactly 0.9), the planet's medals only when it is cleared, the game's only when
// it is won with more than 118 waves flown.
TEST(CareerMedals, EarnedByTheirRecords) {
  struct Case {
    const char* name;
    void (*setUp)(ProfileRecord& w, ProfileRecord& p, ProfileRecord& g);
    bool planetCleared, gameWon;
    int32_t difficulty;
    std::set<int> medals;
  };
  const Case cases[] = {
      {"nine coins of nine", [](auto& w, auto&, auto&) { w.coinsSpawned = w.coinsCollected = 9; }, false, false, 0, {}},
      {"nine coins of ten", [](auto& w, auto&, auto&) { w.coinsSpawned = 10, w.coinsCollected = 9; }, false, false, 0, {1}},
      {"eight coins of ten", [](auto& w, auto&, auto&) { w.coinsSpawned = 10, w.coinsCollected = 8; }, false, false, 0, {}},
      {"shots and food", [](auto& w, auto&, auto&) { w.shotsFired = 20, w.shotsImpacted = 18, w.foodSpawned = 30, w.foodCollected = 27; },
       false, false, 0, {2, 3}},
      {"a chain of 29", [](auto& w, auto&, auto&) { w.largestMultikill = 29; }, false, false, 0, {}},
      {"a chain of 30", [](auto& w, auto&, auto&) { w.largestMultikill = 30; }, false, false, 0, {0}},
      {"a planet flown clean", [](auto&, auto&, auto&) {}, true, false, 0, {5, 6, 7}},
      {"the same planet not cleared", [](auto&, auto&, auto&) {}, false, false, 0, {}},
      {"power-ups seen, none taken", [](auto&, auto& p, auto&) { p.powerupsSpawned = 1; }, true, false, 0, {5, 6, 7, 8}},
      {"a power-up taken", [](auto&, auto& p, auto&) { p.powerupsSpawned = 3, p.powerupsCollected = 1; }, true, false, 0,
       {5, 6, 7}},
      {"a life, a missile, a satellite shot", [](auto&, auto& p, auto&) { p.livesLost = p.missilesUsed = p.satelliteShotsFired = 1; },
       true, false, 0, {}},
      {"nine kills of ten", [](auto&, auto& p, auto&) { p.enemiesSpawned = 10, p.enemiesKilled = 9; }, true, false, 0, {4, 5, 6, 7}},
      {"the whole game won clean", [](auto&, auto&, auto& g) { g.wavesFlown = 119; }, true, true, 1, {5, 6, 7, 9, 10, 11, 13}},
      {"won from a savegame", [](auto&, auto&, auto& g) { g.wavesFlown = 118, g.livesLost = 4; }, true, true, 2, {5, 6, 7, 14}},
      {"a clean game not won", [](auto&, auto&, auto& g) { g.wavesFlown = 119; }, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    ProfileRecord w, p, g;
    c.setUp(w, p, g);
    bool earned[GameController::MEDAL_KINDS];
    const int count = GameController::earnedMedals(w, p, g, c.difficulty, c.planetCleared, c.gameWon, earned);
    std::set<int> got;
    for (int i = 0; i < GameController::MEDAL_KINDS; ++i)
      if (earned[i]) got.insert(i);
    EXPECT_EQ(got, c.medals) << c.name;
    EXPECT_EQ(count, int(c.medals.size())) << c.name;
  }
}

// Record 0 is the career, then 121 a difficulty: the n-th wave's record is n past its start.
TEST(CareerRecords, NumbersNameTheProfilesRecords) {
  auto p = std::make_unique<ProfileData>();
  const struct {
    int number;
    const ProfileRecord* record;
  } cases[] = {{0, &p->career},
               {1, &p->waveRecords[0][0]},
               {10, &p->waveRecords[0][9]},
               {121, &p->waveRecords[0][120]},
               {122, &p->waveRecords[1][0]},
               {159, &p->waveRecords[1][37]},
               {363, &p->waveRecords[2][120]}};
  for (auto c : cases) EXPECT_EQ(&GameController::profileRecord(*p, c.number), c.record) << c.number;
  EXPECT_DEATH(GameController::profileRecord(*p, 364), "Unknown profile record.");
  EXPECT_DEATH(GameController::profileRecord(*p, -1), "Unknown profile record.");
}

namespace {

enum Ending { WIN_WAVE, LOSE, WIN_GAME };

// A game of one player from the wave given to its ending, with the profile "Ann" of the
// difficulty, both savegame flags set beforehand and the player at 55000 points.
struct EndedGame {
  EndedGame(bool bLocal, int32_t startWave, int32_t difficulty, Ending ending, bool bCheat) : w(bLocal) {
    if (ending == WIN_GAME) lastWave.emplace(startWave);
    ProfileManager& profiles = w.h.state->profiles;
    profiles.addProfile("Ann");
    profile().savegameValid[0] = profile().savegameValid[1] = true;
    w.h.state->settings.bAllowCheats = bCheat;
    EXPECT_TRUE(w.runTo(3));
    for (GameController* gc : {w.gc, w.clientGc()}) gc->difficulty = difficulty;
    w.h.asServer([&] {
      GameController::setWave(w.gc, startWave);
      PlayerInfo::addScore(w.player(), 55000);
    });
    EXPECT_TRUE(w.runTo(5));
    if (bCheat) w.h.press(DIK_F5);
    EXPECT_TRUE(w.runTo(7));
    if (ending == LOSE) {
      w.h.asServer([&] { PlayerInfo::setLives(w.player(), 0); });
      EXPECT_TRUE(w.runTo(14));
    } else if (ending == WIN_GAME) {
      EXPECT_TRUE(w.runTo(15));
    } else {
      // A scripted wave (the boss of wave 9) is won as the controller wins any wave, without
      // flying it through.
      w.h.asServer([&] { OxaBase::netGotoState(w.gc, 8, 0.0); });
      EXPECT_TRUE(w.runTo(9));
      w.h.frames(2);
    }
  }
  ProfileData& profile() { return w.h.state->profiles.current(); }

  // The game is won without flying the last wave through: that wave has no enemies.
  std::optional<EmptyWaveAt> lastWave;
  Walk w;
};

}  // namespace

// The game's endings and what each adds to the profile: a won wave its record under its number
// (difficulty x 121 + wave + 1) and, at a planet's end, both savegames; a lost game its partial
// wave, its game record into the career, one mission flown, the high score, and only the wave
// savegame given up; a won game a record of the mission counts alone and no savegame. A cheat
// keeps everything out but the high score, which it marks; a network game leaves nothing.
TEST(GameEnd, EachEndingLeavesItsRecords) {
  const struct Case {
    const char* name;
    bool bLocal;
    int32_t wave, difficulty;
    Ending ending;
    bool bCheat;
    int record;                   // the wave record written, or -1 for none
    int32_t flown, completed, wavesFlown;  // that record's counts
    bool careerTouched;
    bool waveSave, planetSave;    // the flags afterwards
    int files;                    // savegame files written
    int32_t highScore;            // the place, -1 for none
    std::set<int> medals;
  } cases[] = {
      {"boss of planet 0 won", true, 9, 0, WIN_WAVE, false, 10, 0, 0, 1, false, true, true, 2, -1, {5, 6, 7}},
      {"lost on wave 37", true, 37, 1, LOSE, false, 159, 1, 0, 0, true, false, true, 0, 5, {}},
      {"the last wave won", true, 119, 2, WIN_GAME, false, 363, 1, 1, 0, true, false, false, 0, 0, {5, 6, 7, 14}},
      {"lost on wave 37 after F5", true, 37, 1, LOSE, true, -1, 0, 0, 0, false, false, true, 0, 5, {}},
      {"a network game's boss won", false, 9, 0, WIN_WAVE, false, -1, 0, 0, 0, false, true, true, 0, -1, {}},
      {"a network game lost", false, 37, 1, LOSE, false, -1, 0, 0, 0, false, true, true, 0, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndedGame g(c.bLocal, c.wave, c.difficulty, c.ending, c.bCheat);
    ProfileData& p = g.profile();
    for (int n = 1; n <= 363; ++n) {
      const ProfileRecord& r = GameController::profileRecord(p, n);
      if (n != c.record) {
        EXPECT_TRUE(holdsNoPlay(r) || (c.ending == WIN_GAME && n == c.record - 1)) << "record " << n;
        continue;
      }
      EXPECT_EQ(r.missionsFlown, c.flown);
      EXPECT_EQ(r.missionsCompleted, c.completed);
      EXPECT_EQ(r.wavesFlown, c.wavesFlown);
    }
    if (c.ending == WIN_GAME) {
      EXPECT_EQ(GameController::profileRecord(p, c.record - 1).wavesFlown, 1) << "wave 119's";
    }
    EXPECT_EQ(!holdsNoPlay(p.career), c.careerTouched);
    if (c.careerTouched) {
      EXPECT_EQ(p.career.missionsFlown, 1);
    }
    EXPECT_EQ(p.savegameValid[0], c.waveSave);
    EXPECT_EQ(p.savegameValid[1], c.planetSave);
    EXPECT_EQ(medalsOf(p), c.medals);
    int files = 0;
    for (int32_t type : {SAVEGAME_WAVE, SAVEGAME_PLANET}) files += std::filesystem::exists(p.getSavegameFile(type)) ? 1 : 0;
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(g.w.h.state->profiles.highScoreIndex, c.highScore);
    if (c.highScore >= 0) {
      const HighScoreEntry& e = g.w.h.state->settings.highScores[c.highScore];
      EXPECT_STREQ(e.name, "Ann");
      EXPECT_EQ(e.score, g.w.player()->score);
      EXPECT_EQ(e.wave, c.ending == WIN_GAME ? 121 : c.wave + 1);
      EXPECT_EQ(e.difficulty, c.difficulty);
      EXPECT_EQ(e.bCheated != 0, c.bCheat);
    }
    EXPECT_EQ(g.w.h.env.countInLog("GameController::finalizeGame |   Finalizing game."), c.ending == WIN_WAVE ? 0 : 2);
    EXPECT_EQ(g.w.divergences, std::vector<std::string>{});
    EXPECT_EQ(g.w.h.divergence(), "");
  }
}

// Winning wave 9 writes the wave savegame for wave 10 and the planet savegame for planet 1,
// and says so on the server's console only; either reads back as the game stood.
TEST(GameEnd, ClearedPlanetWritesBothSavegames) {
  EndedGame g(true, 9, 1, WIN_WAVE, false);
  ProfileData& p = g.profile();
  const auto waveSave = savedBlock(p, SAVEGAME_WAVE), planetSave = savedBlock(p, SAVEGAME_PLANET);
  ASSERT_NE(waveSave, nullptr);
  ASSERT_NE(planetSave, nullptr);
  for (const GameController* saved : {waveSave.get(), planetSave.get()}) {
    EXPECT_EQ(saved->wave, 10);
    EXPECT_EQ(saved->planet, 1);
    EXPECT_EQ(saved->waveInPlanet, 0);
    EXPECT_EQ(saved->difficulty, 1);
    EXPECT_FLOAT_EQ(saved->campaignProgress, 10.0f / 119.0f);
    EXPECT_FLOAT_EQ(saved->planetProgress, 1.0f / 11.0f);
  }
  EXPECT_EQ(waveSave->gameStats.wavesFlown, 1) << "the wave savegame carries the game's record";
  EXPECT_TRUE(isEmpty(planetSave->gameStats)) << "a planet savegame starts its records afresh";
  EXPECT_EQ(GameController::profileRecord(p, 121 + 10).wavesFlown, 1);
  const std::string prefix = "GameController::local_onStateChange |   Saving progress: ";
  EXPECT_EQ(g.w.h.env.countInLog("> S       " + prefix + "WAVE (10)\r\n"), 1);
  EXPECT_EQ(g.w.h.env.countInLog("> S       " + prefix + "PLANET (1)\r\n"), 1);
  EXPECT_EQ(g.w.h.env.countInLog("Saving progress"), 2) << "never on the client";
  EXPECT_EQ(g.w.h.divergence(), "");
}

// The savegame block, written and read back: the same numbers and, in a wave savegame, the
// same records; a planet savegame carries no records. The player's part likewise.
TEST(Savegame, BlocksReadBackAsWritten) {
  SessionHarness h;
  for (int32_t type : {SAVEGAME_WAVE, SAVEGAME_PLANET}) {
    SCOPED_TRACE(type);
    GameController out;
    out.wave = 57, out.planet = 5, out.waveInPlanet = 7, out.difficulty = 2, out.cheatCount = 3;
    out.campaignProgress = 57.0f / 119.0f, out.planetProgress = 5.0f / 11.0f;
    out.planetStats.coinsCollected = 12, out.planetStats.time = 81.5;
    out.gameStats.score = 999999999, out.gameStats.spareTimes[1] = 2.25;
    auto record = std::make_unique<PlayerInfo>();
    record->score = 4321, record->lives = 3, record->food = 17, record->missiles = 2;
    record->nextExtraLifeScore = 6000000, record->extraLifeStep = 3000000;
    SnapshotPacket packet;
    ASSERT_TRUE(out.restoreFromSavegame(type, packet));
    ASSERT_TRUE(record->restoreFromSavegame(type, &packet));
    h.state->profiles.current().savedLives = 9;
    packet.rewindToRead();

    GameController in;
    auto again = std::make_unique<PlayerInfo>();
    ASSERT_TRUE(in.restoreFromSavegame(type, packet));
    ASSERT_TRUE(again->restoreFromSavegame(type, &packet));
    EXPECT_EQ(packet.remaining(), 0);
    EXPECT_EQ(in.wave, 57);
    EXPECT_EQ(in.planet, 5);
    EXPECT_EQ(in.waveInPlanet, 7);
    EXPECT_EQ(in.difficulty, 2);
    EXPECT_EQ(in.cheatCount, 3);
    EXPECT_EQ(in.campaignProgress, out.campaignProgress);
    EXPECT_EQ(in.planetProgress, out.planetProgress);
    const bool bWave = type == SAVEGAME_WAVE;
    EXPECT_EQ(std::memcmp(&in.planetStats, &out.planetStats, sizeof(ProfileRecord)) == 0, bWave);
    EXPECT_EQ(std::memcmp(&in.gameStats, &out.gameStats, sizeof(ProfileRecord)) == 0, bWave);
    if (!bWave) {
      EXPECT_TRUE(isEmpty(in.planetStats) && isEmpty(in.gameStats));
    }
    EXPECT_EQ(again->missiles, 2);
    EXPECT_EQ(again->score, bWave ? 4321 : 0);
    EXPECT_EQ(again->lives, bWave ? 3 : 5);
    EXPECT_EQ(again->food, bWave ? 17 : 0);
    EXPECT_EQ(again->nextExtraLifeScore, bWave ? 6000000 : 0);
    EXPECT_EQ(again->extraLifeStep, bWave ? 3000000 : 0);
  }
}

using recordstest::LaterStartedRoot;
using recordstest::makeLaterStartedRoot;

namespace {

// What a saved game was: the controller's numbers and the player's.
struct SavedGame {
  int32_t wave = 37, difficulty = 1, cheatCount = 1;
  int32_t score = 4321, lives = 3, missiles = 2;
  int32_t food = 0, nextExtraLife = 3000000, extraLifeStep = 3000000;  // a new record's at difficulty 1
  float campaignProgress = 37.0f / 119.0f;
  int32_t coinsCollected = 6;  // in the planet's record
  int32_t weaponType = 7, weaponLevel = 2;  // the ship's
  int extraBytes = 0;          // appended after the player's part
  int cutBytes = 0;            // taken off the end
};

// A local game of the profile "Ann" whose savegames the cases write before it starts.
struct ContinuedGame {
  ContinuedGame() : h(makeLaterStartedRoot) {
    h.state->profiles.addProfile("Ann");
    profile().savedLives = 9;
    profile().savedWeaponLevel = 5;
    h.server->gameType = NetRole::GAME_LOCAL;
  }
  ProfileData& profile() { return h.state->profiles.current(); }
  void save(int32_t type, const SavedGame& s) {
    GameController gc;
    gc.wave = s.wave, gc.planet = s.wave / 10, gc.waveInPlanet = s.wave % 10;
    gc.difficulty = s.difficulty, gc.cheatCount = s.cheatCount, gc.campaignProgress = s.campaignProgress;
    gc.planetStats.coinsCollected = s.coinsCollected;
    auto record = std::make_unique<PlayerInfo>();
    record->score = s.score, record->lives = s.lives, record->missiles = s.missiles;
    record->food = s.food, record->nextExtraLifeScore = s.nextExtraLife, record->extraLifeStep = s.extraLifeStep;
    SnapshotPacket packet;
    gc.restoreFromSavegame(type, packet);
    record->restoreFromSavegame(type, &packet);
    // The ship's part, as a ship writes it.
    OxaBase ship;
    packet.doObjectID(&ship);
    int32_t weaponType = s.weaponType, weaponLevel = s.weaponLevel;
    packet.doInt(weaponType);
    packet.doInt(weaponLevel);
    // Then each of its six docks: the dock's binding and no satellite.
    OxaBase docks[PlayerObject::DOCK_COUNT];
    for (OxaBase& dock : docks) {
      packet.doObjectID(&dock);
      int32_t noSatellite = -1;
      packet.doInt(noSatellite);
    }
    int32_t zero = 0;
    for (int i = 0; i < s.extraBytes; ++i) packet.doInt(zero);
    Packet stored(Packet::FLAG_SNAPSHOT);
    std::vector<uint8_t> bytes(packet.data(), packet.data() + packet.size() - s.cutBytes);
    stored.doBytes(bytes.data(), int32_t(bytes.size()));
    profile().saveSavegame(stored, type);
  }
  // The root starts; the player's client joins; frames run into the game.
  void start() {
    h.asServer([&] { static_cast<LaterStartedRoot*>(h.root())->startLocalGame(); });
    gc = h.root()->gameController;
    h.frames(2);
    startState = gc->state;
    h.join("Pilot1");
    h.clients[0]->gameType = NetRole::GAME_LOCAL;
    for (int i = 0; i < 1500 && gc->state != 5; ++i) {
      h.frame();
      seen.insert(gc->state);
    }
  }
  GameController* clientGc() { return h.rootOf(*h.clients[0])->gameController; }
  PlayerInfo* player() { return static_cast<PlayerInfo*>(h.root()->playerInfoList->getFirstChild()); }

  SessionHarness h;
  GameController* gc = nullptr;
  int32_t startState = -1;
  std::set<int32_t> seen;
};

}  // namespace

// A savegame continues where it was written: the controller's numbers, the player's score and
// lives (the profile's lower count wins), the chapter title 3 s after the start without the
// planet's intro, and the wave savegame before the planet's.
TEST(Savegame, ContinuedGameSkipsTheIntro) {
  ContinuedGame g;
  SavedGame planet;
  planet.wave = 30, planet.score = 100;
  g.save(SAVEGAME_PLANET, planet);
  g.save(SAVEGAME_WAVE, SavedGame{});
  g.profile().savedLives = 2;
  g.start();
  EXPECT_EQ(g.startState, 0) << "the restore holds the controller in state 0";
  EXPECT_EQ(g.seen.count(2), 0u) << "no planet intro";
  EXPECT_EQ(g.seen.count(4), 1u);
  ASSERT_EQ(g.gc->state, 5);
  EXPECT_EQ(g.h.env.countInLog("S       MyRootObject::start |   Found savegame type 0. "), 1);
  EXPECT_EQ(g.h.env.countInLog("Found savegame type 1."), 0);
  for (GameController* gc : {g.gc, g.clientGc()}) {
    EXPECT_TRUE(gc->bRestoredFromSavegame);
    EXPECT_EQ(gc->wave, 37);
    EXPECT_EQ(gc->planet, 3);
    EXPECT_EQ(gc->difficulty, 1);
    EXPECT_EQ(gc->cheatCount, 1);
  }
  EXPECT_EQ(g.gc->planetStats.coinsCollected, 6);
  PlayerInfo* p = g.player();
  EXPECT_EQ(p->hostUID, g.h.clients[0]->hostUID) << "the joining player claimed the saved record";
  EXPECT_EQ(p->score, 4321);
  EXPECT_EQ(p->lives, 2) << "the profile's lower count";
  EXPECT_EQ(p->missiles, 2);
  EXPECT_EQ(g.h.on(*g.h.clients[0], p)->score, 4321);
  auto* ship = dynamic_cast<PlayerObject*>(p->ship.get());
  ASSERT_NE(ship, nullptr);
  for (PlayerObject* copy : {ship, g.h.on(*g.h.clients[0], ship)}) {
    ASSERT_NE(copy->weapon(), nullptr);
    EXPECT_EQ(copy->weapon()->type, ShipWeapon::TYPE_MACHINE_GUN);
    EXPECT_EQ(copy->weapon()->powerLevel, 2) << "the saved ship's weapon";
  }
  EXPECT_EQ(g.h.divergence(), "");
}

// A savegame that does not read exactly is refused with a warning, given up (its flag
// cleared) and the game falls back to the planet savegame, or starts afresh at wave 0 with
// the planet's intro; the program goes on.
TEST(Savegame, DamagedSavegameIsRefused) {
  const struct Case {
    const char* name;
    SavedGame saved;
    const char* warning;
  } cases[] = {
      {"cut off in the ship's part", {.cutBytes = 2}, "WARNING: PlayerInfo::restoreFromSavegame(): the ship's part of savegame type 0 is cut off"},
      // The ship's part is 15 bytes: its id, weapon type and level, and two for each dock.
      {"cut off in the player's part", {.cutBytes = 17}, "WARNING: PlayerInfo::restoreFromSavegame(): the player's part of savegame type 0 is cut off"},
      {"cut off in the records", {.cutBytes = 200}, "WARNING: GameController::restoreFromSavegame(): savegame type 0 refused: it ends early"},
      {"wave 120", {.wave = 120}, "savegame type 0 refused: wave 120 is outside 0 to 119"},
      {"wave -1", {.wave = -1}, "savegame type 0 refused: wave -1 is outside 0 to 119"},
      {"difficulty 3", {.difficulty = 3}, "savegame type 0 refused: difficulty 3 is outside 0 to 2"},
      {"progress not a number", {.campaignProgress = NAN}, "savegame type 0 refused: its progress nan"},
      {"a negative cheat count", {.cheatCount = -2}, "savegame type 0 refused: cheat count -2 is outside 0 to 2147483647"},
      {"a broken record", {.coinsCollected = -5}, "savegame type 0 refused: its records hold negative or broken counts"},
      {"negative lives", {.lives = -1}, "the player's part of savegame type 0 is out of range"},
      // Numbers that pass a plain check but that no game reaches, and that would break the game
      // continued from them: an extra life at every point recurses without end at the first
      // kill, food or a count at the top of int32 wraps at the next addition.
      {"an extra life at every point", {.nextExtraLife = 0, .extraLifeStep = 1},
       "the player's part of savegame type 0 is out of range (extra-life step 1 is outside 1000000 to 2147483647)"},
      {"no extra lives at all", {.extraLifeStep = 0}, "(extra-life step 0 is outside 1000000 to 2147483647)"},
      {"the next extra life below the score", {.score = 4321, .nextExtraLife = 4321},
       "(the next extra life at 4321 points, not above the score of 4321)"},
      {"food at the top of int32", {.food = INT32_MAX}, "(food 2147483647 is outside 0 to 49)"},
      {"a missile's worth of food", {.food = 50}, "(food 50 is outside 0 to 49)"},
      {"more lives than a game holds", {.lives = 10000}, "(lives 10000 is outside 0 to 9999)"},
      {"more missiles than a game holds", {.missiles = 10000}, "(missiles 10000 is outside 0 to 9999)"},
      {"a negative score", {.score = -1}, "(score -1 is outside 0 to 2147483647)"},
      {"bytes left over", {.extraBytes = 1}, "WARNING: MyRootObject::start(): savegame type 0 has 1 bytes more than the game reads"},
  };
  for (const Case& c : cases) {
    for (bool bPlanetToo : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bPlanetToo ? " with a planet savegame" : ""));
      ContinuedGame g;
      if (bPlanetToo) {
        SavedGame planet;
        planet.wave = 30, planet.score = 100;
        g.save(SAVEGAME_PLANET, planet);
      }
      g.save(SAVEGAME_WAVE, c.saved);
      const std::string path = g.profile().getSavegameFile(SAVEGAME_WAVE);
      const std::string saved = testsupport::readFile(path);
      g.start();
      EXPECT_EQ(g.h.env.countInLog(c.warning), 1);
      EXPECT_FALSE(g.profile().savegameValid[SAVEGAME_WAVE]) << "given up";
      // Kept before the next save of the kind can replace it.
      const std::string copy = RefusedFile::copyPath(path, 1);
      EXPECT_EQ(g.h.env.countInLog("WARNING: ProfileData::refuseSavegame(): saved game '" + path + "' cannot be "
                                   "continued; it is left as it is and no longer offered. Its bytes are kept as '" +
                                   copy + "'."), 1);
      EXPECT_EQ(testsupport::readFile(copy), saved);
      EXPECT_EQ(testsupport::readFile(path), saved);
      EXPECT_EQ(g.profile().savegameValid[SAVEGAME_PLANET], bPlanetToo);
      ASSERT_EQ(g.gc->state, 5);
      for (GameController* gc : {g.gc, g.clientGc()}) {
        EXPECT_EQ(gc->bRestoredFromSavegame, bPlanetToo);
        EXPECT_EQ(gc->wave, bPlanetToo ? 30 : 0);
        EXPECT_EQ(gc->difficulty, bPlanetToo ? 1 : 0);
        EXPECT_EQ(gc->cheatCount, bPlanetToo ? 1 : 0);
      }
      EXPECT_TRUE(isEmpty(g.gc->planetStats)) << "neither savegame's records are taken";
      EXPECT_EQ(g.seen.count(2), bPlanetToo ? 0u : 1u) << "a new game shows its planet's intro";
      EXPECT_EQ(g.h.root()->countPlayers(), 1);
      int records = 0;
      for (ChildIterator it(g.h.root()->playerInfoList); !it.bEnd; it.advance()) ++records;
      EXPECT_EQ(records, 1) << "no placeholder is left";
      EXPECT_EQ(g.player()->score, 0) << "the refused wave savegame's score is not taken";
      EXPECT_EQ(g.player()->missiles, bPlanetToo ? 2 : 0);
      EXPECT_EQ(g.h.divergence(), "");
    }
  }
}

// Both kinds of savegame are checked alike on the numbers they hold, against what play itself
// reaches: one out of its range gives one "WARNING: " line naming it, and the savegame is
// refused (a new game at wave 0) or the number mended (a weapon's level to the nearer end of
// its range, a wave savegame's then capped by the profile's); numbers at the top of their
// range, as a long game leaves them, are continued as they are.
TEST(Savegame, NumbersOutsideTheirRangeAreMendedOrRefused) {
  constexpr int32_t TOP = ShipWeapon::LEVEL_LIMIT;
  const struct Case {
    const char* name;
    int32_t type;
    SavedGame saved;
    const char* warning;  // null: none
    bool taken;
    int32_t level, weaponType;  // the ship's weapon once taken
  } cases[] = {
      {"a planet savegame's level at the top of int32", SAVEGAME_PLANET, {.wave = 60, .weaponLevel = INT32_MAX},
       "WARNING: PlayerObject::restoreFromSavegame(): weapon level 2147483647 is outside 0 to 999; using 999.", true,
       TOP, 7},
      {"a planet savegame's level one above the top", SAVEGAME_PLANET, {.wave = 60, .weaponLevel = TOP + 1},
       "weapon level 1000 is outside 0 to 999; using 999.", true, TOP, 7},
      {"a planet savegame's level at the top", SAVEGAME_PLANET, {.wave = 60, .weaponLevel = TOP}, nullptr, true, TOP,
       7},
      {"a planet savegame's level below 0", SAVEGAME_PLANET, {.wave = 60, .weaponLevel = INT32_MIN},
       "weapon level -2147483648 is outside 0 to 999; using 0.", true, 0, 7},
      // The profile's saved level is 5: the mended level is capped as any other.
      {"a wave savegame's level at the top of int32", SAVEGAME_WAVE, {.weaponLevel = INT32_MAX},
       "weapon level 2147483647 is outside 0 to 999; using 999.", true, 5, 7},
      {"a planet savegame's weapon type outside the table", SAVEGAME_PLANET, {.wave = 60, .weaponType = 10},
       "weapon type 10 is outside 0 to 9; using 7.", true, 2, 7},
      {"a planet savegame's missiles above the limit", SAVEGAME_PLANET, {.wave = 60, .missiles = 10000},
       "the player's part of savegame type 1 is out of range (missiles 10000 is outside 0 to 9999)", false, 0, 7},
      {"a planet savegame's wave outside the table", SAVEGAME_PLANET, {.wave = 120},
       "savegame type 1 refused: wave 120 is outside 0 to 119", false, 0, 7},
      {"a score at the top past the last extra life", SAVEGAME_WAVE,
       {.score = INT32_MAX, .nextExtraLife = INT32_MAX, .extraLifeStep = INT32_MAX}, nullptr, true, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContinuedGame g;
    g.save(c.type, c.saved);
    g.start();
    // A refused savegame adds the line that names the copy of its bytes.
    EXPECT_EQ(g.h.env.countInLog("WARNING: "), c.warning ? (c.taken ? 1 : 2) : 0);
    EXPECT_EQ(g.h.env.countInLog("WARNING: ProfileData::refuseSavegame(): saved game '"), c.taken ? 0 : 1);
    if (c.warning) {
      EXPECT_EQ(g.h.env.countInLog(c.warning), 1);
    }
    ASSERT_EQ(g.gc->state, 5);
    for (GameController* gc : {g.gc, g.clientGc()}) {
      EXPECT_EQ(gc->bRestoredFromSavegame, c.taken);
      EXPECT_EQ(gc->wave, c.taken ? c.saved.wave : 0);
    }
    EXPECT_EQ(g.profile().savegameValid[c.type], c.taken) << "a refused savegame is given up";
    auto* ship = dynamic_cast<PlayerObject*>(g.player()->ship.get());
    ASSERT_NE(ship, nullptr);
    for (PlayerObject* copy : {ship, g.h.on(*g.h.clients[0], ship)}) {
      ASSERT_NE(copy->weapon(), nullptr);
      EXPECT_EQ(copy->weapon()->powerLevel, c.level);
      EXPECT_EQ(copy->weapon()->type, c.weaponType);
    }
    if (c.taken && c.type == SAVEGAME_WAVE) {
      EXPECT_EQ(g.player()->score, c.saved.score);
    }
    EXPECT_LE(g.profile().savedWeaponLevel, TOP) << "the profile's saved level stays in range";
    EXPECT_EQ(g.h.divergence(), "");
  }
}

// The cheat key F7 drops a free power-up across the top of the field; with the debug mode
// unlocked every ship's weapon goes a level up and a gift falls beside the power-up. Both are made on the server and reach the client.
TEST(CheatKeys, F7DropsAPowerUp) {
  for (bool bDebug : {false, true}) {
    SCOPED_TRACE(bDebug);
    Walk w;
    w.h.state->settings.bAllowCheats = true;
    ASSERT_TRUE(w.runTo(5));
    auto* ship = dynamic_cast<PlayerObject*>(w.player()->ship.get());
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->weapon(), nullptr);
    const int32_t level = ship->weapon()->powerLevel;
    w.h.env.engine->bDebugLocked = !bDebug;
    w.h.press(DIK_F7);
    w.h.env.engine->bDebugLocked = true;
    w.h.frames(2);
    EXPECT_EQ(w.gc->cheatCount, 1);
    for (PlayerObject* copy : {ship, w.h.on(*w.h.clients[0], ship)})
      EXPECT_EQ(copy->weapon()->powerLevel, level + (bDebug ? 1 : 0)) << "unlocked, F7 raises every ship's weapon";
    std::vector<std::string> classes;
    const EdgeRect f = w.gc->getPlayfieldBounds();
    for (ChildIterator it(w.gc->collectibleLayer); !it.bEnd; it.advance()) {
      auto* o = static_cast<OxaBase*>(it.current);
      classes.push_back(o->getRuntimeClass()->cppName == "CollectiblePowerup" ? "power-up"
                        : o->getRuntimeClass()->cppName == "CollectibleGift"  ? "gift"
                                                                                : "other");
      auto* g = dynamic_cast<GameObject*>(o);
      ASSERT_NE(g, nullptr);
      EXPECT_GE(g->position.x, 0.9f * f.left);
      EXPECT_LE(g->position.x, 0.9f * f.right);
      EXPECT_LE(g->position.y, f.top + 50.0f);
      EXPECT_GT(g->position.y, f.top + 40.0f) << "it has only begun to fall";
      ASSERT_NE(w.h.on(*w.h.clients[0], o), nullptr);
    }
    std::vector<std::string> expected{"power-up"};
    if (bDebug) expected.push_back("gift");
    EXPECT_EQ(classes, expected);
    EXPECT_EQ(w.h.divergence(), "");
  }
}

// What a won wave saves is what the next start of the game continues: the savegame's bytes
// from one session, stored for the profile of another, bring back the next wave, the
// difficulty and the player's score.
TEST(Savegame, WhatAWonWaveSavesIsContinued) {
  std::vector<uint8_t> bytes;
  int32_t score = 0, missiles = 0;
  {
    EndedGame first(true, 14, 2, WIN_WAVE, false);
    const std::unique_ptr<Packet> written(first.profile().loadSavegamePacket(SAVEGAME_WAVE));
    ASSERT_NE(written, nullptr);
    bytes.assign(written->data(), written->data() + written->size());
    score = first.w.player()->score;
    missiles = first.w.player()->missiles;
  }
  ContinuedGame next;
  Packet stored(Packet::FLAG_SNAPSHOT);
  stored.doBytes(bytes.data(), int32_t(bytes.size()));
  next.profile().saveSavegame(stored, SAVEGAME_WAVE);
  next.start();
  ASSERT_EQ(next.gc->state, 5);
  EXPECT_EQ(next.seen.count(2), 0u);
  for (GameController* gc : {next.gc, next.clientGc()}) {
    EXPECT_TRUE(gc->bRestoredFromSavegame);
    EXPECT_EQ(gc->wave, 15);
    EXPECT_EQ(gc->difficulty, 2);
  }
  EXPECT_EQ(next.gc->gameStats.wavesFlown, 1);
  EXPECT_EQ(next.player()->score, score);
  EXPECT_GE(score, 55000);
  EXPECT_EQ(next.player()->missiles, missiles);
  EXPECT_EQ(next.h.divergence(), "");
}

// Before each wave a ship weaker than the planet asks for gets power-ups reserved for its
// player, across the top of the field at places every peer draws alike: a level-2 weapon on
// planet 5 (need 3) gets one before an ordinary wave and four before the boss; a ship strong
// enough gets none; a level below 0 (a weapon a peer set so) gets no more than the need.
TEST(CatchUp, WeakShipsGetPowerUpsBeforeAWave) {
  const struct {
    int32_t wave, level;
    int drops;
  } cases[] = {{50, 2, 1}, {59, 2, 4}, {50, 3, 0}, {3, 0, 0}, {9, 0, 3}, {50, -5, 3}, {59, INT32_MIN, 6}};
  for (auto c : cases) {
    SCOPED_TRACE(c.wave * 10 + c.level);
    Walk w;
    ASSERT_TRUE(w.runTo(3));
    auto* ship = dynamic_cast<PlayerObject*>(w.player()->ship.get());
    ASSERT_NE(ship, nullptr);
    w.h.asServer([&] {
      GameController::setWave(w.gc, c.wave);
      PlayerObject::setWeapon(ship, ShipWeapon::TYPE_MACHINE_GUN, c.level);
    });
    ASSERT_TRUE(w.runTo(5));
    w.h.frames(1);
    const EdgeRect f = w.gc->getPlayfieldBounds();
    int drops = 0;
    for (ChildIterator it(w.gc->collectibleLayer); !it.bEnd; it.advance()) {
      auto* item = dynamic_cast<Collectible*>(static_cast<OxaBase*>(it.current));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->getRuntimeClass()->cppName, "CollectiblePowerup");
      EXPECT_EQ(item->reservedFor.get(), w.player());
      EXPECT_GE(item->position.x, 0.8f * f.left);
      EXPECT_LE(item->position.x, 0.8f * f.right);
      auto* copy = w.h.on(*w.h.clients[0], item);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->reservedFor.get(), w.h.on(*w.h.clients[0], w.player()));
      ++drops;
    }
    EXPECT_EQ(drops, c.drops);
    EXPECT_EQ(w.h.divergence(), "");
  }
}

// Every raise of the weapon stops at the top level, from just below it, at it, or from above
// it (a level a peer gave): the cheat key F7 with the debug lock open, a collected power-up and
// a gift of the carried type, on every peer; the next wave's catch-up then gives nothing.
TEST(CatchUp, RaisesStopAtTheTopLevel) {
  constexpr int32_t TOP = ShipWeapon::LEVEL_LIMIT;
  enum Raise { F7, POWER_UP, GIFT };
  const struct {
    const char* name;
    Raise raise;
    int32_t level;
  } cases[] = {
      {"F7 below the top", F7, TOP - 1},          {"F7 at the top", F7, TOP},
      {"F7 above the top", F7, INT32_MAX},        {"a power-up at the top", POWER_UP, TOP},
      {"a power-up above the top", POWER_UP, INT32_MAX}, {"a gift at the top", GIFT, TOP},
      {"a gift above the top", GIFT, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Walk w;
    w.h.state->settings.bAllowCheats = true;
    ASSERT_TRUE(w.runTo(3));
    auto* ship = dynamic_cast<PlayerObject*>(w.player()->ship.get());
    ASSERT_NE(ship, nullptr);
    // Planet 5 asks for level 3 at every wave: a level there or above gets nothing.
    w.h.asServer([&] {
      GameController::setWave(w.gc, 50);
      PlayerObject::setWeapon(ship, ShipWeapon::TYPE_MACHINE_GUN, c.level);
    });
    ASSERT_TRUE(w.runTo(7));
    if (c.raise == F7) {
      w.h.env.engine->bDebugLocked = false;
      w.h.press(DIK_F7);
      w.h.env.engine->bDebugLocked = true;
    } else {
      w.h.asServer([&] {
        if (c.raise == POWER_UP) enemy_services::raiseWeapon(w.player());
        else enemy_services::giveWeapon(w.player(), ShipWeapon::TYPE_MACHINE_GUN);
      });
    }
    w.h.frames(2);
    for (PlayerObject* copy : {ship, w.h.on(*w.h.clients[0], ship)}) {
      ASSERT_NE(copy->weapon(), nullptr);
      EXPECT_EQ(copy->weapon()->powerLevel, TOP);
    }
    ASSERT_TRUE(w.runTo(5));
    w.h.frames(1);
    EXPECT_EQ(w.gc->wave, 51);
    int reserved = 0;
    for (ChildIterator it(w.gc->collectibleLayer); !it.bEnd; it.advance())
      if (auto* item = dynamic_cast<Collectible*>(static_cast<OxaBase*>(it.current)); item && item->reservedFor.get())
        ++reserved;
    EXPECT_EQ(reserved, 0) << "no catch-up for a weapon at the top";
    EXPECT_EQ(w.h.divergence(), "");
  }
}
