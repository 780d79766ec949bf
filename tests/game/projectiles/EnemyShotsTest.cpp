// The enemies' small shots: the invader's grid, and on a server and two clients the hit
// tests of the droppings and the invader shot and the thrown chunk's spin, frame and trail.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "../enemies/ChickenField.h"
#include "engine/media/Texture.h"
#include "game/effects/ParticleBurst.h"
#include "game/core/GameMath.h"
#include "game/enemies/Invader.h"
#include "game/projectiles/BulletBossInvaderChunk.h"
#include "game/projectiles/BulletDroppings.h"
#include "game/projectiles/BulletInvader.h"
#include "game/core/GameResources.h"

using enemytest::ChickenField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

template <class T>
T* fire(ChickenField& f, Vector3 at, float heading, float speed) {
  T* shot = nullptr;
  f.asServer([&] {
    shot = new T();
    f.h.server->registerObject(shot);
    T::launch(shot, at, heading, speed);
    OxaBase::netCallPostReplicate(shot);
    OxaBase::netCallPostSpawn(shot);
    OxaBase::netAddChild(f.gc->enemyShotLayer, shot);
  });
  return shot;
}

}  // namespace

// The shot steps on its invader's grid: 10 units, halves away from zero, z kept.
TEST(InvaderShot, SnapsToATenUnitGrid) {
  struct Case {
    float in, out;
  } cases[] = {{-5, -10}, {5, 10}, {4.99f, 0}, {-4.99f, 0}, {14.99f, 10}, {15, 20}, {-15, -20}, {0, 0}, {123, 120}};
  EXPECT_EQ(BulletInvader::GRID, 10);
  for (const Case& c : cases) {
    const Vector3 v = snapToIntegerGrid(Vector3(c.in, c.in, 7.5f), BulletInvader::GRID);
    EXPECT_EQ(v.x, c.out) << c.in;
    EXPECT_EQ(v.y, c.out) << c.in;
    EXPECT_EQ(v.z, 7.5f) << c.in;
    EXPECT_EQ(v, Invader::snapToGrid(Vector3(c.in, c.in, 7.5f), BulletInvader::GRID)) << "the invaders' grid " << c.in;
  }
}

// An invader shot hits by its drawn place: one whose true path passes 15 units from a ship
// but is drawn 11 units from it hits; one drawn 21 units away does not. Droppings hit within
// 8 units of the ship's sphere.
TEST(EnemyShotPeers, ShotsHitByTheirOwnReach) {
  struct Case {
    const char* what;
    bool invader;
    float x;
    size_t hits;
  } cases[] = {
      {"invader drawn near", true, 6, 1},   {"invader drawn far", true, 4, 0},
      {"droppings within reach", false, 10.5f, 1}, {"droppings out of reach", false, 11.5f, 0},
  };
  for (const Case& c : cases) {
    ChickenField f;
    const float shipX = c.invader ? 21.0f : 0.0f;
    const float radius = c.invader ? 2.0f : 3.0f;
    const std::vector<TestGameObject*> ships = f.giveShips({{shipX, -100, 0}, {-350, -100, 0}}, radius);
    Bullet* shot = c.invader ? static_cast<Bullet*>(fire<BulletInvader>(f, {c.x, 100, 0}, -PI / 2, 100.0f))
                             : static_cast<Bullet*>(fire<BulletDroppings>(f, {c.x, 100, 0}, -PI / 2, 100.0f));
    const uint32_t id = static_cast<uint32_t>(shot->objectUID);
    f.run(3.0);
    for (TestGameObject* ship : f.copies(ships[0])) {
      EXPECT_EQ(ship->damages.size(), c.hits) << c.what;
      for (const auto& d : ship->damages) EXPECT_EQ(d.damage, 1) << c.what;
    }
    if (c.hits) {
      for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << c.what;
    }
    EXPECT_EQ(f.h.divergence(), "") << c.what;
  }
}

// A chunk shows its frame of the boss's sheet and spins a radian a second on every peer;
// the clients alone see its trail.
TEST(EnemyShotPeers, ChunkSpinsShowsItsFrameAndTrailsOnClients) {
  ChickenField f;
  BulletBossInvaderChunk* chunk = nullptr;
  f.asServer([&] {
    chunk = new BulletBossInvaderChunk();
    f.h.server->registerObject(chunk);
    BulletBossInvaderChunk::launch(chunk, 5, {0, 250, 0}, 3 * PI / 2, 100.0f);
    OxaBase::netCallPostReplicate(chunk);
    OxaBase::netCallPostSpawn(chunk);
    OxaBase::netAddChild(f.gc->enemyShotLayer, chunk);
  });
  f.frames(1);
  std::vector<float> start;
  for (BulletBossInvaderChunk* copy : f.copies(chunk)) start.push_back(copy->rotation.z);
  f.run(1.0);
  Texture* sheet = findFrames("invaderBoss");
  const std::vector<BulletBossInvaderChunk*> copies = f.copies(chunk);
  const std::vector<GameController*> gcs = f.controllers();
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_NEAR(copies[i]->rotation.z - start[i], 1.0f, 0.02f) << "peer " << i;
    EXPECT_EQ(copies[i]->pSkin, sheet->skins[5]) << "peer " << i;
    EXPECT_EQ(ChickenField::count<ParticleBurst>(gcs[i]->enemyShotLayer) > 0, i > 0) << "peer " << i;
  }
  EXPECT_EQ(f.h.divergence(), "");
}
