// The chicken family in play on a server and two clients: chickens lay eggs that fall, hit a
// ship or break at the bottom; chicks let droppings fall; armoured chickens fire bolts; a
// chicken hit to death dies once on every peer and gives its points to the shooter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ChickenField.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/enemies/ChickAlt.h"
#include "game/enemies/KeyCarrierGlow.h"
#include "game/enemies/Egg.h"
#include "game/enemies/ViruvorAlt.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/effects/EggBreak.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/ParticleBurst.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/movers/BezierSegment.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletDroppings.h"
#include "game/core/GameResources.h"

using enemytest::ChickenField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The server's timer would lay more eggs at random moments: the tests give the orders.
template <class T>
void stopTimer(T* e) {
  e->attackIntervalMin = 0.0;
}

HitSphere* sphereOf(GameObject* o) { return static_cast<HitSphere*>(o->hitSpheres.getFirstChild()); }

// Server code: a hit of a ship's shot on the enemy's first sphere, 5 units below its middle.
void shoot(ChickenField& f, GameObject* target, GameObject* ship, int32_t damage) {
  f.asServer([&] {
    HitSphere::damageOwner(sphereOf(target), ship, damage, 2, target->position.x, target->position.y - 5.0f, 0);
  });
}

}  // namespace

// Two chickens lay an egg each: the one above a ship hits it once on every peer, the other's
// breaks at the bottom of the field with a splat on the clients. Then the first chicken is shot
// twice in one frame: it dies once everywhere and its points go to the shooter.
TEST(ChickenPeers, EggsHitAShipOrBreakAndAChickenDiesOnce) {
  ChickenField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -150, 0}, {300, -150, 0}});
  Viruvor* above = f.make<Viruvor>({0, 100, 0});
  Viruvor* aside = f.make<Viruvor>({-300, 100, 0});
  stopTimer(above);
  stopTimer(aside);
  f.frames(2);
  f.asServer([&] {
    Enemy::attack(above, above->position, 0);
    Enemy::attack(aside, aside->position, 0);
  });
  f.frames(1);
  for (GameController* gc : f.controllers()) EXPECT_EQ(ChickenField::count<Egg>(gc->enemyShotLayer), 2);
  std::vector<int> splats(f.controllers().size(), 0);
  // The peers are compared while the eggs fall: what a peer drew from its own generator for
  // them shows only in flight.
  for (int i = 0; i < 2500 && ChickenField::count<Egg>(f.gc->enemyShotLayer) > 0; ++i) {
    ASSERT_EQ(f.h.divergence(), "") << "frame " << i << " of the fall";
    f.frames(1);
    const std::vector<GameController*> gcs = f.controllers();
    for (size_t k = 0; k < gcs.size(); ++k) splats[k] = std::max(splats[k], ChickenField::count<EggBreak>(gcs[k]->effectLayer));
  }
  f.frames(2);
  for (GameController* gc : f.controllers()) EXPECT_EQ(ChickenField::count<Egg>(gc->enemyShotLayer), 0);
  EXPECT_EQ(splats[0], 0) << "the server shows no splat";
  for (size_t k = 1; k < splats.size(); ++k) EXPECT_EQ(splats[k], 1) << "client " << k;
  for (TestGameObject* ship : f.copies(ships[0])) {
    ASSERT_EQ(ship->damages.size(), 1u);
    EXPECT_EQ(ship->damages[0].damage, 1);
    EXPECT_EQ(ship->damages[0].kind, 0);
  }
  for (TestGameObject* ship : f.copies(ships[1])) EXPECT_TRUE(ship->damages.empty());

  const uint32_t id = static_cast<uint32_t>(above->objectUID);
  const std::vector<PlayerInfo*> players = f.players();
  const int32_t killsBefore = f.gc->waveStats.enemiesKilled;
  above->dropChance.fill(0.0f);  // the server's roll: no pick-up's points in the score
  while (f.gc->waveStats.time < 5.0) f.frames(10);  // past the quick first kill's bonus
  // The second player's ship shoots, away from what the chicken drops.
  f.asServer([&] {
    HitSphere::damageOwner(sphereOf(above), ships[1], 5000, 2, 0, 0, 0);
    HitSphere::damageOwner(sphereOf(above), ships[1], 5000, 2, 0, 0, 0);
  });
  f.frames(2);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  for (GameController* gc : f.controllers()) EXPECT_EQ(gc->waveStats.enemiesKilled - killsBefore, 1);
  for (PlayerInfo* p : f.copies(players[1])) EXPECT_EQ(p->score, 1000);
  f.run(3.0);  // what it dropped falls and is picked up or leaves
  EXPECT_EQ(f.h.divergence(), "");
}

// A chick lets droppings fall on the ship below it; a hit that does not kill throws it 10
// units back on every peer, a killing one gives the shooter 500 points.
TEST(ChickenPeers, ChickDroppingsHitTheShipBelowAndTheChickDiesOnce) {
  ChickenField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{100, -200, 0}, {-500, -200, 0}});
  Chick* chick = f.make<Chick>({100, 100, 0});
  stopTimer(chick);
  f.frames(2);
  f.asServer([&] { Enemy::attack(chick, chick->position, 0); });
  f.frames(1);
  for (GameController* gc : f.controllers()) EXPECT_EQ(ChickenField::count<BulletDroppings>(gc->enemyShotLayer), 1);
  // The peers are compared while the droppings fall: a speed a peer drew from its own generator
  // shows only in flight.
  int falling = 0;
  for (; falling < 600 && ChickenField::count<BulletDroppings>(f.gc->enemyShotLayer) > 0; ++falling) {
    ASSERT_EQ(f.h.divergence(), "") << "frame " << falling << " of the fall";
    f.frames(1);
  }
  EXPECT_GT(falling, 50) << "300 units down at no more than 210 a second";
  f.frames(2);
  for (GameController* gc : f.controllers()) EXPECT_EQ(ChickenField::count<BulletDroppings>(gc->enemyShotLayer), 0);
  for (TestGameObject* ship : f.copies(ships[0])) EXPECT_EQ(ship->damages.size(), 1u);
  for (TestGameObject* ship : f.copies(ships[1])) EXPECT_TRUE(ship->damages.empty());

  shoot(f, chick, ships[1], 20);
  f.frames(1);
  ASSERT_GT(chick->hitPoints, 0);
  ASSERT_LT(chick->hitPoints, 50);
  for (Chick* c : f.copies(chick)) {
    EXPECT_EQ(c->hitPoints, chick->hitPoints);
    EXPECT_NEAR(c->recoilOffset.value.length(), 10.0f, 1.0f);
    EXPECT_GT(c->recoilOffset.value.y, 0.0f) << "thrown away from the shot below it";
  }
  const uint32_t id = static_cast<uint32_t>(chick->objectUID);
  while (f.gc->waveStats.time < 5.0) f.frames(10);  // past the quick first kill's bonus
  shoot(f, chick, ships[1], 100);
  f.frames(3);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  for (PlayerInfo* p : f.copies(f.players()[1])) EXPECT_EQ(p->score, 500);
  f.run(3.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// An armoured chicken's bolt, made by the server alone, reaches every peer with the same
// heading: straight at a ship below it, at most an eighth of a half turn off straight down
// for a ship far to the side. The chicken's recoil moves it on every peer alike.
TEST(ChickenPeers, RicochetBoltsAimWithinAnEighthTurnOfDown) {
  struct Case {
    const char* what;
    std::vector<Vector3> ships;  // both ships alike, whichever the server draws
    float heading;
  } cases[] = {
      {"below", {{0, -300, 0}, {0, -500, 0}}, -PI / 2},
      {"far right", {{800, -100, 0}, {900, -100, 0}}, -PI / 2 + PI / 8},
      {"far left", {{-800, -100, 0}, {-900, -100, 0}}, -PI / 2 - PI / 8},
  };
  for (const Case& c : cases) {
    ChickenField f;
    f.asServer([&] { GameController::setRotation(f.gc, PI / 2, 10.0f); });
    f.run(0.5);
    ASSERT_NEAR(f.gc->viewAngle.value, PI / 2, 1e-3) << c.what;
    f.giveShips(c.ships);
    ViruvorRicochet* chicken = f.make<ViruvorRicochet>({0, 200, 0});
    stopTimer(chicken);
    f.frames(2);
    f.asServer([&] { Enemy::attack(chicken, chicken->position, 0); });
    f.frames(1);
    for (GameController* gc : f.controllers()) {
      ASSERT_EQ(ChickenField::count<BulletBolt4>(gc->enemyShotLayer), 1) << c.what;
      auto* bolt = static_cast<BulletBolt4*>(gc->enemyShotLayer->getFirstChild());
      EXPECT_NEAR(bolt->heading.x, std::cos(c.heading), 0.01f) << c.what;
      EXPECT_NEAR(bolt->heading.y, std::sin(c.heading), 0.01f) << c.what;
    }
    EXPECT_EQ(f.h.divergence(), "") << c.what;
  }
}

// What each class gives on the first and the last planet, and what it counts in the wave's
// statistics: the boss-bred variants are worth 1 point and count nowhere.
TEST(ChickenPeers, HitPointsPointsAndStatisticsByClassAndPlanet) {
  struct Case {
    const char* what;
    int32_t planet;
    Enemy* (*make)(ChickenField&);
    int32_t hitPoints, points;
    bool counted;
  } cases[] = {
      {"Viruvor", 0, [](ChickenField& f) -> Enemy* { return f.make<Viruvor>({0, 0, 0}); }, 100, 1000, true},
      {"Viruvor", 11, [](ChickenField& f) -> Enemy* { return f.make<Viruvor>({0, 0, 0}); }, 1200, 2100, true},
      {"ViruvorRicochet", 0, [](ChickenField& f) -> Enemy* { return f.make<ViruvorRicochet>({0, 0, 0}); }, 150, 1500,
       true},
      {"ViruvorRicochet", 11, [](ChickenField& f) -> Enemy* { return f.make<ViruvorRicochet>({0, 0, 0}); }, 1800,
       3150, true},
      {"ViruvorAlt", 0, [](ChickenField& f) -> Enemy* { return f.make<ViruvorAlt>({0, 0, 0}); }, 150, 1, false},
      {"Chick", 0, [](ChickenField& f) -> Enemy* { return f.make<Chick>({0, 0, 0}); }, 50, 500, true},
      {"Chick", 11, [](ChickenField& f) -> Enemy* { return f.make<Chick>({0, 0, 0}); }, 600, 1050, true},
      {"ChickAlt", 11, [](ChickenField& f) -> Enemy* { return f.make<ChickAlt>({0, 0, 0}); }, 600, 1, false},
  };
  ChickenField f;
  for (const Case& c : cases) {
    f.asServer([&] { GameController::setWave(f.gc, c.planet * 10); });
    f.frames(1);
    const int32_t spawned = f.gc->waveStats.enemiesSpawned, total = f.gc->waveStats.progressTotal;
    Enemy* e = c.make(f);
    f.frames(2);
    for (Enemy* copy : f.copies(e)) {
      EXPECT_EQ(copy->hitPoints, c.hitPoints) << c.what << " on planet " << c.planet;
      EXPECT_EQ(copy->basePoints, c.points) << c.what << " on planet " << c.planet;
    }
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->waveStats.enemiesSpawned - spawned, c.counted ? 1 : 0) << c.what;
      EXPECT_EQ(gc->waveStats.progressTotal - total, c.counted ? c.hitPoints : 0) << c.what;
    }
  }
  f.frames(2);
  EXPECT_EQ(f.h.divergence(), "");
}

// The skin style and variant and the eye mode reach every peer; the variant wraps into the
// body texture; striped chickens wear leotards once those are unlocked.
TEST(ChickenPeers, SkinStyleVariantAndModeReachEveryPeer) {
  // The variant is whole turns through the texture's frames plus the frame it lands on.
  struct Case {
    const char* what;
    bool leotards;
    int32_t style, turns;
    const char* texture;
    int frame;
  } cases[] = {
      {"metal, a turn back", false, Viruvor::SKIN_METAL, -1, "viruvorBodyMetal", 4},
      {"stripes, five turns on", false, Viruvor::SKIN_STRIPES, 5, "viruvorBodyStripes", 2},
      {"leotard, three turns back", true, Viruvor::SKIN_STRIPES, -3, "viruvorBodyLeotard", 2},
  };
  for (const Case& c : cases) {
    ChickenField f;
    const int32_t variant = c.turns * f.session->media->frames(c.texture) + c.frame;
    for (GameController* gc : f.controllers()) gc->unlockables[15] = c.leotards;
    ViruvorRicochet* chicken = f.make<ViruvorRicochet>({0, 100, 0});
    f.asServer([&] {
      Viruvor::setSkinStyle(chicken, c.style, variant);
      Viruvor::setMode(chicken, Viruvor::EYES_AROUND);
    });
    f.run(3.0);
    Texture* body = findFrames(c.texture);
    const std::vector<ViruvorRicochet*> copies = f.copies(chicken);
    for (size_t i = 0; i < copies.size(); ++i) {
      EXPECT_EQ(copies[i]->skinStyle, c.style) << c.what;
      EXPECT_EQ(copies[i]->skinVariant, variant) << c.what;
      EXPECT_EQ(copies[i]->mode, Viruvor::EYES_AROUND) << c.what;
      EXPECT_EQ(copies[i]->pSkin, body->skins[static_cast<size_t>(c.frame)]) << c.what << ", peer " << i;
      // The eyes look around on the clients only; the server never draws them.
      EXPECT_EQ(copies[i]->eyes.to == Vector3(0, 0, 0), i == 0) << c.what << ", peer " << i;
    }
    EXPECT_EQ(f.h.divergence(), "") << c.what;
  }
}

// An eye mode outside the three leaves the eyes where they were, for good.
TEST(ChickenPeers, AnUnknownEyeModeHoldsTheEyes) {
  ChickenField f;
  Viruvor* chicken = f.make<Viruvor>({0, 100, 0});
  f.asServer([&] { Viruvor::setMode(chicken, Viruvor::EYES_AROUND); });
  f.run(2.5);
  f.asServer([&] { Viruvor::setMode(chicken, 7); });
  f.run(2.5);  // the last move of the look-around ends
  std::vector<Vector3> held;
  for (Viruvor* copy : f.copies(chicken)) held.push_back(copy->eyes.value);
  f.run(5.0);
  const std::vector<Viruvor*> copies = f.copies(chicken);
  for (size_t i = 1; i < copies.size(); ++i) {
    EXPECT_NE(held[i], Vector3(0, 0, 0)) << "client " << i << " had looked around";
    EXPECT_EQ(copies[i]->eyes.value, held[i]) << "client " << i;
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The drop chances follow the campaign's progress: in the first wave a chicken drops a
// power-up one time in 45 and a gift one time in 50, in the last both one time in 30; a chick
// one time in 60 and in 30.
TEST(ChickenPeers, DropChancesFollowTheCampaign) {
  struct Case {
    float progress;
    bool chick;
    float powerup, gift, food;
    int foodKind;
  } cases[] = {
      {0.0f, false, 1.0f / 45, 1.0f / 50, 1.0f / 70, 2},
      {1.0f, false, 1.0f / 30, 1.0f / 30, 1.0f / 70, 2},
      {0.0f, true, 1.0f / 60, 1.0f / 60, 1.0f / 30, 5},
      {1.0f, true, 1.0f / 30, 1.0f / 30, 1.0f / 30, 5},
  };
  ChickenField f;
  for (const Case& c : cases) {
    for (GameController* gc : f.controllers()) gc->campaignProgress = c.progress;
    Enemy* e = c.chick ? static_cast<Enemy*>(f.make<Chick>({0, 100, 0})) : f.make<Viruvor>({0, 100, 0});
    f.frames(2);
    for (Enemy* copy : f.copies(e)) {
      EXPECT_FLOAT_EQ(copy->dropChance[Enemy::DROP_POWERUP], c.powerup) << c.progress << c.chick;
      EXPECT_FLOAT_EQ(copy->dropChance[Enemy::DROP_GIFT], c.gift) << c.progress << c.chick;
      EXPECT_FLOAT_EQ(copy->dropChance[c.foodKind], c.food) << c.progress << c.chick;
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A killing hit throws a chicken back as any hit does, but leaves a chick's recoil alone.
TEST(ChickenPeers, KillingHitRecoilsAChickenButNotAChick) {
  ChickenField f;
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}, {300, -200, 0}});
  Viruvor* chicken = f.make<Viruvor>({-100, 100, 0});
  Chick* chick = f.make<Chick>({100, 100, 0});
  f.frames(2);
  float chickenRecoil = -1, chickRecoil = -1;
  f.asServer([&] {
    HitSphere::damageOwner(sphereOf(chicken), ships[0], 5000, 2, -100, 90, 0);
    HitSphere::damageOwner(sphereOf(chick), ships[0], 5000, 2, 100, 90, 0);
    chickenRecoil = chicken->recoilOffset.value.length();
    chickRecoil = chick->recoilOffset.value.length();
  });
  EXPECT_NEAR(chickenRecoil, 8.0f, 0.01f);
  EXPECT_EQ(chickRecoil, 0.0f);
  f.frames(1);
  // The deaths' smoke and the chicken's feather are the clients' own.
  const std::vector<GameController*> gcs = f.controllers();
  for (size_t i = 0; i < gcs.size(); ++i) {
    EXPECT_EQ(ChickenField::count<ParticleBurst>(gcs[i]->topEffectLayer), i == 0 ? 0 : 2) << "peer " << i;
    EXPECT_GE(ChickenField::count<FeatherParticle>(gcs[i]->topEffectLayer), i == 0 ? 0 : 1) << "peer " << i;
  }
  f.run(3.0);  // the clients' smoke and feathers are gone from their effects layers
  EXPECT_EQ(f.h.divergence(), "");
}

// An egg starts 10 units below the chicken for each unit of its body's scale, straight
// down at a speed drawn alike on every peer, 50 to 100 in the first wave.
TEST(ChickenPeers, EggsStartBelowTheBodyAtASharedSpeed) {
  struct Case {
    float bodyScale, below;
  } cases[] = {{1.0f, 10.0f}, {2.0f, 20.0f}};
  ChickenField f;
  for (const Case& c : cases) {
    Viruvor* chicken = f.make<Viruvor>({0, 100, 0});
    stopTimer(chicken);
    f.frames(1);
    for (Viruvor* copy : f.copies(chicken)) copy->bodyScale = c.bodyScale;
    Egg* egg = nullptr;
    f.asServer([&] {
      Enemy::attack(chicken, Vector3(40, 100, 0), 0);
      egg = static_cast<Egg*>(f.gc->enemyShotLayer->getLastChild());
    });
    ASSERT_NE(egg, nullptr);
    const float speed = egg->velocity.length();
    EXPECT_GE(speed, 50.0f);
    EXPECT_LE(speed, 100.0f);
    EXPECT_EQ(egg->position.y, 100.0f - c.below);
    f.frames(1);
    for (Egg* copy : f.copies(egg)) {
      EXPECT_NEAR(copy->velocity.y, -speed, 0.1f) << c.bodyScale;
      EXPECT_NEAR(copy->velocity.x, 0.0f, 0.01f) << c.bodyScale;
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Watching the player: each client's chicken looks at that machine's own player's ship.
TEST(ChickenPeers, EyesWatchEachMachinesOwnShip) {
  ChickenField f;
  f.giveShips({{0, -100, 0}, {300, 100, 0}});
  Viruvor* chicken = f.make<Viruvor>({0, 100, 0});
  f.asServer([&] { Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER); });
  f.run(1.0);
  const std::vector<Viruvor*> copies = f.copies(chicken);
  ASSERT_EQ(copies.size(), 3u);
  // The eyes look in the body's frame: turned back into the world's by the body's rotation,
  // they point at the ship (near enough: the body bobs by up to 4 units).
  auto world = [](Viruvor* v) {
    const float c = std::cos(v->rotation.z), s = std::sin(v->rotation.z);
    return Vector3(c * v->eyes.to.x - s * v->eyes.to.y, s * v->eyes.to.x + c * v->eyes.to.y, 0);
  };
  EXPECT_NEAR(world(copies[1]).x, 0.0f, 0.05f);
  EXPECT_NEAR(world(copies[1]).y, -1.0f, 0.05f);
  EXPECT_NEAR(world(copies[2]).x, 1.0f, 0.05f);
  EXPECT_NEAR(world(copies[2]).y, 0.0f, 0.05f);
  EXPECT_EQ(copies[0]->eyes.to, Vector3(0, 0, 0)) << "the server has no eyes to move";
  EXPECT_EQ(f.h.divergence(), "");
}

// A breathing chicken or chick that becomes a key carrier in the middle of the server's frame
// gets one glow size on every peer: the clients run the call before their own frame has moved
// the body, so a size each took from its own breathing scale would differ.
TEST(ChickenPeers, AKeyCarrierGlowsAtOneSizeOnEveryPeer) {
  ChickenField f;
  Enemy* carriers[] = {f.make<Viruvor>({-100, 100, 0}), f.make<Chick>({100, 100, 0})};
  for (Enemy* carrier : carriers) {
    SCOPED_TRACE(carrier->getRuntimeClass()->name);
    stopTimer(carrier);
    f.frames(3);
    for (Enemy* copy : f.copies(carrier)) copy->bMayCarryKey = true;
    f.gc->nextKeyCarrierTime = 0.001;  // armed: the next roll that comes up counts
    for (int frames = 0; frames < 3000 && !carrier->getKeyCarrierGlow(); ++frames) f.frames(1);
    ASSERT_NE(carrier->getKeyCarrierGlow(), nullptr) << "no carrier in 3000 frames";
    for (Enemy* copy : f.copies(carrier)) copy->bMayCarryKey = false;
    f.frames(1);
    const float size = static_cast<KeyCarrierGlow*>(carrier->getKeyCarrierGlow())->glowSize;
    EXPECT_GT(size, 0.0f);
    for (Enemy* copy : f.copies(carrier)) {
      auto* glow = dynamic_cast<KeyCarrierGlow*>(copy->getKeyCarrierGlow());
      ASSERT_NE(glow, nullptr);
      EXPECT_EQ(glow->glowSize, size);
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A random curve that begins while the camera still glides to a new zoom aims within the field
// of that zoom on every peer: the camera's field of the moment is a frame apart on the server,
// which begins the curve inside its frame, and on the clients, which begin it before theirs.
TEST(ChickenPeers, ARandomCurveAimsInTheZoomedFieldOnEveryPeer) {
  ChickenField f;
  Viruvor* chicken = f.make<Viruvor>({0, 0, 0});
  stopTimer(chicken);
  f.frames(2);
  f.asServer([&] { GameController::setZoom(f.gc, 1.5f, 1.0f / 3.0f); });
  f.frames(100);  // a third of the way through the camera's three seconds' glide
  MoverRandomCurve* curve = nullptr;
  f.asServer([&] {
    curve = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* c) {
      MoverRandomCurve::setup(c, 100.0f, false, 0.9f, 1.0f, 1.0f, 0.9f, 50.0f);
    });
    MoverSequence::addMover(chicken->getMoverSequence(), curve);
  });
  f.frames(2);
  ASSERT_NE(curve->path.lastSegment(), nullptr);
  const Vector3 target = curve->path.lastSegment()->p1;
  EXPECT_GE(target.x, 0.9f * 600.0f);
  EXPECT_LE(target.x, 600.0f);
  EXPECT_GE(target.y, 0.9f * 450.0f);
  EXPECT_LE(target.y, 450.0f);
  for (MoverRandomCurve* copy : f.copies(curve)) {
    ASSERT_NE(copy->path.lastSegment(), nullptr);
    EXPECT_EQ(copy->path.lastSegment()->p1, target);
  }
  f.frames(50);
  EXPECT_EQ(f.h.divergence(), "");
}
