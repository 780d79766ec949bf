#pragma once
// The smallest enemies the rules need, and a field to fight them on: a game controller started
// on a server and its clients, ships as player-side test objects with a pick-up sphere.
#include <functional>
#include <memory>
#include <vector>

#include "../session/SessionTestObjects.h"
#include "engine/core/Oxa.h"
#include "game/GameHarness.h"
#include "game/SessionHarness.h"
#include "game/session/PlayerInfo.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyDamageStage.h"
#include "engine/net/NetRole.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameController.h"
#include "game/core/HitSphere.h"

namespace enemytest {

// An enemy that takes its pose from its mover sequence and notes, on every peer, which hooks
// ran. The counts travel with its state, so the peers' comparison sees them too.
class TestEnemy : public Enemy {
  OXA_DECLARE_CLASS()
  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
  void local_die(GameObject* killer) override;
  void local_vanish() override { ++vanishes; }
  void local_attack(Vector3 at, int32_t kind) override;

  int32_t hits = 0, kills = 0, noDamageHits = 0, deaths = 0, vanishes = 0, attacks = 0;
  // Server only: the context time of each attack.
  std::vector<double> attackTimes;
  double now = 0.0;
  // Server only: from this context time on the enemy dies in its own tick, as a kill does in
  // the middle of the server's frame (the enemy layer ticks after the collectible layer's place).
  double dieAt = -1.0;
};

// Four stages by default; notes the hooks.
class TestStagedEnemy : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  TestStagedEnemy() { classprop_numDamageStages = 4; }
  void tick(double t, double dt) override;
  void applyDamageStageSkin() override { ++skinsApplied; }
  void onDamageStageChanged() override { ++stageChanges; }
  int32_t skinsApplied = 0, stageChanges = 0;
};

// The records of the test classes, for classes derived from them.
extern RuntimeClass oxaClass_TestEnemy;

class EnemyField {
 public:
  // With players, every client is a joined player of the game's session root, and the
  // controller is started under the root as a game starts it.
  explicit EnemyField(int clients, bool withPlayers = false);
  ~EnemyField();

  // Engine frames: each starts a new path for every sphere that moves.
  void frames(int n);
  void run(double seconds) { frames(static_cast<int>(seconds / gametest::GameHarness::FRAME + 0.5)); }
  void asServer(const std::function<void()>& f) { h.asServer(f); }
  std::vector<NetRole*> roles();
  std::vector<GameController*> controllers();
  // Every peer's copy of a server object, the server's first.
  template <class T>
  std::vector<T*> copies(T* o) {
    std::vector<T*> all{o};
    for (auto& c : h.clients) all.push_back(h.on(*c, o));
    return all;
  }
  bool alive(OxaBase* o, uint32_t uid) { return o && h.server->findObject(uid) == o; }

  // Server code as a wave does it: made, registered, constructed with its hit points, placed,
  // given a sphere of that radius, post-replicated and put into the enemy layer (or handed
  // to the group's add call).
  template <class T = TestEnemy>
  T* spawn(Vector3 at, int32_t hitPoints, float radius = 10.0f, const std::function<void(Enemy*)>& join = nullptr,
           int32_t statHitPoints = -1);
  // A resting ship of the players' side with its pick-up sphere, owned by the record.
  sessiontest::TestGameObject* ship(Vector3 at, float radius, OxaBase* player);
  // A registered object that stands for a player's record where only its identity matters.
  sessiontest::TestGameObject* playerRecord();

  // The controller's state machine stands still (no intro, no wave of its own, no wave's end),
  // so the tests' enemies are the only ones and the wave's statistics keep counting.
  void holdStill();
  // The players' records in joining order (with players only).
  std::vector<PlayerInfo*> players();

  // A test's own pictures and sounds in place of the session's stand-ins, kept past the session.
  std::vector<std::unique_ptr<OxaBase>> stand;
  // One of the two harnesses, each deleted as its own class.
  std::unique_ptr<gametest::SessionHarness> sessionOwned;
  std::unique_ptr<gametest::GameHarness> plainOwned;
  gametest::GameHarness& h;
  gametest::SessionHarness* session = nullptr;
  GameController* gc = nullptr;
};

template <class T>
 T* EnemyField::spawn(Vector3 at, int32_t hitPoints, float radius, const std::function<void(Enemy*)>& join,
                     int32_t statHitPoints) {
  T* e = nullptr;
  h.asServer([&] {
    e = new T();
    h.server->registerObject(e);
    Enemy::construct(e);
    Enemy::setHitPoints(e, hitPoints, statHitPoints);
    MoverSequence::placeAt(e->getMoverSequence(), at, 0.0f, nullptr);
    if (radius > 0) HitSphere::create(e, 0, 0, radius);
    OxaBase::netCallPostReplicate(e);
    OxaBase::netCallPostSpawn(e);
    if (join)
      join(e);
    else
      OxaBase::netAddChild(gc->enemyLayer, e);
  });
  return e;
}
}  // namespace enemytest
