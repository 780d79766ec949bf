/*
 * Runs the effect spawners and emitters without reading any pixels back: it calls a spawner or
 * builds an object, ticks it by hand, then inspects children, fields and the random state. Bursts
 * made on their own are held in a unique_ptr, while the lifetime tests hang them on a local layer,
 * tick that layer and expect it to end up empty. Tests that count or sort random pieces seed the
 * shared generator first, so their results repeat. The textures and skins come from the fixture
 * and must be registered before an effect looks them up.
 */
#include "game/effects/Effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "EffectsFixture.h"
#include "engine/core/Context.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ResourceManager.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/Ease.h"
#include "game/effects/EnergyPullEffect.h"
#include "game/effects/ExhaustEmitter.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/ParticleBurst.h"
#include "game/quads/RingQuad.h"
#include "game/effects/SparkParticle.h"
#include "game/effects/TimedEmitter.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
using EffectsTest = EffectsFixture;
}  // namespace

TEST_F(EffectsTest, EasingsClampTheirTime) {
  // A time outside 0 to 1 must give the end value exactly, hence the exact comparisons. Inside the
  // range both curves are quadratic: at 0.5, in gives 4 x 0.25 = 1 and out gives 4 x (1 - 0.25) =
  // 3.
  EXPECT_EQ(Ease::in(3, 7, -1), 3.0f);
  EXPECT_EQ(Ease::in(3, 7, 2), 7.0f);
  EXPECT_EQ(Ease::out(3, 7, -1), 3.0f);
  EXPECT_EQ(Ease::out(3, 7, 2), 7.0f);
  EXPECT_FLOAT_EQ(Ease::in(0, 4, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(Ease::out(0, 4, 0.5f), 3.0f);
}

// Short of a full circle no spark leaves within pi/8 of straight down; a full circle keeps them.
TEST_F(EffectsTest, SparksKeepStraightDownClearAndBendDownwards) {
  seedGameRandom(99);
  std::unique_ptr<ParticleBurst> fan(
      Effects::spawnSparks(400, skin("spark:0"), 0, 0, 0, 3 * PI / 2, PI, 10, 20, 1, 2, 1.0));
  // Straight down is 12 pi/8, so the wedge counted here reaches pi/8 to each side of it.
  int nearDown = 0;
  for (SparkParticle* s : children<SparkParticle>(fan.get()))
    if (s->rotation.z > 11 * PI / 8 && s->rotation.z < 13 * PI / 8) ++nearDown;
  EXPECT_EQ(nearDown, 0);
  std::unique_ptr<ParticleBurst> circle(
      Effects::spawnSparks(400, skin("spark:0"), 0, 0, 0, 3 * PI / 2, 2 * PI, 10, 20, 1, 2, 1.0));
  // The count carries on from the fan, which left it at 0, so whatever it holds afterwards came
  // from the full circle.
  for (SparkParticle* s : children<SparkParticle>(circle.get()))
    if (s->rotation.z > 11 * PI / 8 && s->rotation.z < 13 * PI / 8) ++nearDown;
  EXPECT_GT(nearDown, 0);

  // Straight up flies straight; along +x turns by -1 radian over the life.
  SparkParticle up(skin("spark:0"), 0, 0, 0, PI / 2, 100, 1, 1.0);
  SparkParticle along(skin("spark:0"), 0, 0, 0, 0, 100, 1, 1.0);
  EXPECT_EQ(up.scale.x, 0.0f) << "invisible until its first tick";
  // Adding 0.1 ten times in doubles gives 0.9999999999999999, a hair under the one-second life:
  // the sparks have reached their end pose but are not yet deleted. The extra 0.01 s below takes
  // them past it.
  for (int i = 0; i < 10; ++i) {
    up.tick(0, 0.1);
    along.tick(0, 0.1);
  }
  EXPECT_NEAR(up.position.x, 0.0f, 1e-3f);
  EXPECT_NEAR(up.position.y, 100.0f, 1e-3f);
  EXPECT_NEAR(along.rotation.z, -1.0f, 1e-5f);
  EXPECT_FALSE(along.bDeleted);
  along.tick(0, 0.01);
  EXPECT_TRUE(along.bDeleted);
}

TEST_F(EffectsTest, DebrisDrawsOnceMoreOnlyForMixedKinds) {
  struct Case {
    int kind;
    int drawsPerPiece;  // size, angle, the skin pick, then the particle's own five
  };
  // Kinds 6, 7 and 8 pick a skin for each piece, so ten pieces cost 80 draws; kinds 3 and 42 do
  // without the pick and cost 70. Kind 42 still makes its pieces and spends the same draws, but
  // they carry no frames.
  for (const Case c : {Case{3, 7}, Case{7, 8}, Case{6, 8}, Case{8, 8}, Case{42, 7}}) {
    seedGameRandom(5);
    std::unique_ptr<ParticleBurst> b(Effects::spawnDebris(10, c.kind, 0, 0, 0, 0, PI, 100, 50, 1, 2, true, 1, 0));
    // The 5 here must match the seed above, since the helper steps the generator on from it until
    // it meets the current state. An extra or missing draw in the spawner would shift every later
    // random choice.
    EXPECT_EQ(drawsBetween(5, gameRandomState), 10 * c.drawsPerPiece) << c.kind;
    for (DebrisParticle* d : children<DebrisParticle>(b.get())) {
      if (c.kind == 42) {
        EXPECT_EQ(d->frames, nullptr);
      } else {
        EXPECT_NE(d->frames, nullptr) << c.kind;
      }
    }
  }
}

TEST_F(EffectsTest, SmokeTrailsAlternateWithTheirDebris) {
  std::unique_ptr<ParticleBurst> plain(
      Effects::spawnSmokeTrail(nullptr, 4, 0, 0, 0, 0, PI, 200, 100, 1, 2, 3, 1.0, 0));
  std::vector<OxaBase*> kids = children<OxaBase>(plain.get());
  // An assert, not an expect, because the next line reads the first child and casts it unchecked.
  ASSERT_EQ(kids.size(), 4u);
  const auto* e = static_cast<TimedEmitter*>(kids[0]);
  EXPECT_EQ(e->smokeColourStart, 0xFFFF4000u);
  std::unique_ptr<ParticleBurst> led(
      Effects::spawnSmokeTrail(white, 4, 0, 0, 0, 0, PI, 200, 100, 1, 2, 0, 1.0, 0));
  kids = children<OxaBase>(led.get());
  ASSERT_EQ(kids.size(), 8u);
  // With a debris texture each trail adds two children, the emitter first and its debris second,
  // so debris sits at the odd indices.
  for (size_t i = 0; i < kids.size(); ++i) {
    const bool bDebris = dynamic_cast<DebrisParticle*>(kids[i]) != nullptr;
    EXPECT_EQ(bDebris, i % 2 == 1) << i;
  }
}

TEST_F(EffectsTest, RingGrowsItsHoleAndFades) {
  struct Case {
    double holeFraction;
    bool bReverse;
    double time;  // rate 1: the progress
    float outer, inner;
    uint32_t alpha;
  };
  // Alpha is 255 x (1 - t x t), cut to a whole number: at 0.75 that is 255 x 0.4375 = 111. The
  // hole opens once t passes the hole fraction and then catches up with the rim: with 0.5 at t
  // 0.75 it is 100 x 0.25 / 0.5 = 50. Reversed, t runs from 1 down, so time 0.75 looks like 0.25
  // played forwards.
  const Case cases[] = {
      {0.0, false, 0.25, 25, 25, 239}, {0.0, false, 0.75, 75, 75, 111},
      {0.5, false, 0.25, 25, 0, 239},  {0.5, false, 0.5, 50, 0, 191},   {0.5, false, 0.75, 75, 50, 111},
      {0.5, true, 0.0, 100, 100, 0},   {0.5, true, 0.75, 25, 0, 239},
  };
  for (const Case& c : cases) {
    ExplosionRing ring(skin("ring:0"), 0, 0, 0, 0xFF102030, 100, c.holeFraction, 1.0);
    ring.bReverse = c.bReverse;
    // Setting the time directly and ticking by zero evaluates the ring at exactly that progress.
    ring.timeInState = c.time;
    ring.tick(0, 0);
    const auto* quad = static_cast<RingQuad*>(ring.pSkin);
    EXPECT_EQ(quad->segmentCount, 64);
    // The first two vertices are an outer and inner pair lying along +x, so their x is the radius
    // itself.
    EXPECT_NEAR(quad->vertexBuffer.pVertices[0].x, c.outer, 1e-3f) << c.holeFraction << " " << c.time;
    EXPECT_NEAR(quad->vertexBuffer.pVertices[1].x, c.inner, 1e-3f) << c.holeFraction << " " << c.time;
    EXPECT_EQ(ring.color, c.alpha << 24 | 0x102030u) << c.holeFraction << " " << c.time;
    EXPECT_FALSE(ring.bDeleted);
  }
  ExplosionRing ring(skin("ring:0"), 0, 0, 0, 0xFFFFFFFF, 100, 0.5, 2.0);
  ring.tick(0, 0.5);
  EXPECT_TRUE(ring.bDeleted) << "gone at progress 1";
}

TEST_F(EffectsTest, EnergyPullAddsOneParticleAFrameUpToItsWanted) {
  EnergyPullEffect still(0, 0, 0, 1.0f, 0, 0.0, 1.0);
  EXPECT_EQ(still.color, 0xFF00C0FFu);
  EXPECT_EQ(still.glow.color, 0xFF0080FFu);
  for (int i = 0; i < 60; ++i) {
    still.tick(i * 0.05, 0.05);
    EXPECT_LE(BasicLink::count(&still), 1) << i;
  }
  EnergyPullEffect busy(0, 0, 0, 2.0f, 1, 100.0, 1.0);
  // Five frames make five particles however high the demand, because a single tick adds no more
  // than one.
  for (int i = 0; i < 5; ++i) busy.tick(i * 0.02, 0.02);
  EXPECT_EQ(BasicLink::count(&busy), 5) << "one a frame while fewer than wanted";
  // The steps so far add up to 5 x 0.02 + 0.5 = 0.6 s, which matches the 0.6 of full scale. The
  // rotation instead equals the time argument, 0.5, and the glow turns the opposite way.
  busy.tick(0.5, 0.5);
  EXPECT_FLOAT_EQ(busy.scale.x, 2.0f * 0.6f);
  EXPECT_FLOAT_EQ(busy.rotation.z, 0.5f);
  EXPECT_FLOAT_EQ(busy.glow.rotation.z, -0.5f);
  for (int i = 0; i < 200; ++i) busy.tick(1 + i * 0.01, 0.01);
  EXPECT_LE(BasicLink::count(&busy), 50);
}

TEST_F(EffectsTest, ExhaustPuffsShowOnlyOnceRestarted) {
  ExhaustEmitter jet;
  for (const ExhaustPuff& p : jet.puffs) EXPECT_TRUE(p.bDontRender);
  jet.position = Vector3(10, 20, 0);
  jet.angle = PI;
  int shown = 0;
  // Three ticks of 0.01 s at the top rate of 8 age a puff by at most 0.24, hence the 0.25 limit.
  // At speed 100 it drifts at most 3 units, hence the tolerance on its position.
  for (int i = 0; i < 3; ++i) jet.tick(0, 0.01);
  for (const ExhaustPuff& p : jet.puffs)
    if (!p.bDontRender) {
      ++shown;
      EXPECT_LT(p.age, 0.25f);
      EXPECT_GT(p.rate, 3.99f);
      EXPECT_LE(p.rate, 8.0f);
      EXPECT_NEAR(p.velocity.x, -100.0f, 1e-3f);
      EXPECT_NEAR(p.position.x, 10.0f, 3.0f) << "restarted at the nozzle";
    }
  EXPECT_LT(shown, int(jet.puffs.size())) << "they appear one by one";
  // A puff at rate 4 to 8 lives for 0.25 to 0.125 s, so one more second is long enough for all of
  // them to have restarted.
  for (int i = 0; i < 100; ++i) jet.tick(0, 0.01);
  for (const ExhaustPuff& p : jet.puffs) EXPECT_FALSE(p.bDontRender);
}

// Rate 0.5 emits for two seconds, one smoke and one flash burst every 0.075 s from the first
// tick; the smoke shrinks from 4 to 2 at size 1. Once it has played out it leaves the tree.
TEST_F(EffectsTest, TimedEmitterEmitsForItsTimeThenLeaves) {
  OxaBase layer;
  auto* e = new TimedEmitter(0, 0, 0, PI / 4, 100, 1.0f, 0xFFFFFFFF, 0x00FFFFFF, 0xFF606060, 0xFFCCCCCC, 0.5, 0);
  layer.addChild(e);
  // 80 ticks of 0.025 s cover the two seconds exactly. Bursts fall due at 0, 0.075 and so on up to
  // 26 x 0.075 = 1.95 s, which makes 27.
  for (int i = 0; i < 80; ++i) layer.tick(0, 0.025);
  std::vector<ParticleBurst*> smoke = children<ParticleBurst>(e->smokeLayer);
  EXPECT_EQ(smoke.size(), 27u);
  auto particleScale = [](ParticleBurst* b) { return static_cast<Renderable*>(b->getFirstChild())->scale.x; };
  EXPECT_NEAR(particleScale(smoke.front()), 4.0f, 0.01f);
  // Size follows the time a burst was due: 1.95 s is 0.975 of the life, so 4 - 2 x 0.975 = 2.05.
  EXPECT_NEAR(particleScale(smoke.back()), 2.05f, 0.01f);
  // The first smoke, at progress 0.0125, is the start colour moved one step toward the end.
  EXPECT_EQ(static_cast<Renderable*>(smoke.front()->getFirstChild())->color, 0xFF616161u);
  int ticks = 0;
  // The tick limit turns an emitter that stays into a failed check instead of an endless loop. The
  // emitter pointer and the collected bursts must not be used after this, as the layer has let go
  // of them.
  while (layer.getFirstChild() && ticks < 400) {
    layer.tick(0, 0.025);
    ++ticks;
  }
  EXPECT_EQ(layer.getFirstChild(), nullptr) << "a played-out emitter stays in the tree";
}

// A hundred fans of smoke trails leave nothing behind once they have played out.
TEST_F(EffectsTest, PlayedOutTrailsLeaveNoEmitterBehind) {
  OxaBase layer;
  for (int i = 0; i < 100; ++i)
    layer.addChild(Effects::spawnSmokeTrail(white, 5, 0, 0, 0, PI / 2, PI, 300, 100, 1, 2, i % 7, 1.0, 0.1));
  int ticks = 0;
  while (layer.getFirstChild() && ticks < 2000) {
    layer.tick(0, 1.0 / 60);
    ++ticks;
  }
  EXPECT_EQ(layer.getFirstChild(), nullptr);
}

namespace {
// Every emitter anywhere under an object.
int emittersUnder(OxaBase* o) {
  int n = 0;
  // The object passed in is not counted itself, but an emitter found below it is counted and then
  // searched too.
  for (OxaBase* c = o->getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
    n += (dynamic_cast<TimedEmitter*>(c) != nullptr) + emittersUnder(c);
  return n;
}
}  // namespace

// What a ship's explosion spawns at high detail: smoke trails led by panels, metal debris,
// sparks and a fireball. A hundred of them, ticked and drawn through a view as the game does
// (pieces that do not shrink go once a draw finds them outside), leave no emitter, and nothing
// else, behind.
TEST_F(EffectsTest, HundredShipExplosionsLeaveNoEmitterBehind) {
  // The fixture does not register this name, so it has to be added before the lookup below.
  engine->pResourceManager->addResource("sparkB:0", white->skins[0]);
  auto* panels = static_cast<Texture*>(engine->pResourceManager->find("debrisPanel", true));
  Skin* spark = skin("sparkB:0");
  OxaBase layer;
  for (int i = 0; i < 100; ++i) {
    // The integer division is intended: it lays the explosions out in ten rows of ten, x from -300
    // to 240 and y from -250 to 200.
    const float x = float(i % 10) * 60 - 300, y = float(i / 10) * 50 - 250;
    layer.addChild(Effects::spawnSmokeTrail(panels, 5, x, y, 0, PI / 2, 3 * PI / 2, 200, 400, 0.5f, 1.0f, 0, 1.0,
                                            0.125));
    layer.addChild(Effects::spawnDebris(10, 6, x, y, 0, PI / 2, 3 * PI / 2, 100, 300, 1, 1, false, 1.0, 0));
    layer.addChild(Effects::spawnSparks(10, spark, x, y, 0, 0, 2 * PI, 200, 800, 0.5f, 1.0f, 1.0));
    layer.addChild(ParticleBurst::createExplosion(10, x, y, 0, 10, 100, 0, 2 * PI, 3, 4, 0xFFFFFFFF, 0.3, 0.6));
  }
  EXPECT_EQ(emittersUnder(&layer), 500) << "five trails an explosion";
  Context view;
  engine->pCurrentContext = &view;
  int ticks = 0;
  // The cap of 30 s is looser than the 10 s checked at the end, so a slow run can still finish and
  // report its tick count.
  while (layer.getFirstChild() && ticks < 60 * 30) {
    layer.tick(0, 1.0 / 60);
    layer.render();
    ++ticks;
  }
  // The context lives on this test's stack, so the engine's pointer to it has to be cleared before
  // the test returns.
  engine->pCurrentContext = nullptr;
  EXPECT_EQ(emittersUnder(&layer), 0);
  EXPECT_EQ(layer.getFirstChild(), nullptr) << "after " << ticks << " ticks";
  EXPECT_LT(ticks, 60 * 10) << "an explosion plays out within seconds";
}
