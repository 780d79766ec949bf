// Wave 26 on a server and two clients: the shell kinds by the draw r1 (size class, scale and
// speed bands, passenger), the one drift heading about the view's downward and the start on the
// grown field's border; thirty shells in one queue, each drifting out along the heading at its
// speed with its passenger held inside; a broken shell letting its passenger out to roam and
// dropping the floating coin of its class; a whole shell drifting out taking its passenger
// along on every peer; and the wave won once the passengers let out are shot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShell.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/waves/classic/WaveEggshells.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// The class a shell of the size class carries.
RuntimeClass* passengerClassOf(int32_t sizeClass) {
  switch (sizeClass) {
    case 1:
      return Chick::staticRuntimeClass();
    case 2:
      return Viruvor::staticRuntimeClass();
    default:
      return UfoZapper::staticRuntimeClass();
  }
}
}  // namespace

// The kind of a shell by r1, at either side of the bounds of r1 squared (a third, two thirds);
// what each kind is; the drift heading over its range of u0, downward at most 45 degrees off;
// and where a shell starts: moved back against the drift onto the grown field's border when
// its point lies inside, left alone when it lies outside (or on an open edge).
TEST(WaveEggshellsKinds, KindsByR1DriftAndStart) {
  const struct {
    float r1;
    int kind;
  } kinds[] = {{0.0f, 0}, {0.5773f, 0}, {0.5774f, 1}, {0.8164f, 1}, {0.8165f, 2}, {0.9999f, 2}, {1.0f, 2}};
  for (const auto& c : kinds) EXPECT_EQ(WaveEggshells::kindOf(c.r1), c.kind) << c.r1;
  const struct {
    int32_t sizeClass;
    float scale, speed, speedRange;
    WaveEggshells::Passenger passenger;
    int32_t facing;
  } table[3] = {{1, 0.5f, 50.0f, 15.0f, WaveEggshells::Passenger::Chick, 1},
                {2, 0.7f, 65.0f, 15.0f, WaveEggshells::Passenger::Chicken, 1},
                {3, 0.9f, 80.0f, 20.0f, WaveEggshells::Passenger::Zapper, 2}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const WaveEggshells::Kind& kind = WaveEggshells::KINDS[k];
    EXPECT_EQ(kind.sizeClass, table[k].sizeClass);
    EXPECT_FLOAT_EQ(kind.scale, table[k].scale);
    EXPECT_FLOAT_EQ(kind.scaleRange, 0.1f);
    EXPECT_FLOAT_EQ(kind.speed, table[k].speed);
    EXPECT_FLOAT_EQ(kind.speedRange, table[k].speedRange);
    EXPECT_EQ(kind.passenger, table[k].passenger);
    EXPECT_EQ(kind.facing, table[k].facing);
  }
  EXPECT_NEAR(WaveEggshells::driftOf(0.0f, PI / 2.0f), 5.0f * PI / 4.0f, 1e-5f);
  EXPECT_NEAR(WaveEggshells::driftOf(PI / 4.0f, PI / 2.0f), 3.0f * PI / 2.0f, 1e-5f) << "straight down";
  EXPECT_NEAR(WaveEggshells::driftOf(PI / 2.0f, PI / 2.0f), 7.0f * PI / 4.0f, 1e-5f);
  EXPECT_NEAR(WaveEggshells::driftOf(PI / 4.0f, 0.0f), PI, 1e-5f) << "follows the view";

  const EdgeRect grown{-450.0f, 350.0f, 450.0f, -350.0f};
  const float down = 3.0f * PI / 2.0f;
  const struct {
    Vector3 s;
    float drift;
    Vector3 start;
  } starts[] = {{Vector3(100.0f, 0.0f, 0.0f), down, Vector3(100.0f, 350.0f, 0.0f)},
                {Vector3(-200.0f, 50.0f, 0.0f), 5.0f * PI / 4.0f, Vector3(100.0f, 350.0f, 0.0f)},
                {Vector3(0.0f, 0.0f, 0.0f), 7.0f * PI / 4.0f, Vector3(-350.0f, 350.0f, 0.0f)},
                {Vector3(-460.0f, 0.0f, 0.0f), down, Vector3(-460.0f, 0.0f, 0.0f)},
                {Vector3(450.0f, 0.0f, 0.0f), down, Vector3(450.0f, 0.0f, 0.0f)},
                {Vector3(0.0f, -350.0f, 0.0f), down, Vector3(0.0f, -350.0f, 0.0f)}};
  for (const auto& c : starts) {
    SCOPED_TRACE(std::to_string(c.s.x) + ", " + std::to_string(c.s.y));
    const Vector3 at = WaveEggshells::startOf(c.s, c.drift, grown);
    EXPECT_NEAR(at.x, c.start.x, 1e-2f);
    EXPECT_NEAR(at.y, c.start.y, 1e-2f);
  }
  EXPECT_TRUE(WaveEggshells::isInside(Vector3(-450.0f, 350.0f, 0.0f), grown)) << "left and top edges are in";
}

// At the wave's zoom and a wider one, on every peer: the queue of one a second alone in the
// enemy layer with thirty shells in it, each of the kind its r1 (drawn right after the wave's
// first draw and the draws of the shells before it) names, its scale and coin by that kind, its
// drift along the one heading at a speed of the kind's band, removed once out; its passenger
// registered, outside the tree, intangible, of the kind's class with its banking, looping after
// its start into random curves across the field. Every shell starts 50 units times the wave's
// zoom outside the visible field, on the side the drift comes from.
TEST(WaveEggshellsScript, ThirtyShellsDriftOneWayWithTheirPassengers) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, 26, zoom, &before, &after));
    for (WaveEggshells* w : wavetest::wavesOnEveryPeer<WaveEggshells>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEEGGSHELLS);
      EXPECT_FALSE(w->bKillBonus);
    }
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), 1u) << "the queue alone";
    auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
    EXPECT_NEAR(queue->releaseIntervalMin, 1.0, 1e-4);
    EXPECT_NEAR(queue->releaseIntervalMax, 1.0, 1e-4);
    const std::vector<Enemy*> members = membersOf(queue);
    ASSERT_EQ(members.size(), 30u);

    // The draws: the heading, then per shell r1, scale, speed, offset, the shell's own roll and
    // the passenger's construction (a chick one, a chicken two, a UFO none).
    NetRandom replay = before;
    std::vector<int> kindOfShell;
    float drift = 0.0f;
    wavetest::asEveryPeer(f, [&] {
      drift = WaveEggshells::driftOf(replay.getF(PI / 2.0f), 1.5707964f);
      for (int j = 0; j < 30; ++j) {
        const int k = WaveEggshells::kindOf(replay.getF(1.0f));
        for (int d = 0; d < 4; ++d) replay.next();
        if (k == 1) replay.next();
        if (k == 1) replay.next();
        if (k == 0) replay.next();
        kindOfShell.push_back(k);
      }
    });
    int kindsSeen[3] = {0, 0, 0};
    const EdgeRect field = f.gc->getPlayfieldBounds();
    // The margin goes by the wave's own zoom, the field by the controller's.
    const float m = 50.0f * f.gc->getCurrentWave()->zoom;
    for (size_t j = 0; j < members.size(); ++j) {
      SCOPED_TRACE("shell " + std::to_string(j));
      const int k = kindOfShell[j];
      ++kindsSeen[k];
      auto* shell = dynamic_cast<EggShell*>(members[j]);
      ASSERT_NE(shell, nullptr);
      ASSERT_EQ(shell->getRuntimeClass(), EggShell::staticRuntimeClass());
      EXPECT_EQ(shell->coinKind, k + 1) << "the coin of its size class";
      EXPECT_EQ(shell->hitPoints, 900);
      const float least = 0.5f + 0.2f * float(k);
      EXPECT_GE(shell->scale.x, least);
      EXPECT_LT(shell->scale.x, least + 0.1f);
      MoverSequence* sequence = shell->getMoverSequence();
      auto* start = dynamic_cast<MoverFixed*>(sequence->getPrevious());
      if (j > 0) {
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR(start->rotation, drift, 1e-3f);
        const Vector3 s = start->position;
        const bool bOnGrownBorder = std::fabs(s.x - (field.left - m)) < 0.1f || std::fabs(s.x - (field.right + m)) < 0.1f ||
                                    std::fabs(s.y - (field.top + m)) < 0.1f || std::fabs(s.y - (field.bottom - m)) < 0.1f;
        const bool bOutside = s.x < field.left - m || s.x > field.right + m || s.y > field.top + m || s.y < field.bottom - m;
        EXPECT_TRUE(bOnGrownBorder || bOutside) << s.x << ", " << s.y;
        // Upstream: the start lies against the drift from the centre.
        EXPECT_LT(s.x * std::cos(drift) + s.y * std::sin(drift), 0.0f);
      }
      auto* line = wavetest::moverOf<MoverLinear>(sequence);
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->bRemoveOwnerOutside);
      const float speed = line->velocity.length();
      const float speeds[3][2] = {{50.0f, 65.0f}, {65.0f, 80.0f}, {80.0f, 100.0f}};
      EXPECT_GE(speed, speeds[k][0] - 0.1f);
      EXPECT_LT(speed, speeds[k][1] + 0.1f);
      EXPECT_NEAR(std::atan2(line->velocity.y, line->velocity.x) + 2.0f * PI, drift, 2e-3f) << "one heading for all";

      Enemy* inside = dynamic_cast<Enemy*>(shell->getContents());
      ASSERT_NE(inside, nullptr);
      EXPECT_EQ(inside->getRuntimeClass(), passengerClassOf(k + 1));
      EXPECT_EQ(inside->getParent(), nullptr) << "outside the tree while inside";
      EXPECT_TRUE(inside->isValidUID());
      EXPECT_TRUE(inside->bIntangible);
      MoverSequence* ride = inside->getMoverSequence();
      EXPECT_EQ(ride->facingMode, k == 2 ? 2 : 1);
      EXPECT_EQ(ride->loopMode, 2);
      auto* roam = wavetest::moverOf<MoverRandomCurve>(ride);
      ASSERT_NE(roam, nullptr);
      EXPECT_FLOAT_EQ(roam->value, 100.0f);
      EXPECT_FALSE(roam->bValueIsRate);
      EXPECT_FLOAT_EQ(roam->x1, -0.8f);
      EXPECT_FLOAT_EQ(roam->y1, 0.8f);
      EXPECT_FLOAT_EQ(roam->x2, 0.8f);
      EXPECT_FLOAT_EQ(roam->y2, -0.5f);
      EXPECT_FLOAT_EQ(roam->tangentLength, 200.0f);
      if (k == 1) {
        auto* chicken = static_cast<Viruvor*>(inside);
        EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
        EXPECT_EQ(chicken->skinVariant, 8);
      }
      for (EggShell* copy : f.copies(shell)) {
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->getContents(), nullptr);
        EXPECT_EQ(copy->getContents()->objectUID, inside->objectUID);
      }
    }
    EXPECT_TRUE(replay == after) << "the script draws this and no more";
    std::printf("zoom %.1f: %d chicks, %d chickens, %d UFOs\n", zoom, kindsSeen[0], kindsSeen[1], kindsSeen[2]);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone, the first shell drifts through the field and out; gone, it takes its passenger
// with it on every peer, without a warning. A shell broken in the field lets its passenger out
// into the enemy layer, tangible, from the shell's place, to roam on random curves, and drops
// one floating coin of its size class. Shooting every shell and every passenger as they come
// wins the wave, with no clean sweep.
TEST(WaveEggshellsScript, BrokenShellsLetTheirPassengersOutWholeOnesLeaveWithThem) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 26));
  auto* queue = childrenOf<EnemyGroupTimedQueue>(f.gc->enemyLayer).at(0);
  const std::vector<Enemy*> members = membersOf(queue);
  ASSERT_EQ(members.size(), 30u);
  auto* first = static_cast<EggShell*>(members[0]);
  const uint32_t firstId = uint32_t(first->objectUID);
  const uint32_t firstPassenger = uint32_t(first->getContents()->objectUID);
  const int warnings = f.h.env.countInLog("WARNING: ");
  const double frame = gametest::SessionHarness::FRAME;
  for (int k = 0; k < int(25.0 / frame) && f.h.server->findObject(firstId); ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    f.h.frame();
  }
  f.h.frames(2);
  for (NetRole* role : f.roles()) {
    EXPECT_EQ(role->findObject(firstId), nullptr) << "the shell drifted out";
    EXPECT_EQ(role->findObject(firstPassenger), nullptr) << "with its passenger";
  }
  EXPECT_EQ(f.h.env.countInLog("WARNING: "), warnings);
  EXPECT_EQ(f.gc->state, GameController::PLAYING);

  // The released shell nearest the centre breaks.
  EggShell* shell = nullptr;
  for (EggShell* s : childrenOf<EggShell>(queue))
    if (!shell || s->position.length() < shell->position.length()) shell = s;
  ASSERT_NE(shell, nullptr);
  auto* passenger = dynamic_cast<Enemy*>(shell->getContents());
  ASSERT_NE(passenger, nullptr);
  const int32_t coin = shell->coinKind;
  const Vector3 broke = shell->position;
  for (GameController* gc : f.controllers()) ASSERT_TRUE(childrenOf<CollectibleFloatingCoin>(gc->collectibleLayer).empty());
  f.h.asServer([&] { Enemy::die(shell, nullptr); });
  f.h.frames(3);
  wavetest::holdFire(f.gc->enemyLayer);
  for (GameController* gc : f.controllers()) {
    const auto coins = childrenOf<CollectibleFloatingCoin>(gc->collectibleLayer);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->coinType, coin);
  }
  for (Enemy* copy : f.copies(passenger)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->bIntangible);
    EXPECT_LT((copy->position - broke).length(), 10.0f) << "from the shell's place";
  }
  EXPECT_EQ(passenger->getParent(), f.gc->enemyLayer);
  f.h.run(2.0);
  wavetest::holdFire(f.gc->enemyLayer);
  EXPECT_NE(dynamic_cast<MoverRandomCurve*>(passenger->getMoverSequence()->getCurrent()), nullptr) << "roaming";
  wavetest::clearShots(f);
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  EXPECT_GT(wavetest::killUntilWon(f, 40.0), 0);
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
  f.h.frames(2);
  for (PlayerInfo* p : f.players())
    for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, 0) << "no clean sweep";
  wavetest::letCoinsDriftOut(f, 20.0);
  for (GameController* gc : f.controllers())
    EXPECT_TRUE(childrenOf<CollectibleFloatingCoin>(gc->collectibleLayer).empty()) << "the coins drift off";
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
