// The chef's arm: where the hand sits for a bend, the throwing direction and the cone a ship
// must lie in on either side; on a server and two clients the arm built by its side, its bend
// easing over a second, a loaded arm throwing at its player's ship once and the food flying from
// the hand, arms that never throw (empty hand, no target, no ship, a player gone); and what a
// hostile server may not make an arm do.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/chef/IronChefArm.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletLaunchFood.h"

using wavetest::WaveField;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_CONE = PI / 32.0f;

IronChefArm* makeArm(WaveField& f, float x, float y, float angle, float z = 0.0f) {
  return f.spawnEnemy<IronChefArm>([&](IronChefArm* a) { IronChefArm::construct(a, x, y, z, angle, nullptr); });
}

Vector3 shipAt(PlayerInfo* p) { return dynamic_cast<GameObject*>(p->ship.get())->position; }

struct ArmField : WaveField {
  ArmField() : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 0;
  }
  void load(IronChefArm* arm, int32_t food, PlayerInfo* player) {
    h.asServer([&] {
      IronChefArm::setPhase(arm, food);
      IronChefArm::setTarget(arm, player);
    });
  }
  void bend(IronChefArm* arm, float angle, float rate) {
    h.asServer([&] { IronChefArm::setBend(arm, angle, 0.0f, rate); });
  }
  // The ships fly into their places first: frames until the player's stands still.
  void waitForShip(PlayerInfo* player) {
    for (int i = 0; i < 1000; ++i) {
      const Vector3 before = shipAt(player);
      h.frame();
      if (shipAt(player).x == before.x && shipAt(player).y == before.y) return;
    }
  }
  std::vector<BulletLaunchFood*> food(GameController* gc) {
    return wavetest::childrenOf<BulletLaunchFood>(gc->enemyShotLayer);
  }
};

}  // namespace

// The hand at the end of an arc of the strip's width: straight along x, a quarter turn ends
// 2w/pi out and 2w/pi up (down for a negative bend), a half turn 2w/pi straight up; bends below
// a thousandth are straight.
TEST(IronChefArm, HandSitsAtTheEndOfTheBentStrip) {
  const float w = 128.0f, q = 2.0f * w / PI;
  const struct {
    float bend, x, y;
  } cases[] = {{0.0f, w, 0.0f},         {0.0005f, w, 0.0f},      {PI / 2.0f, q, q},  {-PI / 2.0f, q, -q},
               {PI, 0.0f, q},           {-PI, 0.0f, -q},         {PI / 3.0f, w * 3.0f * std::sqrt(3.0f) / (2.0f * PI), w * 1.5f / PI}};
  for (const auto& c : cases) {
    const Vector3 h = IronChefArm::handOffset(c.bend, w);
    EXPECT_NEAR(h.x, c.x, 1e-3f) << c.bend;
    EXPECT_NEAR(h.y, c.y, 1e-3f) << c.bend;
    // The arc's length stays the strip's: the chord is never longer than it.
    EXPECT_LE(std::hypot(h.x, h.y), w + 1e-3f) << c.bend;
  }
}

// The food leaves a quarter turn clockwise from the hand's heading on the right arm and a
// quarter turn the other way on the mirrored one; the cone opens from there back towards the
// heading, so its middle lies half a cone's width (pi/32) that way.
TEST(IronChefArm, ThrowDirectionAndConeBySide) {
  const struct {
    float bend, base, side, direction;
  } cases[] = {{0.0f, 0.0f, 1.0f, -PI / 2.0f},         {-PI / 2.0f, 0.0f, 1.0f, -PI},
               {PI, 0.0f, 1.0f, PI / 2.0f},            {0.0f, PI, -1.0f, 3.0f * PI / 2.0f},
               {3.0f * PI / 8.0f, PI, -1.0f, 15.0f * PI / 8.0f}, {-PI, PI, -1.0f, PI / 2.0f}};
  for (const auto& c : cases) {
    const float d = IronChefArm::throwDirection(c.bend, c.base, c.side);
    EXPECT_NEAR(d, c.direction, 1e-5f) << c.bend << " " << c.side;
    EXPECT_NEAR(IronChefArm::coneMiddle(d, c.side, PI / 16.0f), d + c.side * HALF_CONE, 1e-6f);
  }
  // A ship of radius 10 at 300 units from the hand: inside the cone from its edge along the
  // direction to its far edge, outside beyond either edge by more than its radius, or behind.
  for (const float side : {1.0f, -1.0f}) {
    const float d = IronChefArm::throwDirection(0.0f, side > 0 ? 0.0f : PI, side);
    const float middle = IronChefArm::coneMiddle(d, side, PI / 16.0f);
    const struct {
      float angle, distance;
      bool inside;
    } ships[] = {{d, 300.0f, true},
                 {d + side * PI / 16.0f, 300.0f, true},
                 {d + side * HALF_CONE, 300.0f, true},
                 {d - side * 0.1f, 300.0f, false},
                 {d + side * (PI / 16.0f + 0.1f), 300.0f, false},
                 {d + PI, 300.0f, false}};
    for (const auto& s : ships) {
      HitSphere sphere;
      sphere.radius = 10.0f;
      sphere.position = Vector3(s.distance * std::cos(s.angle), s.distance * std::sin(s.angle), 0.0f);
      sphere.previousPosition = sphere.position;
      EXPECT_EQ(sphere.testHelper(Vector3(0, 0, 0), middle, PI / 16.0f, true), s.inside)
          << "side " << side << " at " << s.angle;
    }
  }
}

// Built alike on every peer: mirrored for a negative x only (0 is not), the hand skin, an empty
// hand, bend 0 of the easing type, one sphere of radius 25 ten units along the hand, no hit
// points; the z of the shoulder is never sent. A hit on it does nothing.
TEST(IronChefArmPeers, BuiltBySideWithItsSphereAndNoHitPoints) {
  ArmField f;
  f.giveShips();
  const struct {
    float x, angle;
    bool mirrored;
  } cases[] = {{-56.0f, PI, true}, {56.0f, 0.0f, false}, {0.0f, 0.0f, false}};
  for (const auto& c : cases) {
    IronChefArm* arm = makeArm(f, c.x, 100.0f, c.angle, 77.0f);
    f.h.frames(1);
    for (IronChefArm* copy : f.copies(arm)) {
      SCOPED_TRACE(c.x);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->bMirrored, c.mirrored);
      EXPECT_EQ(copy->side(), c.mirrored ? -1.0f : 1.0f);
      EXPECT_NEAR(copy->baseAngle, c.angle, 2e-3f) << "as the half float carries it";
      EXPECT_EQ(copy->pSkin, findSkin("ironchefArm:2"));
      EXPECT_EQ(copy->projectileIndex, IronChefArm::EMPTY_HAND);
      EXPECT_EQ(copy->heldProjectile.pSkin, nullptr);
      EXPECT_EQ(copy->bend.type, 5);
      EXPECT_EQ(copy->bend.value, 0.0f);
      EXPECT_EQ(copy->hitPoints, 0);
      EXPECT_EQ(copy->stripWidth, findSkin(c.mirrored ? "ironchefArm:1" : "ironchefArm:0")->width);
      EXPECT_EQ(copy->getMoverSequence()->position.z, 0.0f) << "z is not sent";
      EXPECT_NEAR(copy->armStrip.position.x, c.x, 0.05f);
      EXPECT_NEAR(copy->position.x, c.x + std::cos(copy->baseAngle) * copy->stripWidth, 0.05f) << "the hand at the strip's end";
      const std::vector<HitSphere*> spheres = wavetest::childrenOf<HitSphere>(&copy->hitSpheres);
      ASSERT_EQ(spheres.size(), 1u);
      EXPECT_EQ(spheres[0]->localOffset.x, 10.0f);
      EXPECT_EQ(spheres[0]->localOffset.y, 0.0f);
      EXPECT_EQ(spheres[0]->localRadius, IronChefArm::SPHERE_RADIUS);
    }
    auto* ship = dynamic_cast<GameObject*>(f.players()[0]->ship.get());
    auto* sphere = static_cast<HitSphere*>(arm->hitSpheres.getFirstChild());
    f.h.asServer([&] { HitSphere::damageOwner(sphere, ship, 5000, 0, arm->position.x, arm->position.y, 0); });
    f.h.frames(2);
    for (NetRole* role : f.roles()) EXPECT_NE(role->findObject(uint32_t(arm->objectUID)), nullptr) << "never dies by a hit";
    EXPECT_EQ(arm->hitPoints, 0);
  }
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}

// A bend of -3 pi/8 at rate 1 eases from 0 over one second along the easing curve of type 5, on
// every peer alike; a second bend during the swing starts from where the first had got to.
TEST(IronChefArmPeers, BendEasesOverOneSecondFromWhereItStands) {
  ArmField f;
  IronChefArm* arm = makeArm(f, 56.0f, 100.0f, 0.0f);
  f.bend(arm, -3.0f * PI / 8.0f, 1.0f);
  const float target = arm->bend.to;  // the half float the wire carries
  EXPECT_NEAR(target, -3.0f * PI / 8.0f, 1e-3f);
  const int half = int(0.5 / f.h.frameTime + 0.5);
  f.h.frames(half);
  const float midway = arm->bend.value;
  for (IronChefArm* copy : f.copies(arm)) {
    EXPECT_NEAR(copy->bend.value, InterpolatedValue::interpolate(5, 0.0f, target, copy->bend.progress), 1e-5f);
    EXPECT_NEAR(copy->bend.progress, 0.5f, 0.05f);
    EXPECT_EQ(copy->bend.value, midway);
  }
  EXPECT_LT(midway, 0.0f);
  EXPECT_GT(midway, target);
  f.bend(arm, 0.5f, 2.0f);
  EXPECT_EQ(arm->bend.from, midway) << "the second swing starts where the first stood";
  f.h.frames(1);
  for (IronChefArm* copy : f.copies(arm)) {
    EXPECT_EQ(copy->bend.from, arm->bend.from);
    EXPECT_EQ(copy->bend.rate, 2.0f);
  }
  f.h.frames(half + 2);
  for (IronChefArm* copy : f.copies(arm)) EXPECT_NEAR(copy->bend.value, 0.5f, 1e-3f);
  EXPECT_EQ(f.h.divergence(), "");
}

// A loaded right arm above a ship, swung from pi to -pi/2, throws its food once as its cone
// crosses the ship: one food of its frame from the hand's food point at 512 along the throwing
// direction, the hand empty on every peer; the food flies on along it, and the rest of the swing
// and a swing back throw nothing more.
TEST(IronChefArmPeers, LoadedArmThrowsAtItsPlayersShipOnce) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "left arm" : "right arm");
    ArmField f;
    f.giveShips();
    PlayerInfo* player = f.players()[1];
    f.waitForShip(player);
    const Vector3 ship = shipAt(player);
    IronChefArm* arm = makeArm(f, mirrored ? ship.x - 56.0f : ship.x + 56.0f, ship.y + 350.0f, mirrored ? PI : 0.0f);
    f.bend(arm, mirrored ? -PI : PI, 4.0f);
    f.h.run(0.5);
    f.load(arm, 5, player);
    f.h.frames(1);
    for (IronChefArm* copy : f.copies(arm)) {
      EXPECT_EQ(copy->projectileIndex, 5);
      EXPECT_EQ(copy->heldProjectile.pSkin, findFrames("ironchefProjectiles")->skins[5]);
    }
    f.bend(arm, mirrored ? PI / 2.0f : -PI / 2.0f, 1.0f);
    float direction = 0.0f;
    for (int frames = 0; frames < int(1.5 / f.h.frameTime) && f.food(f.gc).empty(); ++frames) {
      f.h.frame();
      direction = IronChefArm::throwDirection(arm->bend.value, arm->baseAngle, arm->side());
    }
    ASSERT_EQ(f.food(f.gc).size(), 1u) << "thrown during the swing";
    BulletLaunchFood* food = f.food(f.gc)[0];
    EXPECT_EQ(food->foodIndex, 5);
    EXPECT_EQ(food->speed, IronChefArm::THROW_SPEED);
    EXPECT_NEAR(food->rotation.z, direction, 1e-2f);
    // The ship within the cone from the food: off its line by less than the cone's width allows.
    const Vector3 toShip = shipAt(player) - food->position;
    const float off = std::cos(direction) * toShip.y - std::sin(direction) * toShip.x;
    EXPECT_LT(std::fabs(off), std::hypot(toShip.x, toShip.y) * std::sin(PI / 16.0f) + 30.0f) << "aimed at the ship";
    EXPECT_GT(std::cos(direction) * toShip.x + std::sin(direction) * toShip.y, 0.0f) << "towards it";
    f.h.frames(2);
    for (IronChefArm* copy : f.copies(arm)) {
      EXPECT_EQ(copy->projectileIndex, IronChefArm::EMPTY_HAND);
      EXPECT_EQ(copy->heldProjectile.pSkin, nullptr);
    }
    for (GameController* gc : f.controllers()) EXPECT_LE(f.food(gc).size(), 1u);
    f.bend(arm, mirrored ? -PI : PI, 1.0f);
    f.h.run(1.5);
    int thrown = 0;
    f.h.asServer([&] { thrown = int(f.food(f.gc).size()); });
    EXPECT_LE(thrown, 1) << "no second throw from the empty hand";
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

// Swung to and fro across the ship for three seconds, an arm never throws with an empty hand,
// without a target, at a player without a ship, or at a player who has left; the food it holds
// stays in its hand.
TEST(IronChefArmPeers, ArmsThatNeverThrow) {
  const struct {
    const char* what;
    int32_t food;
    bool target, ship, leaves;
  } cases[] = {{"empty hand", IronChefArm::EMPTY_HAND, true, true, false},
               {"no target", 3, false, true, false},
               {"a player without a ship", 3, true, false, false},
               {"a player who left", 3, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ArmField f;
    if (c.ship) f.giveShips();
    PlayerInfo* player = f.players()[1];
    if (c.ship) f.waitForShip(player);
    const Vector3 below = c.ship ? shipAt(player) : Vector3(0.0f, -250.0f, 0.0f);
    IronChefArm* arm = makeArm(f, below.x + 56.0f, below.y + 350.0f, 0.0f);
    f.load(arm, c.food, c.target ? player : nullptr);
    f.h.frames(1);
    if (c.leaves) {
      f.h.leave(1);
      f.h.frames(2);
      EXPECT_EQ(arm->target.get(), nullptr) << "the link let go of the player";
    }
    for (int swing = 0; swing < 3; ++swing) {
      f.bend(arm, swing % 2 ? PI : -PI / 2.0f, 1.0f);
      f.h.run(1.0);
    }
    for (GameController* gc : f.controllers()) EXPECT_TRUE(f.food(gc).empty());
    for (IronChefArm* copy : f.copies(arm)) EXPECT_EQ(copy->projectileIndex, c.food);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

namespace {
class IronChefArmMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    arm = new IronChefArm();
    server.registerObject(arm);
    other = new IronChefArm();
    server.registerObject(other);
  }
  int warningsOf(const std::function<void()>& f) {
    const int before = env.countInLog("WARNING: ");
    f();
    return env.countInLog("WARNING: ") - before;
  }
  IronChefArm* arm = nullptr;
  IronChefArm* other = nullptr;
};
using hostilecall::Field;
}  // namespace

// A food index that is neither the empty hand nor a frame of the sheet (here there is none), a
// bend rate of 0 or less or past its bound, and a target that is no player are refused where
// they are read; a call a client sends is dropped. The arm stays as it was; the honest calls
// run.
TEST_F(IronChefArmMessageTest, IndicesRatesAndTargetsOutOfRangeAreRefused) {
  IronChefArm* mine = onClient(arm);
  for (const int32_t food : {8, -2, 1000, -1000})
    EXPECT_GE(warningsOf([&] { deliver("IronChefArmSetPhaseRPC", arm, {Field::integer(food)}); }), 1) << food;
  EXPECT_EQ(mine->projectileIndex, IronChefArm::EMPTY_HAND);
  for (const float rate : {0.0f, -1.0f, 5000.0f})
    EXPECT_GE(warningsOf([&] { deliver("IronChefArmSetBendRPC", arm, {Field::half(1.0f), Field::half(0.0f), Field::half(rate)}); }), 1)
        << rate;
  EXPECT_EQ(mine->bend.to, 0.0f);
  EXPECT_GE(warningsOf([&] { deliver("IronChefArmSetTargetRPC", arm, {Field::pointer(other)}); }), 1) << "an arm is no player";
  EXPECT_EQ(mine->target.get(), nullptr);
  for (const char* call : {"IronChefArmSetPhaseRPC", "IronChefArmSetBendRPC", "IronChefArmSetTargetRPC", "IronChefArmConstructRPC"})
    EXPECT_GE(warningsOf([&] { deliverFromClient(call, arm); }), 1) << call;
  // This fixture has no food sheet: no frame can be held, only the empty hand.
  EXPECT_GE(warningsOf([&] { deliver("IronChefArmSetPhaseRPC", arm, {Field::integer(0)}); }), 1) << "no food frames";
  EXPECT_EQ(warningsOf([&] {
              deliver("IronChefArmSetPhaseRPC", arm, {Field::integer(IronChefArm::EMPTY_HAND)});
              deliver("IronChefArmSetBendRPC", arm, {Field::half(1.0f), Field::half(-3.19068f), Field::half(2.0f)});
            }),
            0);
  EXPECT_EQ(mine->projectileIndex, IronChefArm::EMPTY_HAND);
  EXPECT_EQ(mine->bend.to, 1.0f) << "the spare value does nothing";
  EXPECT_EQ(mine->bend.rate, 2.0f);
}

// A state copy with a food index out of the sheet, a target that is no player or a bend that
// never moves is refused whole; the arm keeps what it had.
TEST_F(IronChefArmMessageTest, StateCopiesOutOfRangeAreRefused) {
  IronChefArm* mine = onClient(arm);
  const struct {
    const char* what;
    int32_t food;
    OxaBase* target;
    float rate;
  } cases[] = {{"food past the sheet", 8, nullptr, 1.0f},
               {"negative food", -5, nullptr, 1.0f},
               {"a target that is no player", 2, other, 1.0f},
               {"a bend of rate 0", 2, nullptr, 0.0f}};
  for (const auto& c : cases) {
    server.makeCurrent();
    arm->projectileIndex = c.food;
    arm->target.setTarget(c.target);
    arm->bend.rate = c.rate;
    arm->baseAngle = 1.0f;
    Packet p;
    arm->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    EXPECT_EQ(warningsOf([&] { mine->serializeState(&p); }), 1) << c.what;
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(mine->projectileIndex, IronChefArm::EMPTY_HAND) << c.what;
    EXPECT_EQ(mine->target.get(), nullptr) << c.what;
    EXPECT_EQ(mine->baseAngle, 0.0f) << c.what;
  }
}
