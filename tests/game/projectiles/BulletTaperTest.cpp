// The tapered beams: the opening curve; on a server and two clients the wedge that hurts only
// while fully open, every tick, never behind its apex; the beam that goes with its firer; and
// launch values no honest server sends, refused with a "WARNING: " line.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../enemies/ChickenField.h"
#include "game/HostileCallTest.h"
#include "game/projectiles/BulletTaper.h"

using enemytest::ChickenField;
using hostilecall::Field;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The chicken family's field with the way a boss fires a beam.
struct TaperField : ChickenField {
  // Server code as a boss fires: made, registered, launched from the firer, announced and put
  // into the enemies' shot layer.
  template <class T = BulletTaperRings>
  T* fire(OxaBase* firer, Vector3 at, float angle, float width, double rate, double fade) {
    T* beam = nullptr;
    asServer([&] {
      beam = new T();
      h.server->registerObject(beam);
      BulletTaper::launch(beam, firer, at, angle, width, rate, fade);
      OxaBase::netCallPostReplicate(beam);
      OxaBase::netCallPostSpawn(beam);
      OxaBase::netAddChild(gc->enemyShotLayer, beam);
    });
    return beam;
  }
};

}  // namespace

// Eases out to the full width over the first fade, holds, eases in to nothing over the last.
TEST(TaperBeam, OpeningFollowsItsProgress) {
  const float W = 0.4f;
  struct Case {
    float progress;
    float opening;
  } cases[] = {{0.0f, 0.0f},       {0.0625f, W * 0.75f}, {0.125f, W},        {0.5f, W},
               {0.875f, W},        {0.9375f, W * 0.25f}, {1.0f, 0.0f},       {1.5f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(BulletTaper::openingAt(c.progress, W, 0.125), c.opening, 1e-5f) << c.progress;
  EXPECT_NEAR(BulletTaper::openingAt(0.3f, W, 0.0), W, 1e-6f) << "no fade: open at once";
}

// A beam of fade 0.25 and rate 2 lives half a second: it hurts a ship inside its wedge on each
// of the 25 ticks of its open quarter second and never while it opens or closes; a ship behind
// its apex or beside the wedge is never hit. Every peer removes it at the end.
TEST(TaperBeamPeers, HurtsInsideItsWedgeOnEveryOpenTick) {
  struct Case {
    const char* where;
    Vector3 ship;
    size_t hits;
  } cases[] = {
      {"straight ahead", {0, -200, 0}, 25},
      {"at the wedge's edge, inside", {60, -200, 0}, 25},
      {"beside the wedge", {200, -100, 0}, 0},
      {"behind the apex", {0, 250, 0}, 0},
  };
  for (const Case& c : cases) {
    TaperField f;
    const std::vector<TestGameObject*> ships = f.giveShips({c.ship, {-390, 290, 0}}, 10.0f);
    Enemy* firer = f.spawn({0, 200, 0}, 1000);
    f.frames(2);
    BulletTaper* beam = f.fire(firer, {0, 200, 0}, -PI / 2, PI / 8, 2.0, 0.25);
    const auto id = static_cast<uint32_t>(beam->objectUID);
    f.run(0.7);
    for (TestGameObject* ship : f.copies(ships[0])) {
      EXPECT_EQ(ship->damages.size(), c.hits) << c.where;
      for (const auto& d : ship->damages) EXPECT_EQ(d.damage, 1) << c.where;
    }
    EXPECT_TRUE(f.copies(ships[1])[0]->damages.empty()) << c.where;
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << c.where;
    EXPECT_EQ(f.h.divergence(), "") << c.where;
  }
}

// The beam goes at once when its firer does, whether it is still opening, open or closing.
TEST(TaperBeamPeers, GoesWithItsFirerInEveryPhase) {
  for (const double after : {0.05, 0.25, 0.45}) {
    TaperField f;
    f.giveShips({{-390, 290, 0}, {390, 290, 0}}, 10.0f);
    Enemy* firer = f.spawn({0, 200, 0}, 1000);
    const auto firerId = static_cast<uint32_t>(firer->objectUID);
    f.frames(2);
    BulletTaper* beam = f.fire(firer, {0, 200, 0}, -PI / 2, PI / 8, 2.0, 0.25);
    const auto id = static_cast<uint32_t>(beam->objectUID);
    f.run(after);
    ASSERT_NE(f.h.server->findObject(id), nullptr) << after;
    f.asServer([&] { firer->destroy(); });
    f.frames(3);
    ASSERT_EQ(f.h.server->findObject(firerId), nullptr) << after;
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << after;
    EXPECT_EQ(f.h.divergence(), "") << after;
  }
}

// Every class keeps its row's look; only the rings start with no width at the firer.
TEST(TaperBeamPeers, KindsCarryTheirLooks) {
  TaperField f;
  struct Case {
    BulletTaper* beam;
    float baseWidth, scroll, pitch, drawScale;
  } cases[] = {
      {new BulletTaperRings(), 0.0f, 192.0f, 1.0f, 2.0f},
      {new BulletTaperElectro(), 32.0f, 1024.0f, 0.5f, 2.0f},
      {new BulletTaperGold(), 16.0f, 1024.0f, 1.0f, 1.0f},
      {new BulletTaperBlue(), 16.0f, 1024.0f, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const std::string name = c.beam->getRuntimeClass()->name;
    EXPECT_EQ(c.beam->baseWidth, c.baseWidth) << name;
    EXPECT_EQ(c.beam->scrollSpeed, c.scroll) << name;
    EXPECT_EQ(c.beam->soundPitch, c.pitch) << name;
    EXPECT_EQ(c.beam->drawScale, c.drawScale) << name;
    EXPECT_NE(c.beam->useGrid, 0.0f) << name;
    EXPECT_FALSE(c.beam->bDieOnImpact) << name;
    EXPECT_NE(c.beam->pRefQuad, nullptr) << name;
    EXPECT_NE(c.beam->loopSound, nullptr) << name;
    delete c.beam;
  }
}

namespace {
class TaperMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    beam = new BulletTaperRings();
    server.registerObject(beam);
    firer = new BulletTaperRings();
    server.registerObject(firer);
  }
  BulletTaper* beam = nullptr;
  BulletTaper* firer = nullptr;
};
}  // namespace

// A launch with an opening wider than a turn, a life that never ends, or fades that do not fit
// into it is refused whole, with a line naming the argument; the beam keeps what it had.
TEST_F(TaperMessageTest, LaunchOutOfRangeIsRefused) {
  struct Case {
    const char* what;
    float x, width, rate, fade;
    const char* refusedField;
  } cases[] = {
      {"wider than a turn", 0, 7.0f, 0.25f, 0.125f, "width"},
      {"no rate", 0, 0.4f, 0.0f, 0.125f, "rate"},
      {"negative rate", 0, 0.4f, -1.0f, 0.125f, "rate"},
      {"fades longer than the life", 0, 0.4f, 0.25f, 0.75f, "fade"},
      {"negative width", 0, -0.4f, 0.25f, 0.125f, "width"},
  };
  BulletTaper* mine = onClient(beam);
  for (const Case& c : cases) {
    const uint32_t refused = client.refusedMessages;
    const std::string line = std::string("WARNING: BulletTaperLaunchRPC::serializeArgs(): ") + c.refusedField + " ";
    const int warnings = env.countInLog(line);
    deliver("BulletTaperLaunchRPC", beam,
            {Field::pointer(firer), Field::half(c.x), Field::half(5), Field::half(-PI / 2), Field::half(c.width),
             Field::half(c.rate), Field::half(c.fade)});
    EXPECT_EQ(client.refusedMessages - refused, 1u) << c.what;
    EXPECT_EQ(env.countInLog(line) - warnings, 1) << c.what;
    EXPECT_EQ(mine->progressRate, 0.0) << c.what;
    EXPECT_EQ(mine->ref.get(), nullptr) << c.what;
  }
  deliver("BulletTaperLaunchRPC", beam,
          {Field::pointer(firer), Field::half(3), Field::half(5), Field::half(-PI / 2), Field::half(0.4f),
           Field::half(0.25f), Field::half(0.125f)});
  EXPECT_EQ(mine->progressRate, 0.25);
  EXPECT_EQ(mine->fadeFraction, 0.125);
  EXPECT_EQ(mine->ref.get(), onClient(firer));
  EXPECT_EQ(mine->position.x, 3.0f);
}
