// A crowded field on a server and two clients: overlapping enemies of one and of three spheres,
// a fifth of them moved every frame, under streams of machine-gun bullets. On every peer and
// every frame each bullet's beam and a row of discs find through the sphere list's grid exactly
// the hits, in exactly the order, of a walk over the whole list; the bullets strike on the
// server, every peer records the same damages, and the peers agree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../projectiles/ProjectileSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/projectiles/BulletFast.h"

using sessiontest::TestGameObject;
using weapontest::ProjectileSession;

namespace {

constexpr float HALF_PI = 1.5707964f;

// The hits of a test in the order a walk over the whole list meets them.
std::vector<HitSphere*> wholeListHits(OxaBase* list, const std::function<bool(HitSphere*)>& test) {
  std::vector<HitSphere*> out;
  for (ChildIterator it(list); !it.bEnd; it.advance()) {
    auto* s = dynamic_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
    if (isHittable(s) && test(s)) out.push_back(s);
  }
  return out;
}
std::vector<HitSphere*> gridHits(OxaBase* list, const SphereArea& area, const std::function<bool(HitSphere*)>& test) {
  std::vector<HitSphere*> out;
  forEachSphereNear(list, area, [&](HitSphere* s) {
    if (test(s)) out.push_back(s);
    return false;
  });
  return out;
}

TEST(CrowdedFieldHits, GridHitsEqualTheWholeListOnEveryPeer) {
  ProjectileSession s;
  std::vector<TestGameObject*> enemies;
  for (int i = 0; i < 120; ++i) {
    const Vector3 at(-300.0f + 15.0f * static_cast<float>(i % 40), 40.0f + 30.0f * static_cast<float>(i / 40), 0.0f);
    if (i % 4 == 0) enemies.push_back(s.enemyWith(at, {{0, 0, 12.0f}, {-14.0f, 0, 8.0f}, {14.0f, 0, 8.0f}}));
    else enemies.push_back(s.enemy(at, 9.0f + static_cast<float>(i % 3) * 4.0f));
  }
  PlayerInfo* shooter = s.records()[0];
  int compared = 0, beams = 0;
  for (int frame = 0; frame < 80; ++frame) {
    // Streams from below, and a fifth of the crowd stepping sideways (some far each frame).
    for (int k = 0; k < 3; ++k) {
      const float x = -320.0f + static_cast<float>((frame * 37 + k * 131) % 640);
      s.fire<BulletMachineGunLevel0>(shooter, Vector3(x, -200.0f, 0.0f), HALF_PI, 900.0f);
    }
    s.h.asServer([&] {
      for (size_t i = static_cast<size_t>(frame % 5); i < enemies.size(); i += 5) {
        const float step = i % 15 == 0 ? 90.0f : 4.0f;
        const float dx = (frame / 5) % 2 == 0 ? step : -step;
        TestGameObject::place(enemies[i], true, enemies[i]->position.x + dx, enemies[i]->position.y);
      }
    });
    s.h.frame();
    for (NetRole* role : s.roles()) {
      GameController* gc = s.controllerOf(*role);
      OxaBase* list = gc->getEnemySpheres();
      for (ChildIterator it(gc->playerShotLayer); !it.bEnd; it.advance()) {
        auto* b = dynamic_cast<BulletFast*>(it.current);
        if (!b) continue;
        const float length = b->hitLength();
        const Vector3 start = b->position - b->heading * length;
        const float halfWidth = b->hitWidth * b->spriteScale * 0.5f;
        const auto test = [&](HitSphere* h) {
          float d = 0.0f;
          return h->testSwept(start, b->angle, length, halfWidth, false, &d, nullptr);
        };
        const std::vector<HitSphere*> whole = wholeListHits(list, test);
        EXPECT_EQ(gridHits(list, SphereArea::along(start, b->angle, length, halfWidth), test), whole) << frame;
        beams += whole.empty() ? 0 : 1;
        ++compared;
      }
      for (int d = 0; d < 16; ++d) {
        const Vector3 at(-320.0f + 40.0f * static_cast<float>(d), 40.0f + static_cast<float>((frame + d) % 4) * 20.0f, 0.0f);
        const auto test = [&](HitSphere* h) { return h->testAgainstPoint(at, 6.0f); };
        EXPECT_EQ(gridHits(list, SphereArea::around(at, 6.0f), test), wholeListHits(list, test)) << frame;
      }
    }
  }
  s.h.frames(30);
  EXPECT_GT(compared, 1000);
  EXPECT_GT(beams, 50);  // beams that found something: the comparison is not of empty lists
  size_t damages = 0;
  for (TestGameObject* e : enemies) {
    const std::vector<int32_t> everywhere = s.damagesEverywhere(e);
    EXPECT_NE(everywhere, std::vector<int32_t>{-1});
    damages += everywhere.size();
  }
  EXPECT_GT(damages, 100u);
  EXPECT_EQ(s.h.divergence(), "");
}

}  // namespace
