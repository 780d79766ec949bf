// The crab's arms on a server and two clients: the chain each builds, the pose that ripples
// back from the tip, links turning the long way through 0, the throw cycle's timing and its
// throws; and what a hostile peer may not make an arm do.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"
#include "engine/core/BasicLink.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/crab/CrabSegment.h"
#include "game/bosses/crab/CrabSegmentLaser.h"
#include "game/bosses/crab/CrabSegmentLaunch.h"
#include "game/bosses/crab/CrabTentacleLaser.h"
#include "game/bosses/crab/CrabTentacleLaunch.h"
#include "game/core/Spawn.h"
#include "game/projectiles/BulletLaunchChick.h"
#include "game/projectiles/BulletLaunchViruvor.h"
#include "game/projectiles/BulletTaper.h"

using wavetest::WaveField;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

template <class T>
T* makeArm(WaveField& f, float x, float angle, int32_t links) {
  return f.spawnEnemy<T>([&](T* t) { T::construct(t, x, 0.0f, 0.0f, angle, links); });
}

std::vector<CrabSegment*> membersOf(OxaBase* arm) {
  std::vector<CrabSegment*> out;
  for (BasicLink* l = arm->firstChild; l; l = l->next) out.push_back(dynamic_cast<CrabSegment*>(l));
  return out;
}

}  // namespace

// Links by their number (outside 1 to 3 none), the tip 96 units out; the launch tip's chain
// scale is 0.75 with exactly two links and 0.5625 otherwise, the laser tip's 0.75 with one or
// two links. Every peer holds the same chain, and an arm at a negative x mirrors every member.
TEST(CrabArmPeers, BuildsItsChainByTheNumberOfLinks) {
  struct Case {
    int32_t links;
    int members;
    float launchTip, laserTip;
  } cases[] = {{0, 1, 0.5625f, 0.5625f}, {1, 2, 0.5625f, 0.75f}, {2, 3, 0.75f, 0.75f},
               {3, 4, 0.5625f, 0.5625f}, {4, 1, 0.5625f, 0.5625f}};
  for (const Case& c : cases) {
    WaveField f(2);
    for (const float x : {90.0f, -90.0f}) {
      auto* launch = makeArm<CrabTentacleLaunch1>(f, x, 0.0f, c.links);
      auto* laser = makeArm<CrabTentacleLaser>(f, x, 0.0f, c.links);
      for (OxaBase* arm : {static_cast<OxaBase*>(launch), static_cast<OxaBase*>(laser)}) {
        const std::vector<CrabSegment*> members = membersOf(arm);
        ASSERT_EQ(int(members.size()), c.members) << c.links;
        for (CrabSegment* m : members) EXPECT_EQ(m->bFlipped, x < 0.0f) << c.links;
        EXPECT_EQ(members.back()->position.x, 96.0f) << c.links;
      }
      ASSERT_NE(launch->getLaunchSegment(), nullptr);
      ASSERT_NE(laser->getLaserSegment(), nullptr);
      EXPECT_EQ(launch->getLaunchSegment()->chainScale, c.launchTip) << c.links;
      EXPECT_EQ(laser->getLaserSegment()->chainScale, c.laserTip) << c.links;
      EXPECT_EQ(launch->state, CrabTentacleLaunch::RESTING) << "a built launch arm rests";
      EXPECT_EQ(laser->state, 0) << "a laser arm keeps its state";
    }
    f.h.frames(2);
    EXPECT_EQ(f.h.divergence(), "") << c.links;
  }
}

// A pose hands the tip its angle at once over 1 / rate, the next link 0.125 / rate later over
// 0.75 / rate, the base link a further 0.09375 / rate later over 0.5625 / rate; the angles go
// by index from the base (a two-link arm's tip takes angle 2, angle 3 goes nowhere), negated
// on a mirrored arm.
TEST(CrabArmPeers, PoseRipplesBackFromTheTip) {
  WaveField f(2);
  const float rate = 0.5f;
  for (const float x : {90.0f, -90.0f}) {
    auto* arm = makeArm<CrabTentacleLaser>(f, x, 0.0f, 2);
    f.h.asServer([&] { CrabTentacle::setPose(arm, 0.1f, 0.2f, 0.3f, 0.4f, rate); });
    f.h.frames(1);
    const float sign = x < 0.0f ? -1.0f : 1.0f;
    struct Expected {
      float angle;
      double delay;
      float rate;
    } expected[] = {{0.1f, 0.4375, rate / 0.5625f}, {0.2f, 0.25, rate / 0.75f}, {0.3f, 0.0, rate}};
    for (CrabTentacleLaser* copy : f.copies(arm)) {
      const std::vector<CrabSegment*> members = membersOf(copy);
      ASSERT_EQ(members.size(), 3u);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(members[i]->targetAngle, sign * expected[i].angle, 2e-3f) << i;
        // One frame on: the tip's turn has begun, the others' delays have run down by a frame.
        if (expected[i].delay > 0.0)
          EXPECT_NEAR(members[i]->turnDelay, expected[i].delay - f.h.frameTime, 2e-3) << i;
        else
          EXPECT_LT(members[i]->turnDelay, 0.0) << i;
        EXPECT_NEAR(members[i]->linkAngle.rate, expected[i].rate, 2e-3f) << i;
      }
    }
    // The tip is there after 1 / rate seconds; the base link, started last, after its own time.
    f.h.run(1.0 / rate + 0.05);
    for (CrabTentacleLaser* copy : f.copies(arm)) {
      const std::vector<CrabSegment*> members = membersOf(copy);
      EXPECT_NEAR(members[2]->rotation.z, sign * 0.3f, 2e-3f);
      EXPECT_NEAR(members[0]->rotation.z, sign * 0.1f, 2e-3f);
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A link from -0.9 pi to 0.9 pi (and back) turns the long way, through 0, never across pi;
// angles outside [-pi, pi) are brought into it first.
TEST(CrabArmPeers, LinksTurnThroughZeroBetweenTheFarAngles) {
  for (const float a : {-PI, PI, 3.0f * PI / 2.0f, -3.0f * PI / 2.0f, 0.25f}) {
    const float n = CrabSegment::normalizedTarget(a, false);
    EXPECT_GE(n, -PI) << a;
    EXPECT_LT(n, PI) << a;
    EXPECT_NEAR(std::cos(n), std::cos(a), 1e-5f) << a;
  }
  EXPECT_EQ(CrabSegment::normalizedTarget(0.25f, true), -0.25f);
  for (const float from : {0.9f * PI, -0.9f * PI}) {
    WaveField f(2);
    auto* arm = makeArm<CrabTentacleLaser>(f, 90.0f, 0.0f, 1);
    CrabSegment* tip = membersOf(arm).back();
    f.h.asServer([&] { CrabSegment::turnTo(tip, from, 0.0f, 10.0f); });
    f.h.run(0.3);
    ASSERT_NEAR(tip->rotation.z, from, 2e-3f);
    f.h.asServer([&] { CrabSegment::turnTo(tip, -from, 0.0f, 1.0f); });
    bool crossedZero = false;
    for (int i = 0; i < int(1.1 / f.h.frameTime); ++i) {
      f.h.frame();
      for (CrabSegment* copy : f.copies(tip)) {
        EXPECT_LE(std::abs(copy->rotation.z), 0.9f * PI + 1e-3f) << "never across pi";
        crossedZero = crossedZero || std::abs(copy->rotation.z) < 0.1f;
      }
    }
    EXPECT_TRUE(crossedZero) << from;
    EXPECT_NEAR(tip->rotation.z, -from, 2e-3f);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Three throws at speed 0.5: wind-up and throw 2 s each, so a throw every 4 s, then the rest
// pose at once; each throw releases the tip's load (forced at the next wind-up at the latest),
// a chick for cargo 1 or 2, a chicken for 3 or 4. Every peer follows the cycle; ids, poses and
// generators agree at the end. No throws at all: the arm only rests again.
TEST(CrabArmPeers, ThrowCycleTakesTwoHalvesPerThrow) {
  struct Case {
    int32_t throws, cargo;
    float speed;
    bool chicks;
  } cases[] = {{3, 2, 0.5f, true}, {2, 4, 1.0f, false}, {0, 1, 0.5f, true}};
  for (const Case& c : cases) {
    WaveField f(2);
    gameState->settings.detail = 0;  // no feathers: the layers are compared
    f.giveShips();
    auto* arm = makeArm<CrabTentacleLaunch1>(f, 90.0f, 0.0f, 2);
    std::vector<std::pair<int32_t, double>> states;
    f.h.asServer([&] { CrabTentacleLaunch::startLaunching(arm, c.speed, c.throws, c.cargo, 0.0f); });
    double t = 0.0;
    int32_t last = -1;
    const double total = 2.0 * c.throws / c.speed + 1.0;
    std::set<int32_t> chicks, chickens;  // every bird seen on the server, by id
    for (int i = 0; i < int(total / f.h.frameTime); ++i) {
      if (arm->state != last) states.push_back({last = arm->state, t});
      f.h.frame();
      t += f.h.frameTime;
      for (BasicLink* l = f.gc->enemyShotLayer->firstChild; l; l = l->next) {
        if (auto* b = dynamic_cast<BulletLaunchChick*>(l)) chicks.insert(b->objectUID);
        if (auto* b = dynamic_cast<BulletLaunchViruvor*>(l)) chickens.insert(b->objectUID);
      }
    }
    std::vector<std::pair<int32_t, double>> want;
    for (int k = 0; k < c.throws; ++k) {
      want.push_back({CrabTentacleLaunch::WINDING_UP, 2.0 * k / c.speed});
      want.push_back({CrabTentacleLaunch::THROWING, (2.0 * k + 1.0) / c.speed});
    }
    want.push_back({CrabTentacleLaunch::RESTING, 2.0 * c.throws / c.speed});
    ASSERT_EQ(states.size(), want.size()) << c.throws;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(states[i].first, want[i].first) << i;
      EXPECT_NEAR(states[i].second, want[i].second, 0.05) << i;
    }
    EXPECT_EQ(int(chicks.size() + chickens.size()), c.throws) << c.throws;
    EXPECT_TRUE((c.chicks ? chickens : chicks).empty()) << c.throws;
    for (CrabTentacleLaunch* copy : f.copies(arm)) {
      EXPECT_EQ(copy->state, CrabTentacleLaunch::RESTING);
      EXPECT_EQ(copy->getLaunchSegment()->cargoType, 0) << "the tip is empty";
    }
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << c.throws << ": " << wavetest::whatDiverges(f);
  }
}

// With no player's ship the tip aims at nothing and keeps its load until the wind-up forces
// it out at its own angle.
TEST(CrabArmPeers, TipWithoutAShipKeepsItsLoadUntilForced) {
  WaveField f(2);
  auto* arm = makeArm<CrabTentacleLaunch1>(f, 90.0f, 0.0f, 2);
  CrabSegmentLaunch* tip = arm->getLaunchSegment();
  f.h.asServer([&] { CrabTentacleLaunch::startLaunching(arm, 1.0f, 1, 3, 0.0f); });
  f.h.run(1.5);
  EXPECT_EQ(tip->cargoType, 3) << "no ship to aim at: the load stays";
  EXPECT_NE(tip->target.get(), nullptr);
  f.h.run(1.0);
  EXPECT_EQ(tip->cargoType, 0) << "forced out at the wind-up";
  int thrown = 0;
  for (BasicLink* l = f.gc->enemyShotLayer->firstChild; l; l = l->next) thrown += dynamic_cast<BulletLaunchViruvor*>(l) ? 1 : 0;
  EXPECT_EQ(thrown, 1);
}

// A laser tip's beam starts at the muzzle and turns with the arm on every peer.
TEST(CrabArmPeers, LaserBeamStaysAtTheMuzzle) {
  WaveField f(2);
  auto* arm = makeArm<CrabTentacleLaser>(f, 90.0f, 0.0f, 1);
  CrabSegmentLaser* tip = arm->getLaserSegment();
  f.h.asServer([&] {
    CrabTentacle::setPose(arm, -PI / 4, 0.0f, 0.0f, 0.0f, 1.0f);
    CrabSegmentLaser::fire(tip, 2.0f);
  });
  f.h.run(0.5);
  for (CrabSegmentLaser* copy : f.copies(tip)) {
    auto* beam = dynamic_cast<BulletTaper*>(copy->beam.get());
    ASSERT_NE(beam, nullptr);
    const Vector3 m = copy->muzzle();
    EXPECT_NEAR(beam->position.x, m.x, 1e-3f);
    EXPECT_NEAR(beam->position.y, m.y, 1e-3f);
    EXPECT_NEAR(beam->rotation.z, copy->beamAngle(), 1e-4f);
  }
  f.h.run(2.5);
  for (CrabSegmentLaser* copy : f.copies(tip)) EXPECT_EQ(copy->beam.get(), nullptr) << "the beam has ended";
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {
class CrabArmMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    arm = new CrabTentacleLaunch1();
    server.registerObject(arm);
    tip = new CrabSegmentLaunch();
    server.registerObject(tip);
    link = new CrabSegmentTentacle();
    server.registerObject(link);
  }
  int warningsOf(const std::function<void()>& f) {
    const int before = env.countInLog("WARNING: ");
    f();
    return env.countInLog("WARNING: ") - before;
  }
  CrabTentacleLaunch1* arm = nullptr;
  CrabSegmentLaunch* tip = nullptr;
  CrabSegmentTentacle* link = nullptr;
};
using hostilecall::Field;
}  // namespace

// Speeds, rates and durations of 0 or less or past their bounds (a half float is always a
// number on the wire), throw counts past the bound and cargo
// types outside 0 to 4 are refused where they are read; the arm stays as it was.
TEST_F(CrabArmMessageTest, SpeedsCountsAndCargoOutOfRangeAreRefused) {
  CrabTentacleLaunch1* mine = onClient(arm);
  struct Case {
    const char* what;
    float speed, delay;
    int32_t throws, cargo;
  } cases[] = {{"zero speed", 0.0f, 0.0f, 1, 1},          {"negative speed", -1.0f, 0.0f, 1, 1},
               {"speed past the bound", 500.0f, 0.0f, 1, 1}, {"negative delay", 1.0f, -1.0f, 1, 1},
               {"too many throws", 1.0f, 0.0f, 17, 1},    {"negative throws", 1.0f, 0.0f, -1, 1},
               {"unknown cargo", 1.0f, 0.0f, 1, 5},       {"negative cargo", 1.0f, 0.0f, 1, -1}};
  for (const Case& c : cases) {
    EXPECT_GE(warningsOf([&] {
                deliver("CrabTentacleLaunchStartLaunchingRPC", arm,
                        {Field::half(c.speed), Field::half(c.delay), Field::integer(c.throws), Field::integer(c.cargo)});
              }),
              1)
        << c.what;
    EXPECT_EQ(mine->state, 0) << c.what;
    EXPECT_EQ(mine->throwsLeft, 0) << c.what;
  }
  for (const int32_t cargo : {5, -1, 1000})
    EXPECT_GE(warningsOf([&] { deliver("CrabSegmentLaunchSetCargoRPC", tip, {Field::integer(cargo)}); }), 1) << cargo;
  EXPECT_EQ(onClient(tip)->cargoType, 0);
  for (const float rate : {0.0f, -2.0f, 5000.0f})
    EXPECT_GE(warningsOf([&] {
                deliver("CrabSegmentTurnToRPC", link, {Field::half(0.5f), Field::half(0.0f), Field::half(rate)});
              }),
              1)
        << rate;
  for (const float rate : {0.0f, -1.0f})
    EXPECT_GE(warningsOf([&] {
                deliver("CrabTentacleSetPoseRPC", arm,
                        {Field::half(0), Field::half(0), Field::half(0), Field::half(0), Field::half(rate)});
              }),
              1)
        << rate;
  EXPECT_EQ(onClient(link)->turnDelay, -1.0) << "no turn pending";
}

// A state copy of an arm or a tip that no server writes is refused as a whole.
TEST_F(CrabArmMessageTest, StateCopiesOutOfRangeAreRefused) {
  CrabTentacleLaunch1* mine = onClient(arm);
  struct Case {
    const char* what;
    int32_t state;
    float speed;
    int32_t throws, cargo;
  } cases[] = {{"unknown state", 4, 1.0f, 1, 1}, {"zero speed", 2, 0.0f, 1, 1}, {"speed past the bound", 2, 500.0f, 1, 1},
               {"too many throws", 2, 1.0f, 100, 1}, {"unknown cargo", 2, 1.0f, 1, 7}};
  for (const Case& c : cases) {
    server.makeCurrent();
    arm->state = c.state;
    arm->speed = c.speed;
    arm->throwsLeft = c.throws;
    arm->cargoType = c.cargo;
    Packet p;
    arm->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    EXPECT_EQ(warningsOf([&] { mine->serializeState(&p); }), 1) << c.what;
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(mine->state, 0) << c.what;
    EXPECT_EQ(mine->speed, 1.0f) << c.what;
  }
  CrabSegmentLaunch* myTip = onClient(tip);
  for (const int32_t cargo : {5, -1}) {
    server.makeCurrent();
    tip->cargoType = cargo;
    Packet p;
    tip->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    EXPECT_EQ(warningsOf([&] { myTip->serializeState(&p); }), 1) << cargo;
    EXPECT_EQ(myTip->cargoType, 0) << cargo;
  }
  server.makeCurrent();
  tip->cargoType = 0;
  tip->chainScale = 0.0f;
  Packet p;
  tip->serializeState(&p);
  p.rewindToRead();
  client.makeCurrent();
  EXPECT_EQ(warningsOf([&] { myTip->serializeState(&p); }), 1) << "a chain scale of 0";
  EXPECT_EQ(myTip->chainScale, 1.0f);
}

// An arm whose last member is not its tip (or that has none) finds no tip and throws nothing;
// a call a client sends, or one for a missing target, is dropped with a warning.
TEST_F(CrabArmMessageTest, WrongLastMemberAndStrayCallsDoNothing) {
  CrabTentacleLaunch1* mine = onClient(arm);
  EXPECT_EQ(mine->getLaunchSegment(), nullptr) << "no members";
  BasicLink::append(onClient(link), mine);
  EXPECT_EQ(mine->getLaunchSegment(), nullptr) << "a plain link last";
  deliver("CrabTentacleLaunchStartLaunchingRPC", arm,
          {Field::half(1.0f), Field::half(0.0f), Field::integer(2), Field::integer(1)});
  EXPECT_EQ(mine->state, CrabTentacleLaunch::WINDING_UP) << "the cycle runs without a tip";
  BasicLink::remove(onClient(link), mine);
  EXPECT_GE(warningsOf([&] { deliverFromClient("CrabTentacleLaunchStartLaunchingRPC", arm); }), 1);
  EXPECT_GE(warningsOf([&] { deliverFromClient("CrabSegmentLaserFireRPC", tip); }), 1);
  EXPECT_GE(warningsOf([&] { deliver("CrabSegmentLaunchSetCargoRPC", nullptr, {Field::integer(1)}); }), 1);
  EXPECT_GE(warningsOf([&] { deliver("CrabSegmentLaserFireRPC", tip, {Field::half(1.0f)}); }), 1)
      << "a launch tip is no laser tip";
}
