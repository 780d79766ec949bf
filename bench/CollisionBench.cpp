// The sphere tests of one game frame: 600 enemies drifting over the play field, each with its
// sphere in the enemy list, and 200 player bullets flying up the screen, each tested with the
// swept test against the list (filtered as the game filters) until its first hit. Reports the
// CPU time of one frame: moving every object (which moves its sphere) and all the tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"
#include "engine/core/ObjectRefNode.h"

namespace {

constexpr int ENEMIES = 600;
constexpr int BULLETS = 200;

struct Field {
  Oxa engine;
  std::vector<std::unique_ptr<GameObject>> enemies;
  std::vector<std::unique_ptr<GameObject>> bullets;
  OxaBase enemySpheres;
  int hits = 0;

  static GameObject* withSphere(GameObject* o, float x, float y, float radius) {
    o->position = Vector3(x, y, 0);
    auto* sphere = new HitSphere();
    sphere->local_attach(o, 0, 0, 0, radius);
    o->updateXform();
    return o;
  }

  Field() {
    for (int i = 0; i < ENEMIES; ++i) {
      const float x = -380.0f + 760.0f * static_cast<float>(i % 30) / 29.0f;
      const float y = -100.0f + 380.0f * static_cast<float>(i / 30) / 19.0f;
      enemies.emplace_back(withSphere(new GameObject(), x, y, 12.0f));
      collectChildRefs(&enemySpheres, enemies.back().get());
    }
    for (int i = 0; i < BULLETS; ++i) {
      const float x = -390.0f + 780.0f * static_cast<float>(i) / static_cast<float>(BULLETS - 1);
      bullets.emplace_back(withSphere(new GameObject(), x, -300.0f + static_cast<float>(i % 60) * 10.0f, 4.0f));
    }
    // No controller here: every target counts as inside the field.
    for (auto& e : enemies)
      for (ChildIterator it(&e->hitSpheres); !it.bEnd; it.advance()) static_cast<HitSphere*>(it.current)->bInBounds = true;
  }
  ~Field() { BasicLink::clear(&enemySpheres); }

  void frame() {
    ++engine.frameCount;
    const float t = static_cast<float>(engine.frameCount) * 0.05f;
    for (size_t i = 0; i < enemies.size(); ++i) {
      GameObject* e = enemies[i].get();
      e->position.x += std::sin(t + static_cast<float>(i)) * 0.5f;
      e->updateXform();
    }
    for (auto& b : bullets) {
      b->position.y += 12.0f;  // faster than a diameter a frame: the swept path is sampled
      if (b->position.y > 300.0f) b->position.y -= 600.0f;
      b->updateXform();
      for (ChildIterator own(&b->hitSpheres); !own.bEnd; own.advance()) {
        auto* mine = static_cast<HitSphere*>(own.current);
        for (ChildIterator it(&enemySpheres); !it.bEnd; it.advance()) {
          auto* other = static_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
          if (!other || !other->bEnabled || !other->bInBounds || other->owner->bIntangible) continue;
          if (mine->testAgainstSphere(*other)) {
            ++hits;
            break;
          }
        }
      }
    }
  }
};

void BM_CollisionFrame(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    field.frame();
    benchmark::DoNotOptimize(field.hits);
  }
  state.counters["hitsPerFrame"] =
      benchmark::Counter(static_cast<double>(field.hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CollisionFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
