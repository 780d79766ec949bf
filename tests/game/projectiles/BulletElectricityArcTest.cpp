// The electric arcs: the strength over their life; on a server and two clients the egg
// cannon's arc that rises, hurts and falls on its timetable, hurts only along its line and up
// to its length, catches a ship that crosses it between ticks and goes with its firer; the
// sweeping arc that turns the short way; and launch values and state copies no honest server
// writes, refused with a "WARNING: " line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../enemies/ChickenField.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/projectiles/BulletElectricityArc.h"
#include "game/projectiles/BulletElectricityArcExtended.h"

using enemytest::ChickenField;
using hostilecall::Field;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr double FRAME = gametest::GameHarness::FRAME;

// The egg cannon's values.
constexpr double RATE = 0.33;
constexpr double FADE = 0.1;

// The chicken family's field with the way a boss fires an arc.
struct ArcField : ChickenField {
  // Server code as a boss fires: made, registered, launched from the firer, announced and put
  // into the enemies' shot layer.
  BulletElectricityArc* fire(OxaBase* firer, Vector3 at, float angle, double rate = RATE, double fade = FADE) {
    BulletElectricityArc* arc = nullptr;
    asServer([&] {
      arc = new BulletElectricityArcBeam();
      h.server->registerObject(arc);
      BulletElectricityArc::launch(arc, firer, at, angle, rate, fade);
      addShot(arc);
    });
    return arc;
  }
  BulletElectricityArcExtended* sweep(OxaBase* firer, Vector3 at, float from, float to) {
    BulletElectricityArcExtended* arc = nullptr;
    asServer([&] {
      arc = new BulletElectricityArcExtendedBeam();
      h.server->registerObject(arc);
      BulletElectricityArcExtended::launch(arc, firer, at, from, to, 0.33, 0.125);
      addShot(arc);
    });
    return arc;
  }
  void addShot(OxaBase* arc) {
    OxaBase::netCallPostReplicate(arc);
    OxaBase::netCallPostSpawn(arc);
    OxaBase::netAddChild(gc->enemyShotLayer, arc);
  }
  bool exists(uint32_t id) { return h.server->findObject(id) != nullptr; }
};

// The egg cannon's arc drawn from far left along +x: its line ends at x = -200, inside the
// field, so ships both short of its end and past it stand in the field.
const Vector3 FAR_LEFT{-2600, 0, 0};

}  // namespace

// A linear rise over the first fade, full strength, a linear fall to nothing over the last.
TEST(ElectricArc, StrengthFollowsItsProgress) {
  struct Case {
    float progress;
    float strength;
  } cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.5f, 1.0f}, {0.9f, 1.0f},
               {0.95f, 0.5f}, {1.0f, 0.0f}, {1.2f, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(BulletElectricityArc::intensityAt(c.progress, FADE), c.strength, 1e-5f) << c.progress;
  EXPECT_NEAR(BulletElectricityArc::intensityAt(0.3f, 0.0), 1.0f, 1e-6f) << "no fade: on at once";
}

// The egg cannon's arc (rate 0.33, fade 0.1) lives about 3.03 s: 0.30 s rising, 2.42 s on and
// hurting a ship in its line on every tick, 0.30 s falling, then gone on every peer.
TEST(ElectricArcPeers, EggCannonArcRisesHurtsAndFallsOnItsTimetable) {
  ArcField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{-300, 0, 0}, {-390, 290, 0}}, 10.0f);
  Enemy* firer = f.spawn({0, 250, 0}, 1000);
  f.frames(2);
  BulletElectricityArc* arc = f.fire(firer, FAR_LEFT, 0.0f);
  const auto id = static_cast<uint32_t>(arc->objectUID);
  // Per tick after the launch: whether the ship was hurt in it, and whether the arc is there.
  std::vector<bool> hurt, there;
  size_t seen = 0;
  for (int i = 0; i < 320; ++i) {
    f.frames(1);
    const size_t now = ships[0]->damages.size();
    hurt.push_back(now > seen);
    there.push_back(f.exists(id));
    seen = now;
  }
  struct Point {
    double seconds;
    bool hurts, exists;
  } timetable[] = {{0.01, false, true}, {0.29, false, true}, {0.32, true, true},  {1.50, true, true},
                   {2.71, true, true},  {2.75, false, true}, {3.01, false, true}, {3.06, false, false}};
  for (const Point& p : timetable) {
    const auto tick = static_cast<size_t>(p.seconds / FRAME + 0.5) - 1;
    EXPECT_EQ(hurt[tick], p.hurts) << p.seconds << " s";
    EXPECT_EQ(there[tick], p.exists) << p.seconds << " s";
  }
  // Hurt on every tick of one unbroken stretch of 2.42 s.
  size_t first = 0, last = 0, hits = 0;
  for (size_t i = 0; i < hurt.size(); ++i)
    if (hurt[i]) {
      if (!hits) first = i;
      last = i;
      ++hits;
    }
  EXPECT_EQ(hits, last - first + 1) << "no tick left out";
  EXPECT_NEAR(double(first + 1) * FRAME, 0.30, 0.015);
  EXPECT_NEAR(double(hits) * FRAME, 2.42, 0.015);
  size_t gone = 0;
  while (gone < there.size() && there[gone]) ++gone;
  EXPECT_NEAR(double(gone + 1) * FRAME, 3.03, 0.015);
  for (TestGameObject* ship : f.copies(ships[0])) {
    EXPECT_EQ(ship->damages.size(), hits);
    for (const auto& d : ship->damages) EXPECT_EQ(d.damage, 1);
  }
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  EXPECT_EQ(f.h.divergence(), "");
}

// Only along its line and up to its length: a ship short of the end is hurt on every tick the
// arc is on; one a little past the end, or beside the line, or behind its start never.
TEST(ElectricArcPeers, HurtsAlongItsLineUpToItsLength) {
  struct Case {
    const char* where;
    Vector3 ship;
    bool hit;
  } cases[] = {
      {"in the line", {-300, 0, 0}, true},
      {"grazing the line", {-300, 8, 0}, true},
      {"its edge over the end", {-205, 0, 0}, true},
      {"just past the end", {-185, 0, 0}, false},
      {"far past the end", {200, 0, 0}, false},
      {"beside the line", {-300, 40, 0}, false},
  };
  for (const Case& c : cases) {
    ArcField f;
    const std::vector<TestGameObject*> ships = f.giveShips({c.ship, {-390, 290, 0}}, 10.0f);
    Enemy* firer = f.spawn({0, 250, 0}, 1000);
    f.frames(2);
    f.fire(firer, FAR_LEFT, 0.0f);
    f.run(3.2);
    for (TestGameObject* ship : f.copies(ships[0])) {
      if (c.hit)
        EXPECT_NEAR(double(ship->damages.size()) * FRAME, 2.42, 0.015) << c.where;
      else
        EXPECT_TRUE(ship->damages.empty()) << c.where;
    }
    EXPECT_TRUE(f.copies(ships[1])[0]->damages.empty()) << c.where;
    EXPECT_EQ(f.h.divergence(), "") << c.where;
  }
  // Behind the start: an arc from the field's middle pointing right.
  ArcField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{-60, 0, 0}, {-390, 290, 0}}, 10.0f);
  Enemy* firer = f.spawn({0, 250, 0}, 1000);
  f.frames(2);
  f.fire(firer, {0, 0, 0}, 0.0f);
  f.run(3.2);
  for (TestGameObject* ship : f.copies(ships[0])) EXPECT_TRUE(ship->damages.empty()) << "behind the start";
  EXPECT_EQ(f.h.divergence(), "");
}

// A ship that jumps across the line between two ticks is hurt in the tick it crosses, though
// it lies beside the line before and after; one that moves as far without crossing is not.
TEST(ElectricArcPeers, ShipCrossingTheLineBetweenTicksIsHit) {
  struct Case {
    const char* what;
    float toY;
    size_t hits;
  } cases[] = {{"across", -40.0f, 1}, {"along one side", 15.0f, 0}};
  for (const Case& c : cases) {
    ArcField f;
    const std::vector<TestGameObject*> ships = f.giveShips({{-300, 40, 0}, {-390, 290, 0}}, 10.0f);
    Enemy* firer = f.spawn({0, 250, 0}, 1000);
    f.frames(2);
    f.fire(firer, FAR_LEFT, 0.0f);
    f.run(1.0);
    ASSERT_TRUE(ships[0]->damages.empty()) << c.what;
    // Placed again every tick, as a ship's flight does, so each tick starts a new path.
    auto fly = [&](int ticks) {
      for (int i = 0; i < ticks; ++i) {
        f.asServer([&] { TestGameObject::place(ships[0], false, -300, c.toY); });
        f.frames(1);
      }
    };
    fly(1);
    EXPECT_EQ(ships[0]->damages.size(), c.hits) << c.what << ", in the tick of the move";
    fly(250);
    for (TestGameObject* ship : f.copies(ships[0])) EXPECT_EQ(ship->damages.size(), c.hits) << c.what;
    EXPECT_EQ(f.h.divergence(), "") << c.what;
  }
}

// The arc goes at once when its firer does, whether it is still rising, on or falling; one
// whose sphere was in its line is hurt no more.
TEST(ElectricArcPeers, GoesAtOnceWithItsFirer) {
  for (const double after : {0.1, 1.5, 2.9}) {
    ArcField f;
    const std::vector<TestGameObject*> ships = f.giveShips({{-300, 0, 0}, {-390, 290, 0}}, 10.0f);
    Enemy* firer = f.spawn({0, 250, 0}, 1000);
    f.frames(2);
    BulletElectricityArc* arc = f.fire(firer, FAR_LEFT, 0.0f);
    const auto id = static_cast<uint32_t>(arc->objectUID);
    f.run(after);
    ASSERT_TRUE(f.exists(id)) << after;
    f.asServer([&] { firer->destroy(); });
    f.frames(2);
    const size_t hits = ships[0]->damages.size();
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << after;
    f.run(0.5);
    EXPECT_EQ(ships[0]->damages.size(), hits) << after;
    EXPECT_EQ(f.h.divergence(), "") << after;
  }
}

// A sweep from a to a + 3 pi/2 takes the short way: a quarter turn backwards, easing in and
// out, so it is half way at half its life; every peer turns alike. A ship that the turning
// line passes over is hurt by it.
TEST(ElectricArcPeers, SweepTurnsTheShortWay) {
  ArcField f;
  // At 100 from the start, a quarter turn below it: the line passes it half way through.
  const std::vector<TestGameObject*> ships = f.giveShips({{100 * std::cos(-PI / 4), 100 * std::sin(-PI / 4), 0},
                                                          {-390, 290, 0}},
                                                         10.0f);
  Enemy* firer = f.spawn({0, 250, 0}, 1000);
  f.frames(2);
  const float start = 0.0f;
  BulletElectricityArcExtended* arc = f.sweep(firer, {0, 0, 0}, start, start + 3.0f * PI / 2.0f);
  const auto id = static_cast<uint32_t>(arc->objectUID);
  const double life = 1.0 / 0.33;
  f.run(life / 2.0);
  const float wrapped = std::remainder(arc->rotation.z, 2.0f * PI);
  EXPECT_NEAR(wrapped, -PI / 4.0f, 0.03f) << "half way along the quarter turn backwards";
  for (BulletElectricityArcExtended* copy : f.copies(arc))
    EXPECT_NEAR(std::remainder(copy->rotation.z - arc->rotation.z, 2.0f * PI), 0.0f, 0.01f);
  f.run(life / 2.0 - 0.05);
  ASSERT_TRUE(f.exists(id));
  EXPECT_NEAR(std::remainder(arc->rotation.z, 2.0f * PI), -PI / 2.0f, 0.01f) << "at its end as it dies out";
  EXPECT_FALSE(ships[0]->damages.empty()) << "the line passed over the ship";
  f.run(0.2);
  EXPECT_FALSE(f.exists(id));
  EXPECT_EQ(f.h.divergence(), "");
}

// Every class keeps its row's look.
TEST(ElectricArcPeers, KindsCarryTheirLooks) {
  ArcField f;
  struct Case {
    BulletElectricityArc* arc;
    float length, strength, drawScale;
  } cases[] = {{new BulletElectricityArcBeam(), 2400.0f, 1.0f, 3.0f},
               {new BulletElectricityArcExtendedBeam(), 1600.0f, 3.0f, 2.0f}};
  for (const Case& c : cases) {
    const std::string name = c.arc->getRuntimeClass()->name;
    EXPECT_EQ(c.arc->arcLength, c.length) << name;
    EXPECT_EQ(c.arc->strength, c.strength) << name;
    EXPECT_EQ(c.arc->drawScale, c.drawScale) << name;
    EXPECT_EQ(c.arc->shapeFactor, 0.75f) << name;
    EXPECT_EQ(c.arc->scrollSpeed, 4.0f) << name;
    EXPECT_FALSE(c.arc->bDieOnImpact) << name;
    EXPECT_NE(c.arc->pRefQuad, nullptr) << name;
    EXPECT_NE(c.arc->loopSound, nullptr) << name;
    delete c.arc;
  }
}

namespace {
class ArcMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    arc = new BulletElectricityArcBeam();
    server.registerObject(arc);
    sweeping = new BulletElectricityArcExtendedBeam();
    server.registerObject(sweeping);
  }
  BulletElectricityArc* arc = nullptr;
  BulletElectricityArcExtended* sweeping = nullptr;
};
}  // namespace

// A launch with a life that never ends or fades that do not fit into it is refused whole, by
// either arc, with a line naming the argument; the arc keeps what it had. An honest one is
// taken.
TEST_F(ArcMessageTest, LaunchOutOfRangeIsRefused) {
  struct Case {
    const char* what;
    float rate, fade;
    const char* refusedField;
  } cases[] = {
      {"no rate", 0.0f, 0.1f, "rate"},
      {"negative rate", -1.0f, 0.1f, "rate"},
      {"fades past the life", 0.33f, 0.75f, "fade"},
      {"negative fade", 0.33f, -0.1f, "fade"},
  };
  BulletElectricityArc* mine = onClient(arc);
  BulletElectricityArcExtended* mineSweeping = onClient(sweeping);
  for (const Case& c : cases) {
    const uint32_t refused = client.refusedMessages;
    const std::string line =
        std::string("WARNING: BulletElectricityArcLaunchRPC::serializeArgs(): ") + c.refusedField + " ";
    const std::string sweepLine =
        std::string("WARNING: BulletElectricityArcExtendedLaunchRPC::serializeArgs(): ") + c.refusedField + " ";
    const int warnings = env.countInLog(line);
    const int sweepWarnings = env.countInLog(sweepLine);
    deliver("BulletElectricityArcLaunchRPC", arc,
            {Field::pointer(sweeping), Field::half(3), Field::half(5), Field::half(0.5f), Field::half(c.rate),
             Field::half(c.fade)});
    deliver("BulletElectricityArcExtendedLaunchRPC", sweeping,
            {Field::pointer(arc), Field::half(3), Field::half(5), Field::half(0.5f), Field::half(2.0f),
             Field::half(c.rate), Field::half(c.fade)});
    EXPECT_EQ(client.refusedMessages - refused, 2u) << c.what;
    EXPECT_EQ(env.countInLog(line) - warnings, 1) << c.what;
    EXPECT_EQ(env.countInLog(sweepLine) - sweepWarnings, 1) << c.what;
    EXPECT_EQ(mine->progressRate, 0.0) << c.what;
    EXPECT_EQ(mine->ref.get(), nullptr) << c.what;
    EXPECT_EQ(mineSweeping->progressRate, 0.0) << c.what;
    EXPECT_EQ(mineSweeping->sweep.rate, 0.0f) << c.what;
  }
  deliver("BulletElectricityArcExtendedLaunchRPC", sweeping,
          {Field::pointer(arc), Field::half(3), Field::half(5), Field::half(1.0f), Field::half(2.5f),
           Field::half(0.25f), Field::half(0.125f)});
  EXPECT_EQ(mineSweeping->progressRate, 0.25);
  EXPECT_EQ(mineSweeping->fadeFraction, 0.125);
  EXPECT_EQ(mineSweeping->sweep.rate, 0.25f);
  EXPECT_EQ(mineSweeping->sweep.to, 2.5f);
  EXPECT_EQ(mineSweeping->ref.get(), onClient(arc));
  EXPECT_EQ(mineSweeping->position.x, 3.0f);
}

// A state copy with a rate or fade no arc has, or a sweep that turns backwards in time, is
// refused.
TEST_F(ArcMessageTest, StateOutOfRangeIsRefused) {
  BulletElectricityArcExtended* mine = onClient(sweeping);
  mine->progressRate = 0.25;
  mine->sweep.to = 1.0f;
  struct Case {
    const char* what;
    double rate, fade;
    float sweepRate;
  } cases[] = {{"negative rate", -0.5, 0.125, 0.25f},
               {"fade past half", 0.25, 0.6, 0.25f},
               {"sweep rate negative", 0.25, 0.125, -0.25f}};
  for (const Case& c : cases) {
    server.makeCurrent();
    sweeping->progressRate = c.rate;
    sweeping->fadeFraction = c.fade;
    sweeping->sweep.rate = c.sweepRate;
    Packet p;
    sweeping->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: BulletElectricityArc");
    mine->serializeState(&p);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: BulletElectricityArc") - warnings, 1) << c.what;
    EXPECT_EQ(mine->progressRate, 0.25) << c.what;
    EXPECT_EQ(mine->sweep.to, 1.0f) << c.what;
    EXPECT_EQ(mine->sweep.rate, 0.0f) << c.what;
  }
}
