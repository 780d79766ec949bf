// One frame of the game controller on the server: 600 enemies drifting in the enemy layer,
// each counting itself and with its sphere in the controller's enemy list, and 200 player
// bullets flying up the screen in the shot layer, each tested with the swept test against the
// list (filtered as the game filters) until its first hit. Reports the CPU time of one frame
// of the controller: the rectangles, the counts, the wave, every object's tick, the pruning of
// the sphere lists and the end-of-wave test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "engine/core/RootObject.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetConnection.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Server.h"
#include "game/session/GameController.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"
#include "game/session/Wave.h"

namespace {

constexpr int ENEMIES = 600;
constexpr int BULLETS = 200;
constexpr double FRAME = 0.01;

class BenchServer : public Server {
 public:
  explicit BenchServer(OxaNetwork& n) : Server(n, "BVM", "Host", GAME_LAN, 4, 4.05, FRAME) {}
  OxaBase* createRootObject() override { return new RootObject(); }
};

GameObject* withSphere(GameObject* o, float x, float y, float radius) {
  o->position = Vector3(x, y, 0);
  auto* sphere = new HitSphere();
  sphere->local_attach(o, 0, 0, 0, radius);
  o->updateXform();
  return o;
}

// Drifts sideways and counts itself, as every living enemy does.
class Enemy : public GameObject {
 public:
  void tick(double t, double dt) override {
    GameObject::tick(t, dt);
    position.x += std::sin(float(t) * 3.0f + phase) * 0.5f;
    updateXform();
    GameController::current()->countEnemy(true);
  }
  float phase = 0;
};

// Flies up the screen and stops at its first hit in the enemy list.
class Bullet : public GameObject {
 public:
  void tick(double t, double dt) override {
    GameObject::tick(t, dt);
    position.y += 12.0f;  // faster than a diameter a frame: the swept path is sampled
    if (position.y > 300.0f) position.y -= 600.0f;
    updateXform();
    OxaBase* list = GameController::current()->getEnemySpheres();
    for (ChildIterator own(&hitSpheres); !own.bEnd; own.advance()) {
      auto* mine = static_cast<HitSphere*>(own.current);
      for (ChildIterator it(list); !it.bEnd; it.advance()) {
        auto* other = static_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
        if (!other || !other->bEnabled || !other->bInBounds || other->owner->bIntangible) continue;
        if (mine->testAgainstSphere(*other)) {
          ++*hits;
          break;
        }
      }
    }
  }
  int* hits = nullptr;
};

struct Game {
  ManualNetClock clock{10.0};
  Oxa engine;
  OxaNetwork network{clock, true};
  std::unique_ptr<BenchServer> server;
  GameController* gc = nullptr;
  int hits = 0;

  Game() {
    RuntimeClassManager::getInstance()->build();
    engine.pOxaNetwork = &network;
    engine.timer.previousFrameStart = 0.0;
    engine.timer.frameStart = FRAME;
    server = std::make_unique<BenchServer>(network);
    server->attachConnection(new NetConnection(network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    server->start();
    server->makeCurrent();
    gc = new GameController();
    server->registerObject(gc);
    GameController::start(gc);
    OxaBase::netCallPostReplicate(gc);
    OxaBase::netCallPostSpawn(gc);
    OxaBase::netAddChild(server->root, gc);
    // Playing the first wave, its timer stopped so that the frames stay in play.
    gc->currentWave.setTarget(gc->createWaveObject());
    gc->state = gc->stateGoto = 7;
    gc->stateLeft = 0.0;
    gc->zoom = 1.0f;
    for (int i = 0; i < ENEMIES; ++i) {
      const float x = -380.0f + 760.0f * float(i % 30) / 29.0f;
      const float y = -100.0f + 380.0f * float(i / 30) / 19.0f;
      auto* e = new Enemy();
      e->phase = float(i);
      gc->enemyLayer->addChild(withSphere(e, x, y, 12.0f));
      collectChildRefs(gc->getEnemySpheres(), e);
    }
    for (int i = 0; i < BULLETS; ++i) {
      const float x = -390.0f + 780.0f * float(i) / float(BULLETS - 1);
      auto* b = new Bullet();
      b->hits = &hits;
      gc->playerShotLayer->addChild(withSphere(b, x, -300.0f + float(i % 60) * 10.0f, 4.0f));
    }
    NetRole::clearCurrent();
  }
  ~Game() { server.reset(); }

  void frame() {
    ++engine.frameCount;
    server->makeCurrent();
    gc->tick(clock.now(), FRAME);
    NetRole::clearCurrent();
    clock.advance(FRAME);
  }
};

void BM_ControllerFrame(benchmark::State& state) {
  Game game;
  game.frame();  // the spheres' bounds flags and the rectangles settle
  for (auto _ : state) {
    game.frame();
    benchmark::DoNotOptimize(game.hits);
  }
  state.counters["hitsPerFrame"] =
      benchmark::Counter(static_cast<double>(game.hits) / static_cast<double>(state.iterations() + 1));
  state.counters["enemiesCounted"] = game.gc->primaryEnemies;
}
BENCHMARK(BM_ControllerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
