// The egg on a server and two clients: it moves alike on every peer, flies on through a ship
// that cannot be hit, and breaks at a height of its own near the bottom of the field.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "ChickenField.h"
#include "engine/media/Texture.h"
#include "game/enemies/Egg.h"
#include "game/session/EnemyServices.h"
#include "game/effects/EggBreak.h"
#include "game/core/HitSphere.h"
#include "game/core/GameResources.h"

using enemytest::ChickenField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Egg* layEgg(ChickenField& f, Vector3 at, float heading, float speed, bool skinA, bool skinB) {
  Egg* egg = nullptr;
  f.asServer([&] {
    egg = new Egg();
    f.h.server->registerObject(egg);
    Egg::launch(egg, at, heading, speed, skinA, skinB);
    OxaBase::netCallPostReplicate(egg);
    OxaBase::netCallPostSpawn(egg);
    OxaBase::netAddChild(f.gc->enemyShotLayer, egg);
  });
  return egg;
}

}  // namespace

TEST(EggPeers, FallsStraightDownAtItsSpeedOnEveryPeer) {
  ChickenField f;
  Egg* egg = layEgg(f, {40, 200, 0}, -PI / 2, 100.0f, false, true);
  f.frames(1);
  std::vector<float> start;
  for (Egg* copy : f.copies(egg)) start.push_back(copy->position.y);
  f.run(1.0);
  Texture* frames = findFrames("egg");
  const std::vector<Egg*> copies = f.copies(egg);
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_NEAR(start[i] - copies[i]->position.y, 100.0f, 0.5f) << "peer " << i;
    EXPECT_NEAR(copies[i]->position.x, 40.0f, 0.05f) << "peer " << i;
    EXPECT_EQ(copies[i]->pSkin, frames->skins[3]) << "peer " << i;
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// A ship that shots cannot hit lets the egg through, which then breaks at the bottom.
TEST(EggPeers, FliesOnThroughAShipThatCannotBeHit) {
  struct Case {
    const char* what;
    bool intangible, disabled;
  } cases[] = {{"intangible ship", true, false}, {"disabled sphere", false, true}, {"plain ship", false, false}};
  for (const Case& c : cases) {
    ChickenField f;
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -100, 0}, {300, -100, 0}});
    f.asServer([&] {
      if (c.intangible) GameObject::setIntangible(ships[0], true);
      if (c.disabled) HitSphere::setEnabled(static_cast<HitSphere*>(ships[0]->hitSpheres.getFirstChild()), false);
    });
    Egg* egg = layEgg(f, {0, 100, 0}, -PI / 2, 200.0f, true, false);
    const uint32_t id = static_cast<uint32_t>(egg->objectUID);
    f.frames(150);  // past the ship
    const bool hittable = !c.intangible && !c.disabled;
    EXPECT_EQ(f.h.server->findObject(id) == nullptr, hittable) << c.what;
    for (TestGameObject* ship : f.copies(ships[0])) EXPECT_EQ(ship->damages.size(), hittable ? 1u : 0u) << c.what;
    f.run(3.0);
    for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr) << c.what << ": broken at the bottom";
    EXPECT_EQ(f.h.divergence(), "") << c.what;
  }
}

// Each egg draws where it breaks: up to 16 units below the field's own line.
TEST(EggBreakLine, EachEggBreaksAtItsOwnHeight) {
  struct Case {
    float bottom, pixel, offset, line;
  } cases[] = {{-300, 1, 0, -275}, {-300, 1, -16, -291}, {-900, 3, -8, -858}, {-300, 0, -4, -291.5f}};
  for (const Case& c : cases) {
    Egg egg;
    egg.breakOffset = c.offset;
    EXPECT_FLOAT_EQ(egg.breakLine(c.bottom, c.pixel), c.line) << c.bottom << " " << c.pixel << " " << c.offset;
  }
  std::set<float> offsets;
  for (int i = 0; i < 50; ++i) {
    Egg egg;
    EXPECT_GE(egg.breakOffset, -16.0f);
    EXPECT_LT(egg.breakOffset, 0.0f);
    offsets.insert(egg.breakOffset);
  }
  EXPECT_GT(offsets.size(), 40u) << "eggs do not all break at one height";
}

// An egg that reaches a ship in the tick in which it passes its break line both hits the
// ship and breaks with a splat on the clients.
TEST(EggPeers, HitsAndBreaksInOneTick) {
  ChickenField f;
  f.run(3.0);  // the view has settled: the field's bottom stays put
  const float line = f.gc->playfieldBounds.bottom + 12.5f * (1.0f + enemy_services::pixelSize());
  const std::vector<TestGameObject*> ships = f.giveShips({{0, line - 18.0f, 0}, {300, 0, 0}}, 5.0f);
  // One tick carries it 48 units: from above the line into the ship, below any egg's line.
  const uint32_t id = static_cast<uint32_t>(layEgg(f, {0, line + 30.0f, 0}, -PI / 2, 4800.0f, true, false)->objectUID);
  std::vector<int> splats(f.controllers().size(), 0);
  for (int i = 0; i < 5; ++i) {
    f.frames(1);
    const std::vector<GameController*> gcs = f.controllers();
    for (size_t k = 0; k < gcs.size(); ++k) splats[k] += ChickenField::count<EggBreak>(gcs[k]->effectLayer) > 0 ? 1 : 0;
  }
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(id), nullptr);
  for (TestGameObject* ship : f.copies(ships[0])) EXPECT_EQ(ship->damages.size(), 1u);
  EXPECT_EQ(splats[0], 0);
  for (size_t k = 1; k < splats.size(); ++k) EXPECT_GT(splats[k], 0) << "client " << k;
  f.run(2.0);
  EXPECT_EQ(f.h.divergence(), "");
}
