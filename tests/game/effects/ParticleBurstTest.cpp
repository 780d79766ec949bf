#include "game/effects/ParticleBurst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetRandom.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/RoleTestSupport.h"
#include "game/effects/AnimatedParticle.h"
#include "game/effects/DebrisParticle.h"
#include "game/effects/EnergyParticle.h"
#include "game/effects/GlintParticle.h"
#include "game/effects/SmokePuff.h"
#include "game/effects/SparkFlare.h"
#include "game/effects/StreakParticle.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// Each test draws from the local generator as it stands when the process starts, whatever ran
// before it, and leaves it as it found it.
struct StartingGameRandom {
  const uint32_t saved = gameRandomState;
  StartingGameRandom() { seedGameRandom(0); }
  ~StartingGameRandom() { gameRandomState = saved; }
};

// An engine with the resources the particles look up: frame skins 16 units wide, and the two
// animation textures with eight frames each.
class ParticleTest : public testing::Test {
 protected:
  StartingGameRandom generator;

  void SetUp() override {
    engine = std::make_unique<Oxa>();
    engine->pResourceManager = new ResourceManager();
    for (const char* name : {"glint:0", "particleVent:0", "flareBig:0", "spark:0", "spark:1"}) add(name, skin());
    smoke = frames(8);
    explosion = frames(8);
    add("smoke", smoke);
    add("explosion", explosion);
  }
  void TearDown() override {
    for (OxaBase* o : owned) delete o;
    delete engine->pResourceManager;
    engine.reset();
  }
  static Skin* newSkin() {
    auto* s = new Skin();
    s->width = 16;
    s->height = 8;
    return s;
  }
  Skin* skin() {
    Skin* s = newSkin();
    owned.push_back(s);
    return s;
  }
  // The texture owns its frames.
  Texture* frames(int n) {
    auto* t = new Texture();
    for (int i = 0; i < n; ++i) t->skins.push_back(newSkin());
    owned.push_back(t);
    return t;
  }
  void add(const char* name, OxaBase* o) { engine->pResourceManager->addResource(name, o); }
  Skin* named(const char* name) { return static_cast<Skin*>(engine->pResourceManager->find(name, true)); }
  static std::vector<Renderable*> children(OxaBase* o) {
    std::vector<Renderable*> v;
    for (OxaBase* c = o->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) v.push_back(static_cast<Renderable*>(c));
    return v;
  }
  static float length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

  std::unique_ptr<Oxa> engine;
  std::vector<OxaBase*> owned;
  Texture* smoke = nullptr;
  Texture* explosion = nullptr;
};

}  // namespace

// Every particle of an animated burst starts at the burst's place and ends within its fan and
// distances, with a rate, scale and roll inside their ranges; the draws differ from particle
// to particle.
TEST_F(ParticleTest, AnimatedBurstStaysWithinItsRanges) {
  struct Case {
    const char* what;
    int count;
    float minDistance, maxDistance, direction, spread, minScale, maxScale;
    double minRate, maxRate;
  } cases[] = {
      {"full circle", 40, 50, 100, 0.0f, 2 * PI, 2, 4, 0.5, 1.5},
      {"half circle up", 40, 10, 20, PI / 2, PI, 1, 1.5f, 2.0, 3.0},
      {"narrow fan left", 25, 0, 300, PI, PI / 8, 0.5f, 3, 0.1, 0.2},
  };
  for (const Case& c : cases) {
    for (const uint32_t seed : {0u, 12345u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      seedGameRandom(seed);
      ParticleBurst burst(c.count, 10, 20, 5, c.minDistance, c.maxDistance, c.direction, c.spread, c.minScale,
                          c.maxScale, 0xFF00FF00, smoke, c.minRate, c.maxRate);
      const std::vector<Renderable*> particles = children(&burst);
      ASSERT_EQ(particles.size(), size_t(c.count));
      std::vector<double> rates;
      for (Renderable* r : particles) {
        auto* p = static_cast<AnimatedParticle*>(r);
        EXPECT_EQ(p->start, Vector3(10, 20, 5));
        EXPECT_EQ(p->end.z, 5.0f);
        const Vector3 d = p->end - p->start;
        EXPECT_LE(length(d), c.maxDistance + 1e-3f);
        if (c.spread >= 2 * PI) {
          EXPECT_GE(length(d), c.minDistance - 1e-3f);
        }
        if (length(d) > 1e-3f) {
          float off = std::atan2(d.y, d.x) - c.direction;
          off -= 2 * PI * std::round(off / (2 * PI));
          EXPECT_LE(std::fabs(off), c.spread * 0.5f + 1e-4f);
        }
        EXPECT_GE(p->rate, c.minRate);
        EXPECT_LT(p->rate, c.maxRate);
        EXPECT_GE(p->scale.x, c.minScale);
        EXPECT_LE(p->scale.x, c.maxScale);
        EXPECT_EQ(p->scale.y, p->scale.x);
        EXPECT_GE(p->rotation.z, 0.0f);
        EXPECT_LT(p->rotation.z, 2 * PI);
        EXPECT_EQ(p->color, 0xFF00FF00u);
        EXPECT_EQ(p->frames, smoke);
        EXPECT_TRUE(p->bSkipVisibility);
        rates.push_back(p->rate);
      }
      std::sort(rates.begin(), rates.end());
      EXPECT_GT(std::unique(rates.begin(), rates.end()) - rates.begin(), c.count / 2) << "rates drawn apart";
    }
  }
}

// A burst is the local generator's: the same seed makes the same particles, another seed other
// ones, and a peer's replicated generator is never drawn, so a burst one peer shows and another
// does not leaves them in step.
TEST_F(ParticleTest, BurstsFollowTheLocalSeedAndLeaveTheReplicatedGeneratorAlone) {
  struct Particle {
    Vector3 end;
    double rate;
    float scale, roll;
    bool operator==(const Particle&) const = default;
  };
  const auto burstOf = [&](uint32_t seed) {
    seedGameRandom(seed);
    ParticleBurst burst(12, 0, 0, 0, 10, 200, 0.3f, 2.5f, 1, 3, 0xFFFFFFFF, explosion, 0.5, 2.0);
    std::vector<Particle> all;
    for (Renderable* r : children(&burst)) {
      auto* p = static_cast<AnimatedParticle*>(r);
      all.push_back({p->end, p->rate, p->scale.x, p->rotation.z});
    }
    return all;
  };
  EXPECT_EQ(burstOf(777), burstOf(777));
  EXPECT_NE(burstOf(777), burstOf(778));

  ManualNetClock clock{100.0};
  OxaNetwork network(clock);
  roletest::BareRole role(network, false);
  role.makeCurrent();
  role.random.seed(99);
  const NetRandom before = role.random;
  const uint32_t localBefore = gameRandomState;
  const std::unique_ptr<ParticleBurst> bursts[] = {
      std::unique_ptr<ParticleBurst>(ParticleBurst::createSmoke(5, 0, 0, 0, 1, 9, 0, PI, 1, 2, 0xFFFFFFFF, 1, 2)),
      std::unique_ptr<ParticleBurst>(ParticleBurst::createExplosion(5, 0, 0, 0, 1, 9, 0, PI, 1, 2, 0xFFFFFFFF, 1, 2)),
      std::unique_ptr<ParticleBurst>(ParticleBurst::ParticleBurstGlint(5, 0, 0, 0, 1, 9, 0, PI, 0xFFFFFFFF, 1)),
      std::unique_ptr<ParticleBurst>(ParticleBurst::ParticleBurstVent(5, 0, 0, 0, 1, 9, 0, PI, 0xFFFFFFFF, 1)),
  };
  NetRole::clearCurrent();
  for (const auto& burst : bursts) EXPECT_EQ(children(burst.get()).size(), 5u);
  EXPECT_TRUE(role.random == before) << "the replicated generator was drawn";
  EXPECT_NE(gameRandomState, localBefore) << "the local generator made the particles";
}

// Particles fan out evenly around the direction; short of a full circle, those at the edges
// travel less far than those in the middle.
TEST_F(ParticleTest, FanAndTravelFollowTheSpread) {
  struct Case {
    float spread;
    bool bFullTravel;
  };
  for (const Case c : {Case{2 * PI, true}, Case{PI, false}, Case{PI / 4, false}}) {
    seedGameRandom(7);
    std::unique_ptr<ParticleBurst> burst(
        ParticleBurst::ParticleBurstGlint(200, 0, 0, 0, 80, 100, 0.5f, c.spread, 0xFFFFFFFF, 1.0));
    float nearest = 1e9f;
    for (Renderable* r : children(burst.get())) {
      auto* g = static_cast<GlintParticle*>(r);
      const Vector3 d = g->end - g->start;
      const float travel = length(d);
      EXPECT_LE(travel, 100.001f);
      if (c.bFullTravel) {
        EXPECT_GE(travel, 79.999f);
      }
      nearest = std::min(nearest, travel);
      if (travel > 1e-3f) {
        // The angle off the direction, brought into (-pi, pi].
        float off = std::atan2(d.y, d.x) - 0.5f;
        off -= 2 * PI * std::round(off / (2 * PI));
        EXPECT_LE(std::fabs(off), c.spread * 0.5f + 1e-4f) << c.spread;
      }
    }
    // Edge particles of a partial fan are pulled in well below the minimum distance.
    if (!c.bFullTravel) {
      EXPECT_LT(nearest, 40.0f) << c.spread;
    }
  }
}

TEST_F(ParticleTest, AnEmptyBurstRemovesItselfAtItsFirstTick) {
  for (int count : {0, -3}) {
    ParticleBurst* burst = ParticleBurst::createExplosion(count, 0, 0, 0, 1, 2, 0, 1, 1, 1, 0xFFFFFFFF, 1, 1);
    EXPECT_EQ(burst->getFirstChild(), nullptr);
    EXPECT_FALSE(burst->bDeleted);
    burst->tick(0, 0.01);
    EXPECT_TRUE(burst->bDeleted) << count;
    delete burst;
  }
}

// Eight frames over a life of one second: frames 0 to 6 for equal shares, frame 7 only at the
// very end, still drawn at p = 1 and gone right after.
TEST_F(ParticleTest, AnimatedParticleStepsFramesAndEasesOut) {
  AnimatedParticle p(0, 0, 0, 100, 0, 1, 0xFFFFFFFF, smoke, 1.0);
  struct Step {
    double time;
    int frame;
    float x;
    bool bDeleted;
  };
  const Step steps[] = {{0.0, 0, 0, false},        {0.14, 0, 26.04f, false}, {0.15, 1, 27.75f, false},
                        {0.5, 3, 75, false},        {0.99, 6, 99.99f, false}, {1.0, 7, 100, false},
                        {1.0001, 7, 100, true}};
  for (const Step& s : steps) {
    p.timeInState = s.time - 0.0;
    p.tick(0, 0);
    EXPECT_EQ(p.bDeleted, s.bDeleted) << s.time;
    if (s.bDeleted) continue;
    EXPECT_EQ(p.pSkin, smoke->skins[size_t(s.frame)]) << s.time;
    EXPECT_NEAR(p.position.x, s.x, 0.01f) << s.time;
  }
  AnimatedParticle single(0, 0, 0, 10, 0, 1, 0xFFFFFFFF, frames(1), 0.5);
  for (double t : {0.0, 1.0, 2.0}) {
    single.timeInState = t;
    single.tick(0, 0);
    EXPECT_EQ(single.pSkin, static_cast<Texture*>(owned.back())->skins[0]);
  }
}

TEST_F(ParticleTest, GlintSpinsShrinksAndEndsAfterItsLife) {
  GlintParticle g(0, 0, 0, 40, PI / 2, 0xFF112233, 2.0);
  EXPECT_EQ(g.pSkin, named("glint:0"));
  const float spin0 = g.spin;
  g.tick(0, 0.25);  // p = 0.5
  EXPECT_FLOAT_EQ(g.scale.x, 1.5f * 0.75f);
  EXPECT_NEAR(g.position.y, 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(g.spin, spin0 + 2.0f);
  EXPECT_FLOAT_EQ(g.rotation.z, g.spin);
  g.tick(0, 0.25);  // p = 1: still there, at the end, of no size
  EXPECT_FALSE(g.bDeleted);
  EXPECT_FLOAT_EQ(g.scale.x, 0.0f);
  g.tick(0, 0.01);
  EXPECT_TRUE(g.bDeleted);
}

// The tail starts a quarter late and catches the head just after three quarters of the life.
TEST_F(ParticleTest, StreakStretchesShrinksBackAndDies) {
  Skin* s = named("spark:0");
  StreakParticle streak(s, 0, 0, 0, 64, 0, 0xFFFFFFFF, 1.0);
  streak.tick(0, 0.2);  // p = 0.2: the tail has not moved
  const float head = 64 * (1 - 0.8f * 0.8f);
  EXPECT_NEAR(streak.position.x, head, 1e-3f);
  EXPECT_NEAR(streak.scale.x, head / 16, 1e-4f);
  EXPECT_GE(streak.scale.y, 0.25f);
  StreakParticle tiny(s, 0, 0, 0, 1, 0, 0xFFFFFFFF, 1.0);
  tiny.tick(0, 0.1);
  EXPECT_FLOAT_EQ(tiny.scale.y, 0.25f);  // never thinner than a quarter of the skin
  streak.tick(0, 0.55);  // p = 0.75: head and tail meet at 0.9375 of the length
  EXPECT_FALSE(streak.bDeleted);
  EXPECT_NEAR(streak.position.x, 0.9375f * 64, 1e-3f);
  streak.tick(0, 0.01);
  EXPECT_TRUE(streak.bDeleted);
}

TEST_F(ParticleTest, SparkFlareColoursShrinksAndLeavesWithItsSparks) {
  struct Case {
    uint32_t colour;
    const char* streakSkin;
    uint32_t streakColour, flareColour;
  };
  for (const Case c : {Case{0, "spark:1", 0xFFFFFFFF, 0xFFFF4000}, Case{0xFF00FF00, "spark:0", 0xFF00FF00, 0xFF00FF00}}) {
    SparkFlare flare(5, 1, 2, 3, 10, 20, 0, PI, c.colour, 2.0f, 4.0);
    EXPECT_EQ(flare.pSkin, named("flareBig:0"));
    EXPECT_EQ(flare.color, c.flareColour);
    ASSERT_EQ(children(&flare).size(), 5u);
    for (Renderable* r : children(&flare)) {
      EXPECT_EQ(r->pSkin, named(c.streakSkin));
      EXPECT_EQ(r->color, c.streakColour);
    }
    flare.tick(0, 0.125);
    EXPECT_FLOAT_EQ(flare.scale.x, 1.0f);
    flare.tick(0, 0.125);  // shrunk to nothing; the streaks (life 0.25 s) die on this tick
    EXPECT_FLOAT_EQ(flare.scale.x, 0.0f);
    flare.tick(0, 0.01);  // the walk destroys the dead streaks
    flare.tick(0, 0.01);
    EXPECT_TRUE(flare.bDeleted);
  }
}

TEST_F(ParticleTest, DebrisFallsShrinksAndStartsPrewarmed) {
  Texture* tumble = frames(4);
  DebrisParticle d(tumble, 10, 20, 0, 0, 100, 2.0f, true, 1.0, 0.5);
  EXPECT_FLOAT_EQ(d.location.x, 60.0f);  // prewarm moves it without gravity
  EXPECT_FLOAT_EQ(d.location.y, 20.0f);
  EXPECT_FALSE(d.bSkipVisibility);
  EXPECT_GE(d.shrinkRate, 1.0);
  EXPECT_LT(d.shrinkRate, 1.5);
  EXPECT_GE(std::fabs(d.animRate), 0.25f);
  EXPECT_LT(std::fabs(d.animRate), 1.0f);
  d.shrinkRate = 1.0;  // as if the scatter drew 0
  d.tick(0, 0.5);
  EXPECT_FLOAT_EQ(d.velocity.y, -128.0f);
  EXPECT_FLOAT_EQ(d.location.x, 110.0f);
  EXPECT_FLOAT_EQ(d.scale.x, 2.0f);
  EXPECT_GE(d.animPhase, 0.0f);
  EXPECT_LT(d.animPhase, 1.0f);
  d.tick(0, 0.5);  // 1 s: full size still
  EXPECT_FLOAT_EQ(d.scale.x, 2.0f);
  d.tick(0, 0.25);
  EXPECT_FLOAT_EQ(d.scale.x, 1.0f);
  EXPECT_FALSE(d.bDeleted);
  d.tick(0, 0.25);  // 1.5 s: gone
  EXPECT_FLOAT_EQ(d.scale.x, 0.0f);
  EXPECT_TRUE(d.bDeleted);
}

TEST_F(ParticleTest, EnergyFallsIntoTheCentreInHalfASecond) {
  for (float distance : {30.0f, 300.0f}) {
    EnergyParticle e(named("spark:0"), 5, 5, 0, distance, 0);
    EXPECT_FLOAT_EQ(e.rotation.z, PI);
    e.tick(0, 0.25);  // the head at the centre, the tail still out at the start
    EXPECT_FLOAT_EQ(e.position.x, 5.0f);
    EXPECT_FLOAT_EQ(e.scale.x, distance / 16);
    EXPECT_FALSE(e.bDeleted);
    e.tick(0, 0.2499);
    EXPECT_FALSE(e.bDeleted);
    e.tick(0, 0.0002);
    EXPECT_TRUE(e.bDeleted) << distance;
  }
}

TEST_F(ParticleTest, SmokePuffTurnsFromYellowThroughRedToGrey) {
  SmokePuff puff(0, 0, 0, 10, 0, 2.0f, smoke, 1.0);
  puff.tick(0, 0.125);
  EXPECT_EQ(puff.color, 0xFFFF7F00u);  // halfway from yellow to red
  EXPECT_FLOAT_EQ(puff.scale.x, 5.375f * 2.0f);
  EXPECT_FLOAT_EQ(puff.scale.y, 2.0f);
  puff.tick(0, 0.875);
  EXPECT_EQ(puff.color, 0xFF404040u);
  EXPECT_FLOAT_EQ(puff.scale.x, 2.0f);
  EXPECT_EQ(puff.pSkin, smoke->skins[7]);
  EXPECT_FALSE(puff.bDeleted);
  puff.tick(0, 0.01);
  EXPECT_TRUE(puff.bDeleted);
}

// A burst lives as long as its longest particle and removes itself once they are all gone.
TEST_F(ParticleTest, BurstEndsWithItsLastParticle) {
  OxaBase layer;
  ParticleBurst* burst = ParticleBurst::createSmoke(10, 0, 0, 0, 10, 20, 0, 2 * PI, 1, 1, 0xFFFFFFFF, 1.0, 2.0);
  layer.addChild(burst);
  int ticks = 0;
  while (layer.getFirstChild() && ticks < 200) {
    layer.tick(0, 0.05);
    ++ticks;
  }
  EXPECT_EQ(layer.getFirstChild(), nullptr);
  // The slowest particle lives 1 s; the burst goes two walks after it.
  EXPECT_GE(ticks, 20);
  EXPECT_LE(ticks, 24);
}
