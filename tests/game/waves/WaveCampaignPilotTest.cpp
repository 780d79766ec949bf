// Every row of the campaign flown by the scripted pilots on a server and two clients under two
// seeds of the replicated generator, one case each: the wave the row names plays on every peer,
// the ships steer under the nearest enemy, away from the eggs, and fire their machine guns; a
// wave not over in its time is won with F8 (named in the log and as a test property) unless it
// must end by itself. After the wave the leftovers settle and the peers hold the same objects,
// poses, scores, view angles and generators.
// What a wave does that a flight shows (how many enemies it counts, its zoom and view, whether
// the pilots' fire gets through, whether it ends by itself) is its row of the design table; the
// few waves with more to show than numbers bring a check of their own that looks on as they fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PilotRun.h"
#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RuntimeClass.h"
#include "engine/net/NetRandom.h"
#include "game/campaign/WaveTable.h"
#include "game/core/GameMath.h"
#include "game/bosses/crab/BossCrabB.h"
#include "game/enemies/BarrierB.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/projectiles/Shockwave.h"
#include "game/satellites/Satellite.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/Wave.h"
#include "game/waves/classic/WaveGyroscopeMalfunction.h"
#include "game/waves/ufos/WaveShootAndScoot.h"
#include "text/TextId.h"

namespace wavetest {

// A wave's own checks beside the flight: at its start, after every frame flown, once it is over
// (before the field settles) and once the peers have been compared.
class FlightCheck {
 public:
  virtual ~FlightCheck() = default;
  virtual void started(PilotRun&) {}
  virtual void frame(PilotRun&) {}
  virtual void flown(PilotRun&) {}
  virtual void compared(PilotRun&) {}
};

}  // namespace wavetest

namespace {

using wavetest::FlightCheck;
using wavetest::PilotLane;
using wavetest::PilotOptions;
using wavetest::PilotRun;
using wavetest::ScriptedPilot;
using wavetest::WaveField;

constexpr float UPRIGHT = 1.5707964f;
// A row without a design entry (a boss whose own tests fight it, a repeat of a form flown
// elsewhere): flown this long, then won with F8.
constexpr double DEFAULT_SECONDS = 20.0;
constexpr uint32_t SEEDS[] = {0x5eed0000u, 0x20261228u};

// How the view stands once the wave is over and the field has settled.
enum class View {
  Any,
  Upright,
  // As the server last turned it during the wave, and away from upright.
  TurnedByTheWave,
  // At the wave's own angle.
  WavesAngle,
};
// Whether the players' scores rose over the wave.
enum class Score { Unchecked, Rises, RisesIfKills };

// A wave's design numbers as a flight shows them, and how it is flown. A count of -1 is not
// checked.
struct Design {
  int32_t wave = -1;
  double seconds = DEFAULT_SECONDS;
  bool bMustEnd = false;
  bool bKeepLives = true;
  bool bServerToo = false;
  PilotLane lane = {};
  int32_t gunLevel = 0;
  double coinSeconds = 30.0;
  bool bCompareShots = false;
  // The enemies the wave counts: at least, at most, and past the fewest in steps of (pieces in
  // pairs, a wreck and a pilot for each UFO shot down).
  int spawnedMin = -1, spawnedMax = -1, spawnedStep = 0;
  // The pilots shoot some; every enemy counted falls.
  bool bKills = false;
  bool bAllFall = false;
  Score score = Score::Unchecked;
  // The wave's zoom (0: not checked) and the view after it.
  float zoom = 0.0f;
  View view = View::Any;
  // The draws the wave's script takes from the replicated generator.
  int scriptDraws = -1;
  std::function<std::unique_ptr<FlightCheck>()> check = nullptr;
};

std::unique_ptr<FlightCheck> containerSatellites();
std::unique_ptr<FlightCheck> vendingMachineCleared();
std::unique_ptr<FlightCheck> ufosShotDown();
std::unique_ptr<FlightCheck> gyroscopeTurns();
std::unique_ptr<FlightCheck> bundleBomb();
std::unique_ptr<FlightCheck> ambushBlow();
std::unique_ptr<FlightCheck> beamerQueue();
std::unique_ptr<FlightCheck> vendingRows();
std::unique_ptr<FlightCheck> crabShotDown();

// The rows with design numbers; the rest fly with the defaults.
std::vector<Design> designs() {
  const PilotLane bottom = ScriptedPilot::bottomLane(), weakest = ScriptedPilot::weakestFirst();
  std::vector<Design> all = {
      // The first planet. The flag's chicks never leave by themselves: every one of them is
      // shot; so are the safebox of 8 and the eight chickens of its target practice.
      {.wave = 0, .seconds = 180.0, .bMustEnd = true, .coinSeconds = 0.0, .spawnedMin = 32, .spawnedMax = 32,
       .bKills = true, .bAllFall = true, .score = Score::Rises},
      {.wave = 1, .seconds = 240.0, .bMustEnd = true, .coinSeconds = 0.0, .bKills = true, .score = Score::Rises},
      // The fan of 2 never leaves and is shot down bird by bird; the
      // hatchery's outer ring of 3 sweeps the bottom, so its pilots keep to the safe zone; 3, 5
      // and 7 are won with the lives the players have.
      {.wave = 2, .seconds = 240.0, .bMustEnd = true, .spawnedMin = 32, .spawnedMax = 32, .bKills = true,
       .bAllFall = true, .score = Score::Rises},
      {.wave = 3, .seconds = 400.0, .bMustEnd = true, .bKeepLives = false, .lane = ScriptedPilot::middleLane(80.0f),
       .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 4, .seconds = 90.0, .bMustEnd = true, .coinSeconds = 0.0, .spawnedMin = 128, .spawnedMax = 128,
       .bKills = true, .score = Score::Rises},
      {.wave = 5, .seconds = 400.0, .bMustEnd = true, .bKeepLives = false, .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 6, .seconds = 90.0, .bMustEnd = true, .coinSeconds = 0.0, .spawnedMin = 65, .spawnedMax = 65,
       .bKills = true, .score = Score::Rises},
      {.wave = 7, .seconds = 400.0, .bMustEnd = true, .bKeepLives = false, .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 8, .seconds = 450.0, .bMustEnd = true, .bKeepLives = false, .coinSeconds = 0.0, .spawnedMin = 9,
       .spawnedMax = 9, .bAllFall = true, .score = Score::Rises, .check = containerSatellites},
      // The second planet. The sweeps cross the bottom and leave the middle free: flown there.
      {.wave = 10, .seconds = 150.0, .coinSeconds = 0.0, .bCompareShots = true, .bKills = true, .score = Score::Rises},
      {.wave = 11, .seconds = 240.0, .bMustEnd = true, .bServerToo = true, .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 12, .seconds = 90.0, .coinSeconds = 0.0, .bCompareShots = true, .bKills = true, .score = Score::Rises},
      {.wave = 13, .seconds = 240.0, .bMustEnd = true, .bServerToo = true, .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 14, .seconds = 150.0, .lane = ScriptedPilot::middleLane(60.0f), .coinSeconds = 0.0,
       .bCompareShots = true, .bKills = true, .score = Score::Rises},
      {.wave = 15, .seconds = 240.0, .bMustEnd = true, .bServerToo = true, .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 16, .seconds = 150.0, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 32, .spawnedMax = 32,
       .bKills = true, .score = Score::Rises},
      {.wave = 17, .seconds = 300.0, .bMustEnd = true, .bServerToo = true, .coinSeconds = 0.0, .score = Score::Rises,
       .check = vendingMachineCleared},
      // An alien container is over once its boxes have made their crossings, whatever the
      // pilots hit.
      {.wave = 18, .seconds = 26.0, .bMustEnd = true, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 1,
       .spawnedMax = 1, .score = Score::RisesIfKills},
      // The third planet: the walls of 24 are flown at their weak link, the block of the fewest
      // hit points.
      {.wave = 20, .seconds = 150.0, .lane = bottom, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 48,
       .spawnedMax = 48, .bKills = true, .score = Score::Rises, .view = View::Upright},
      {.wave = 21, .seconds = 150.0, .coinSeconds = 0.0, .spawnedMin = 12, .spawnedStep = 2, .score = Score::Rises,
       .view = View::Upright, .check = ufosShotDown},
      {.wave = 22, .seconds = 300.0, .coinSeconds = 0.0, .bCompareShots = true, .score = Score::Rises,
       .check = gyroscopeTurns},
      {.wave = 23, .seconds = 150.0, .coinSeconds = 0.0, .spawnedMin = 53, .bKills = true, .score = Score::Rises,
       .zoom = 1.0f, .view = View::Upright, .check = bundleBomb},
      {.wave = 24, .seconds = 60.0, .lane = weakest, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 8,
       .spawnedMax = 8, .bKills = true, .score = Score::Rises, .view = View::Upright},
      {.wave = 25, .seconds = 150.0, .coinSeconds = 20.0, .spawnedMin = 64, .bKills = true, .score = Score::Rises,
       .view = View::Upright},
      {.wave = 26, .seconds = 90.0, .coinSeconds = 20.0, .spawnedMin = 60, .bKills = true, .score = Score::Rises,
       .view = View::Upright},
      {.wave = 27, .seconds = 75.0, .coinSeconds = 20.0, .spawnedMin = 15 * 2, .bKills = true, .score = Score::Rises,
       .view = View::Upright},
      // Its box, the only enemy, may leave unshot.
      {.wave = 28, .seconds = 26.0, .coinSeconds = 20.0, .spawnedMin = 1, .score = Score::RisesIfKills,
       .view = View::Upright},
  };
  // The feather planet at zoom 2, each wave turned to its own angle: belts of 37 feathers and 3
  // bombs; ambushes of 14 feathers and 78 to 182 chickens, fast and tough, which the first
  // player's ship lands a heavy blow on.
  for (int32_t wave = 30; wave <= 37; ++wave) {
    const bool bAmbush = wave == 32 || wave == 35;
    all.push_back({.wave = wave, .seconds = 120.0, .spawnedMin = bAmbush ? 14 + 78 : 40,
                   .spawnedMax = bAmbush ? 14 + 182 : 40, .bKills = bAmbush,
                   .score = bAmbush ? Score::Rises : Score::Unchecked, .zoom = 2.0f, .view = View::WavesAngle,
                   .check = bAmbush ? ambushBlow : nullptr});
  }
  const std::vector<Design> later = {
      // The fifth planet. The replacements' script draws two numbers for each of its 40
      // chickens and one for each of its 40 chicks; the spray's two for each of its 64 chickens
      // and two more each for the entry and the heading.
      {.wave = 40, .seconds = 150.0, .coinSeconds = 20.0, .spawnedMin = 80, .spawnedMax = 80, .bKills = true,
       .score = Score::Rises, .view = View::Upright, .scriptDraws = 40 * 2 + 40},
      {.wave = 41, .seconds = 60.0, .coinSeconds = 20.0, .spawnedMin = 64, .spawnedMax = 64, .bKills = true,
       .score = Score::Rises, .view = View::TurnedByTheWave, .scriptDraws = 64 * 4},
      // The passengers and chicks come on top of the enemies the scripts make.
      {.wave = 42, .seconds = 150.0, .coinSeconds = 20.0, .spawnedMin = 25, .bKills = true, .score = Score::Rises,
       .view = View::Upright},
      {.wave = 43, .seconds = 150.0, .coinSeconds = 20.0, .spawnedMin = 64, .bKills = true, .score = Score::Rises,
       .view = View::Upright},
      {.wave = 44, .seconds = 70.0, .zoom = 1.0f, .check = beamerQueue},
      {.wave = 45, .seconds = 240.0, .score = Score::Rises, .zoom = 1.0f, .check = vendingRows},
      // The pilots that bail out of the UFOs' wrecks come on top: the fractal's 64 and its bomb,
      // the fenced rings' 20 members and 19 fences.
      {.wave = 46, .seconds = 120.0, .spawnedMin = 64 + 1, .score = Score::Rises},
      {.wave = 47, .seconds = 120.0, .spawnedMin = 20 + 19, .score = Score::Rises},
      {.wave = 48, .seconds = 26.0, .bMustEnd = true, .spawnedMin = 1, .spawnedMax = 1, .score = Score::RisesIfKills},
      // The crab is shot through its body, which sways about the middle, by the pilots' guns at
      // their strongest; the ships keep under it.
      {.wave = 49, .seconds = 400.0, .bMustEnd = true, .lane = PilotLane{true, 0.0f, 40.0f, false}, .gunLevel = 10,
       .bKills = true, .zoom = 1.0f, .check = crabShotDown},
      // The sixth planet: the roulette's barriers shield its pockets for longer than the pilots
      // fly there.
      {.wave = 50, .seconds = 150.0, .spawnedMin = 48, .bKills = true, .score = Score::Rises, .zoom = 1.0f},
      {.wave = 51, .seconds = 60.0, .spawnedMin = 43, .zoom = 1.0f},
      {.wave = 52, .seconds = 60.0, .lane = bottom, .coinSeconds = 20.0, .spawnedMin = 64, .bKills = true,
       .score = Score::Rises, .zoom = 1.0f, .view = View::Upright},
      {.wave = 53, .seconds = 40.0, .lane = bottom, .coinSeconds = 20.0, .spawnedMin = 29, .bKills = true,
       .score = Score::Rises, .zoom = 1.0f, .view = View::Upright},
      // The fortress's patrols and box count; its blocks count in no statistics.
      {.wave = 54, .seconds = 60.0, .lane = bottom, .spawnedMin = 19, .spawnedMax = 19, .bKills = true, .zoom = 1.0f,
       .view = View::Upright},
      // The football ring's chickens count, neither barriers nor balls; the bubble bath's
      // creatures, no bubble; the cyclone's shells and their occupants.
      {.wave = 55, .seconds = 90.0, .spawnedMin = 32, .spawnedMax = 32, .bKills = true, .score = Score::Rises,
       .zoom = 1.0f},
      {.wave = 56, .seconds = 90.0, .spawnedMin = 49, .spawnedMax = 49, .bKills = true, .score = Score::Rises},
      {.wave = 57, .seconds = 60.0, .spawnedMin = 80, .spawnedMax = 80, .bKills = true, .score = Score::Rises,
       .zoom = 1.0f},
  };
  all.insert(all.end(), later.begin(), later.end());
  // The invader planet: every wave ends by itself, whatever the pilots hit. The formation's
  // march lasts 125 s and its drop 1 s after the script, 3 s into the wave; the last flight
  // leaves its queue within 30 s and crosses at 50 units a second at the least; the last line
  // leaves at 33 s, its last invader 4 s later, each crossing in 8 s.
  for (int variant = 0; variant < 3; ++variant) {
    const int32_t wave = 60 + 3 * variant;
    all.push_back({.wave = wave, .seconds = 132.0, .bMustEnd = true, .coinSeconds = 0.0, .bCompareShots = true,
                   .spawnedMin = 30, .spawnedMax = 30, .score = Score::RisesIfKills});
    all.push_back({.wave = wave + 1, .seconds = 60.0, .bMustEnd = true, .coinSeconds = 0.0, .bCompareShots = true,
                   .spawnedMin = 16 * (variant == 0 ? 1 : 3 * variant), .spawnedMax = 16 * (variant == 0 ? 1 : 3 * variant),
                   .score = Score::RisesIfKills});
    all.push_back({.wave = wave + 2, .seconds = 50.0, .bMustEnd = true, .coinSeconds = 0.0, .bCompareShots = true,
                   .spawnedMin = 12, .spawnedMax = 36 * (variant + 1), .score = Score::RisesIfKills});
  }
  // The supernova: the last release by 10 s and 2880 units to fly at 700 or more. Each large
  // rock made, and each piece of one shot, counts once; pieces come in pairs.
  for (int32_t wave = 70; wave <= 78; ++wave) {
    const bool bContainer = wave == 78;
    all.push_back({.wave = wave, .seconds = 25.0, .bMustEnd = true, .coinSeconds = 20.0, .bCompareShots = true,
                   .spawnedMin = bContainer ? 11 : 40, .spawnedMax = bContainer ? 71 : 280, .spawnedStep = 2,
                   .score = Score::RisesIfKills});
  }
  const std::vector<Design> last = {
      // The ninth planet.
      {.wave = 80, .seconds = 40.0, .coinSeconds = 0.0, .bCompareShots = true, .bKills = true, .score = Score::Rises},
      {.wave = 81, .seconds = 45.0, .coinSeconds = 0.0, .spawnedMin = 81, .bKills = true, .score = Score::Rises,
       .zoom = 1.5f, .view = View::Upright, .check = bundleBomb},
      {.wave = 82, .seconds = 40.0, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 128, .spawnedMax = 128,
       .bKills = true, .score = Score::Rises},
      {.wave = 83, .seconds = 60.0, .zoom = 1.5f, .check = beamerQueue},
      // The second sweep's loops pass the safe zone wide: from a fresh start a run may shoot none.
      {.wave = 84, .seconds = 90.0, .lane = ScriptedPilot::middleLane(60.0f), .coinSeconds = 0.0,
       .bCompareShots = true, .score = Score::RisesIfKills},
      {.wave = 85, .seconds = 40.0, .lane = bottom, .coinSeconds = 20.0, .spawnedMin = 44, .bKills = true,
       .score = Score::Rises, .zoom = 1.5f, .view = View::Upright},
      {.wave = 86, .seconds = 40.0, .coinSeconds = 0.0, .bCompareShots = true, .bKills = true, .score = Score::Rises},
      // The armoured shape shifters take the pilots two minutes.
      {.wave = 87, .seconds = 240.0, .bMustEnd = true, .bServerToo = true, .coinSeconds = 0.0, .score = Score::Rises},
      // The droids: every train crosses, circles or bursts within the time; the paths' droids
      // swing wide of the pilots' sweep, so a run may score nothing.
      {.wave = 90, .seconds = 70.0, .bMustEnd = true, .bKills = true, .score = Score::Rises},
      {.wave = 91, .seconds = 100.0, .bMustEnd = true, .bKills = true, .score = Score::Rises},
      {.wave = 93, .seconds = 50.0, .bMustEnd = true},
      {.wave = 94, .seconds = 60.0, .bKills = true, .score = Score::Rises},
      {.wave = 95, .seconds = 70.0, .bMustEnd = true, .bKills = true, .score = Score::Rises},
      {.wave = 96, .seconds = 100.0, .bMustEnd = true, .bKills = true, .score = Score::Rises},
      {.wave = 97, .seconds = 50.0, .bMustEnd = true},
      // The eleventh planet: the wobble's bubbles; the weakest link's shelled weak links; 82
      // riders for the loops and 195 of the crowded formations (and the pilots of the saucers
      // shot).
      {.wave = 100, .seconds = 40.0, .coinSeconds = 0.0, .bCompareShots = true, .bKills = true, .score = Score::Rises},
      {.wave = 101, .seconds = 60.0, .lane = weakest, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 16,
       .spawnedMax = 16, .bKills = true, .score = Score::Rises, .view = View::Upright},
      {.wave = 102, .seconds = 45.0, .spawnedMin = 82, .spawnedMax = 82, .bKills = true, .score = Score::Rises,
       .zoom = 1.5f},
      {.wave = 103, .seconds = 60.0, .spawnedMin = 160, .spawnedMax = 160, .bKills = true, .score = Score::Rises,
       .zoom = 1.0f},
      {.wave = 104, .seconds = 240.0, .bMustEnd = true, .bServerToo = true, .coinSeconds = 0.0, .score = Score::Rises},
      {.wave = 105, .seconds = 45.0, .spawnedMin = 195, .spawnedMax = 195 + 9, .bKills = true, .score = Score::Rises,
       .zoom = 1.5f},
      {.wave = 106, .seconds = 60.0, .bKills = true, .score = Score::Rises, .zoom = 1.0f, .check = vendingRows},
      {.wave = 107, .seconds = 60.0, .bKills = true, .score = Score::Rises, .zoom = 1.0f},
      {.wave = 108, .seconds = 26.0, .bMustEnd = true, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 2,
       .spawnedMax = 2, .score = Score::RisesIfKills},
      // The last planet: chickens of 1,200 hit points behind bubbles half the time in 113.
      {.wave = 110, .seconds = 60.0, .spawnedMin = 24, .bKills = true, .score = Score::Rises, .zoom = 1.0f},
      {.wave = 111, .seconds = 90.0, .spawnedMin = 32, .spawnedMax = 32, .bKills = true, .score = Score::Rises,
       .zoom = 1.0f},
      {.wave = 112, .seconds = 30.0, .spawnedMin = 13, .zoom = 1.0f},
      {.wave = 113, .seconds = 150.0, .spawnedMin = 76, .spawnedMax = 76, .bKills = true, .score = Score::Rises},
      {.wave = 114, .seconds = 60.0, .lane = bottom, .spawnedMin = 19, .spawnedMax = 19, .bKills = true, .zoom = 1.0f,
       .view = View::Upright},
      {.wave = 116, .seconds = 30.0, .lane = bottom, .coinSeconds = 20.0, .spawnedMin = 64, .bKills = true,
       .score = Score::Rises, .zoom = 1.5f, .view = View::Upright},
      {.wave = 118, .seconds = 26.0, .bMustEnd = true, .coinSeconds = 0.0, .bCompareShots = true, .spawnedMin = 3,
       .spawnedMax = 3, .score = Score::RisesIfKills},
  };
  all.insert(all.end(), last.begin(), last.end());
  return all;
}

const Design& designOf(int32_t wave) {
  static const std::vector<Design> table = [] {
    std::vector<Design> all(WaveTable::WAVE_COUNT);
    for (int32_t w = 0; w < WaveTable::WAVE_COUNT; ++w) all[size_t(w)].wave = w;
    for (Design& d : designs()) all[size_t(d.wave)] = std::move(d);
    return all;
  }();
  return table[size_t(wave)];
}

struct Case {
  int32_t wave;
  int seed;  // which of SEEDS
};
void PrintTo(const Case& c, std::ostream* out) { *out << "wave " << c.wave << ", seed " << c.seed + 1; }

// Every row; a class's first row under both seeds, its later rows (another variant, or the same
// at a later planet) under one seed each, by turns, so that every class still flies under both
// and the cases cost no more than the runs they replaced.
std::vector<Case> everyRowSampled() {
  std::vector<Case> all;
  std::map<std::string, int> uses;
  for (int32_t w = 0; w < WaveTable::WAVE_COUNT; ++w) {
    const int use = uses[WaveTable::row(w).className]++;
    if (use == 0) {
      all.push_back({w, 0});
      all.push_back({w, 1});
    } else {
      all.push_back({w, use % 2});
    }
  }
  return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  char number[8];
  std::snprintf(number, sizeof number, "%03d", info.param.wave);
  return std::string("Wave") + number + "_" + WaveTable::row(info.param.wave).className + "_Seed" +
         std::to_string(info.param.seed + 1);
}

class WaveCampaignPilot : public testing::TestWithParam<Case> {};

TEST_P(WaveCampaignPilot, FliesTheRowToItsEndAndThePeersAgree) {
  const Design& d = designOf(GetParam().wave);
  const WaveRow& row = WaveTable::row(d.wave);
  RuntimeClass* cls = RuntimeClassManager::getInstance()->findByName(row.className);
  ASSERT_NE(cls, nullptr) << row.className;
  PilotOptions options;
  options.seed = SEEDS[GetParam().seed] + uint32_t(d.wave);
  options.bServerToo = d.bServerToo;
  options.lane = d.lane;
  options.gunLevel = d.gunLevel;
  options.seconds = d.seconds;
  options.bMustEnd = d.bMustEnd;
  options.bKeepLives = d.bKeepLives;
  options.coinSeconds = d.coinSeconds;
  options.bCompareShots = d.bCompareShots;
  PilotRun run(options);
  wavetest::WaveField& f = run.f;
  std::unique_ptr<FlightCheck> check = d.check ? d.check() : std::make_unique<FlightCheck>();

  if (d.scriptDraws >= 0) {
    // Into play from the frame before the script, so that its draws are counted.
    run.scoreBefore = wavetest::totalScore(f);
    NetRandom beforeScript;
    ASSERT_TRUE(wavetest::playToItsScript(f, d.wave, &beforeScript));
    EXPECT_EQ(wavetest::drawsBetween(beforeScript, f.h.server->random), d.scriptDraws) << "the script's draws";
    ASSERT_TRUE(f.runToState(GameController::PLAYING, 100));
    ASSERT_NO_FATAL_FAILURE(run.expectRow(cls, row.variant));
    run.started = f.gc->time;
    run.playing = d.wave;
  } else {
    ASSERT_NO_FATAL_FAILURE(run.start(d.wave, cls, row.variant));
  }
  if (d.zoom > 0.0f)
    for (GameController* copy : f.controllers()) {
      EXPECT_FLOAT_EQ(copy->getCurrentWave()->zoom, d.zoom);
      EXPECT_FLOAT_EQ(copy->zoom, d.zoom);
    }
  const float wavesAngle = f.gc->getCurrentWave()->viewAngle;
  ASSERT_NO_FATAL_FAILURE(check->started(run));

  ASSERT_NO_FATAL_FAILURE(run.fly([&] { check->frame(run); }));
  const int spawned = f.gc->waveStats.enemiesSpawned, killed = f.gc->waveStats.enemiesKilled;
  if (d.spawnedMin >= 0) {
    EXPECT_GE(spawned, d.spawnedMin) << "the enemies the wave counts";
  }
  if (d.spawnedMax >= 0) {
    EXPECT_LE(spawned, d.spawnedMax) << "the enemies the wave counts";
    EXPECT_LE(killed, spawned);
  }
  if (d.spawnedStep > 0) {
    EXPECT_EQ((spawned - d.spawnedMin) % d.spawnedStep, 0) << spawned << " counted";
  }
  if (d.bKills) {
    EXPECT_GT(killed, 0) << "the pilots shot some";
  }
  if (d.bAllFall) {
    EXPECT_EQ(killed, spawned) << "every enemy fell";
  }
  ASSERT_NO_FATAL_FAILURE(check->flown(run));

  // The last turn the server sent, which the bookkeeping keeps.
  const float lastTurn = f.gc->viewAngle.to;
  const bool bScored = d.score == Score::Rises || (d.score == Score::RisesIfKills && killed > 0);
  ASSERT_NO_FATAL_FAILURE(run.settle(bScored));
  for (GameController* copy : f.controllers()) {
    switch (d.view) {
      case View::Any:
        break;
      case View::Upright:
        EXPECT_FLOAT_EQ(copy->viewAngle.value, UPRIGHT) << "the wave keeps the upright view";
        break;
      case View::TurnedByTheWave:
        EXPECT_NEAR(angleDifference(copy->viewAngle.value, lastTurn), 0.0f, 1e-5f);
        EXPECT_GT(std::fabs(angleDifference(copy->viewAngle.value, UPRIGHT)), 1e-3f) << "the wave turned it";
        break;
      case View::WavesAngle:
        EXPECT_NEAR(std::remainder(copy->viewAngle.value - wavesAngle, 2.0 * M_PI), 0.0, 1e-2) << "the wave's angle";
        break;
    }
  }
  run.expectPeersAlike();
  ASSERT_NO_FATAL_FAILURE(check->compared(run));
}

INSTANTIATE_TEST_SUITE_P(EveryRow, WaveCampaignPilot, testing::ValuesIn(everyRowSampled()), caseName);

// Wave 8: the pilots shoot the safebox as it drifts to the middle, and the satellites it lets
// loose, one for each player, drift until they go; a satellite that drifts onto a ship docks.
class ContainerSatellites : public FlightCheck {
  void frame(PilotRun& run) override {
    WaveField& f = run.f;
    if (f.gc->wave != 8 || f.gc->getCurrentWave()->state >= 3) return;
    int now = 0;
    for (ChildIterator it(f.gc->satelliteLayer); !it.bEnd; it.advance())
      now += dynamic_cast<Satellite*>(static_cast<OxaBase*>(it.current)) != nullptr;
    satellites = std::max(satellites, now);
  }
  void flown(PilotRun&) override { EXPECT_EQ(satellites, 2) << "one satellite for each player"; }
  int satellites = 0;
};

// Wave 17: once the sixty chickens are shot the barriers vanish with them.
class VendingMachineCleared : public FlightCheck {
  void flown(PilotRun& run) override {
    for (GameController* gc : run.f.controllers()) {
      EXPECT_EQ(gc->wave, 18);
      EXPECT_TRUE(wavetest::childrenOf<BarrierB>(gc->enemyLayer).empty()) << "the barriers are gone";
    }
  }
  void compared(PilotRun& run) override {
    EXPECT_GE(wavetest::totalScore(run.f), 60 * 1100) << "the pilots shot the sixty chickens";
  }
};

// Wave 21: twelve UFOs, and a wreck and a pilot for each one shot down; a wave won by itself had
// every pilot shot.
class UfosShotDown : public FlightCheck {
  void flown(PilotRun& run) override {
    const int spawned = run.f.gc->waveStats.enemiesSpawned, killed = run.f.gc->waveStats.enemiesKilled;
    const int shotDown = (spawned - 12) / 2;
    EXPECT_GT(shotDown, 0) << "the pilots shot some down";
    if (!run.bEndedWithF8) {
      EXPECT_GE(killed, 2 * shotDown) << "every UFO shot down and its pilot";
    }
  }
};

// Wave 22: frame by frame no peer has more than four of its 32 chickens out, and a new one comes
// out only in place of one that died; the view turns every 3 s of play and every turn reaches
// every peer with the server's angle and the rate 1. The win and the bookkeeping keep the view
// turned, each peer's ships point along it, and the next wave's start rights it within 3 s.
class GyroscopeTurns : public FlightCheck {
  void started(PilotRun& run) override {
    WaveField& f = run.f;
    wave = dynamic_cast<WaveGyroscopeMalfunction*>(f.gc->getCurrentWave());
    ASSERT_NE(wave, nullptr);
    queue = dynamic_cast<EnemyGroupCappedQueue*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(queue, nullptr);
    queueId = uint32_t(queue->objectUID);
    for (Enemy* e : wavetest::membersOf(queue)) members.push_back(uint32_t(e->objectUID));
    ASSERT_EQ(members.size(), 32u);
    lastTurn = f.gc->viewAngle.to;
    previousTimer = wave->gyroTimer;
  }
  void frame(PilotRun& run) override {
    WaveField& f = run.f;
    const int i = frames++;
    if (f.gc->wave != 22 || f.gc->state != GameController::PLAYING) return;
    for (NetRole* role : f.roles()) {
      auto* copy = dynamic_cast<EnemyGroupCappedQueue*>(role->findObject(queueId));
      if (!copy) continue;
      const int out = int(wavetest::childrenOf<Enemy>(copy).size());
      ASSERT_LE(out, 4) << "frame " << i;
      if (role == f.h.server.get()) mostOut = std::max(mostOut, out);
    }
    int gone = 0, released = 0;
    for (uint32_t id : members) {
      auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(id));
      if (!e) ++gone;
      if (!e || e->getParent() == queue) ++released;
    }
    ASSERT_LE(released, gone + 4) << "frame " << i;
    // Whenever fewer than four are out while some wait, the queue fills up at its next tick.
    framesShort = released - gone < 4 && released < 32 ? framesShort + 1 : 0;
    ASSERT_LE(framesShort, 1) << "frame " << i;
    // The wave ticked in this frame: its clock moved.
    if (wave->gyroTimer != previousTimer) playTime += f.h.frameTime;
    // A turn in this frame: the clock reached 3 s in it and starts again from 0.
    if (wave->gyroTimer < previousTimer) {
      EXPECT_EQ(wave->gyroTimer, 0.0);
      EXPECT_GE(previousTimer + f.h.frameTime, 3.0 - 1e-9) << "not before 3 s";
      EXPECT_LT(previousTimer, 3.0) << "at the first frame with 3 s";
      EXPECT_EQ(f.gc->viewAngle.rate, 1.0f);
      lastTurn = f.gc->viewAngle.to;
      ++turns;
      checkIn = 2;
    }
    previousTimer = wave->gyroTimer;
    if (checkIn >= 0 && checkIn-- == 0)
      for (GameController* gc : f.controllers()) {
        EXPECT_EQ(gc->viewAngle.to, lastTurn) << "frame " << i;
        EXPECT_EQ(gc->viewAngle.rate, 1.0f);
      }
  }
  void flown(PilotRun& run) override {
    WaveField& f = run.f;
    std::printf("%.1f s of play, %d turns\n", playTime, turns);
    EXPECT_EQ(mostOut, 4);
    EXPECT_GT(f.gc->waveStats.enemiesKilled, 4) << "the pilots shot some, so others came out";
    // One turn for every 3 s of play, a little less: the frame that reaches 3 s drops the rest.
    EXPECT_GE(turns, 1);
    EXPECT_LE(turns, int(playTime / 3.0));
    EXPECT_GE(turns, int(playTime / (3.0 + f.h.frameTime)));
    ASSERT_TRUE(f.runToState(GameController::BOOKKEEPING, 400));
    for (GameController* gc : f.controllers()) EXPECT_NEAR(angleDifference(gc->viewAngle.to, lastTurn), 0.0f, 1e-5f);
  }
  void compared(PilotRun& run) override {
    WaveField& f = run.f;
    for (GameController* gc : f.controllers()) EXPECT_NEAR(angleDifference(gc->viewAngle.value, lastTurn), 0.0f, 1e-4f);
    for (PlayerInfo* p : f.players())
      for (PlayerObject* ship : f.copies(static_cast<PlayerObject*>(p->ship.get()))) {
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->angle, f.gc->viewAngle.value);
      }
    ASSERT_TRUE(f.play(10));
    for (GameController* gc : f.controllers()) {
      EXPECT_NEAR(angleDifference(gc->viewAngle.to, UPRIGHT), 0.0f, 1e-5f);
      EXPECT_FLOAT_EQ(gc->viewAngle.rate, 1.0f / 3.0f);
    }
  }

  WaveGyroscopeMalfunction* wave = nullptr;
  EnemyGroupCappedQueue* queue = nullptr;
  uint32_t queueId = 0;
  std::vector<uint32_t> members;
  int frames = 0, turns = 0, framesShort = 0, mostOut = 0, checkIn = -1;  // checkIn: frames until a turn is checked
  double playTime = 0.0, previousTimer = 0.0;
  float lastTurn = 0.0f;
};

// Waves 23 and 81: the bundle has a bomb at its centre only in 23; the pilots' fire reaches it
// sooner or later and it goes off in one shockwave of 300, the player's whose shot or ship was
// at it.
class BundleBomb : public FlightCheck {
  // The players whose shots or ships are within reach of the point on the server.
  static std::set<OxaBase*> playersNear(WaveField& f, Vector3 at, float reach) {
    std::set<OxaBase*> near;
    for (OxaBase* layer : {f.gc->playerShotLayer, f.gc->shipLayer})
      for (GameObject* o : wavetest::childrenOf<GameObject>(layer))
        if (o->playerOwner.get() && !dynamic_cast<Shockwave*>(o) && (o->position - at).length() < reach)
          near.insert(o->playerOwner.get());
    return near;
  }
  Bomb* liveBomb(WaveField& f) { return bombId ? dynamic_cast<Bomb*>(f.h.server->findObject(bombId)) : nullptr; }

  void started(PilotRun& run) override {
    bWithBomb = run.playing == 23;
    auto* root = dynamic_cast<EnemyGroup*>(run.f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(root, nullptr);
    Bomb* bomb = dynamic_cast<Bomb*>(root->getFirstChild());
    EXPECT_EQ(bomb != nullptr, bWithBomb);
    bombId = bomb ? uint32_t(bomb->objectUID) : 0;
    live = liveBomb(run.f);
    if (live) atTheBomb = playersNear(run.f, live->position, 80.0f);
  }
  void frame(PilotRun& run) override {
    WaveField& f = run.f;
    if (live && !f.h.server->findObject(bombId)) {
      // Its end, in the frame it was shot.
      bBombWent = true;
      const std::vector<Shockwave*> blasts = wavetest::childrenOf<Shockwave>(f.gc->playerShotLayer);
      ASSERT_EQ(blasts.size(), 1u);
      EXPECT_EQ(blasts[0]->maxRadius, 300.0f);
      EXPECT_TRUE(atTheBomb.count(blasts[0]->playerOwner.get())) << "the blast is the shooter's";
    }
    live = liveBomb(f);
    if (live) atTheBomb = playersNear(f, live->position, 80.0f);
  }
  void flown(PilotRun&) override { EXPECT_EQ(bBombWent, bWithBomb) << "the pilots' fire reached the bomb"; }

  bool bWithBomb = false, bBombWent = false;
  uint32_t bombId = 0;
  Bomb* live = nullptr;
  std::set<OxaBase*> atTheBomb;
};

// Waves 32 and 35: the chickens cross fast and tough in a turned view; once the first flocks
// are in, the first player's ship lands a heavy blow on one, which is that player's kill on
// every peer.
class AmbushBlow : public FlightCheck {
  void started(PilotRun& run) override {
    WaveField& f = run.f;
    ASSERT_FALSE(f.flyUntilWon(run.pilot, 6.0, true));
    Viruvor* chicken = nullptr;
    for (Enemy* e : ScriptedPilot::shootable(*f.h.server))
      if (!chicken) chicken = dynamic_cast<Viruvor*>(e);
    ASSERT_NE(chicken, nullptr) << "a flock is out";
    auto* ship = dynamic_cast<GameObject*>(f.players()[0]->ship.get());
    f.h.asServer([&] { chicken->takeDamage(ship, 100000, SHOT_KIND, chicken->position, nullptr); });
  }
  static constexpr int32_t SHOT_KIND = 2;
};

// Waves 44 and 83: the beamers wait in one timed queue, more of them in the second form; the
// script's objects alike on every peer.
class BeamerQueue : public FlightCheck {
  void started(PilotRun& run) override {
    for (GameController* copy : run.f.controllers()) {
      const auto queues = wavetest::childrenOf<EnemyGroupTimedQueue>(copy->enemyLayer);
      ASSERT_EQ(queues.size(), 1u);
      EXPECT_EQ(wavetest::membersOf(queues[0]).size(), size_t(WaveShootAndScoot::ufosOf(copy->getCurrentWave()->variant)));
    }
    EXPECT_EQ(run.f.h.divergence(), "") << "the script's objects alike: " << wavetest::whatDiverges(run.f);
  }
};

// Waves 45 and 106: five capped rows of sixteen; the script's objects alike on every peer.
class VendingRows : public FlightCheck {
  void started(PilotRun& run) override {
    for (GameController* copy : run.f.controllers()) {
      const auto rows = wavetest::childrenOf<EnemyGroupCappedQueue>(copy->enemyLayer);
      ASSERT_EQ(rows.size(), 5u);
      for (EnemyGroupCappedQueue* q : rows) EXPECT_EQ(wavetest::membersOf(q).size(), 16u);
    }
    EXPECT_EQ(run.f.h.divergence(), "") << "the script's objects alike: " << wavetest::whatDiverges(run.f);
  }
};

// Wave 49: the crab, a boss wave of its own title on every peer, flies in at its full hit
// points; the pilots' fire wears them down while its cycle turns in step on every peer, it dies
// under their guns for its points at least, and the wave ends by itself once it and its arms
// are gone, on every peer.
class CrabShotDown : public FlightCheck {
  void started(PilotRun& run) override {
    WaveField& f = run.f;
    for (GameController* copy : f.controllers()) {
      EXPECT_TRUE(copy->getCurrentWave()->bBoss);
      EXPECT_EQ(copy->getCurrentWave()->titleText, tid::WAVEBOSSCRABB);
    }
    auto crabs = wavetest::childrenOf<BossCrabB>(f.gc->enemyLayer);
    ASSERT_EQ(crabs.size(), 1u);
    crab = crabs.front();
    for (BossCrabB* copy : f.copies(crab)) ASSERT_NE(copy, nullptr) << "on every peer";
    EXPECT_EQ(crab->hitPoints, BossCrabB::HIT_POINTS);
    // A first stretch of the fight: the crab flies in and its cycle turns while the pilots fire.
    ASSERT_FALSE(f.flyUntilWon(run.pilot, 20.0, true)) << "the crab outlives twenty seconds";
    EXPECT_LT(crab->hitPoints, BossCrabB::HIT_POINTS) << "the pilots' fire hurts it";
    for (BossCrabB* copy : f.copies(crab)) EXPECT_EQ(copy->state, crab->state) << "its cycle in step";
    EXPECT_EQ(f.gc->state, GameController::PLAYING) << "the wave plays while the crab lives";
  }
  void flown(PilotRun& run) override {
    EXPECT_EQ(run.f.gc->wave, 50);
    EXPECT_GT(wavetest::totalScore(run.f) - run.scoreBefore, BossCrabB::POINTS) << "the crab's points, at least";
  }
  void compared(PilotRun& run) override {
    for (GameController* copy : run.f.controllers())
      EXPECT_TRUE(wavetest::childrenOf<BossCrabB>(copy->enemyLayer).empty()) << "gone on every peer";
  }
  BossCrabB* crab = nullptr;
};

std::unique_ptr<FlightCheck> containerSatellites() { return std::make_unique<ContainerSatellites>(); }
std::unique_ptr<FlightCheck> vendingMachineCleared() { return std::make_unique<VendingMachineCleared>(); }
std::unique_ptr<FlightCheck> ufosShotDown() { return std::make_unique<UfosShotDown>(); }
std::unique_ptr<FlightCheck> gyroscopeTurns() { return std::make_unique<GyroscopeTurns>(); }
std::unique_ptr<FlightCheck> bundleBomb() { return std::make_unique<BundleBomb>(); }
std::unique_ptr<FlightCheck> ambushBlow() { return std::make_unique<AmbushBlow>(); }
std::unique_ptr<FlightCheck> beamerQueue() { return std::make_unique<BeamerQueue>(); }
std::unique_ptr<FlightCheck> vendingRows() { return std::make_unique<VendingRows>(); }
std::unique_ptr<FlightCheck> crabShotDown() { return std::make_unique<CrabShotDown>(); }

}  // namespace
