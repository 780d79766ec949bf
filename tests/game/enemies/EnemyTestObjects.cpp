/*
 * Runs the enemies and the playing field that the enemy tests share. Each test enemy takes its
 * position from its mover sequence, lets its base class tick, and counts the hooks that run on its
 * peer. The field wraps one of two harnesses, starts a game controller on it and freezes that
 * controller's state machine before a test adds enemies. Changes to the game go through server
 * blocks, and frames() then moves time on for all peers.
 */
#include "EnemyTestObjects.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/movers/MoverSequence.h"
#include "game/core/HitSphere.h"

namespace enemytest {

#define ENEMYTEST_HIDDEN_CLASS(Name, Id, Parent, Factory)                                       \
  RuntimeClass oxaClass_##Name(RuntimeClass::hiddenName(Id), Id, Factory, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
ENEMYTEST_HIDDEN_CLASS(TestEnemy, 0x7e570391u, Enemy, makeRegisteredObject<TestEnemy>)
ENEMYTEST_HIDDEN_CLASS(TestStagedEnemy, 0x7e570392u, EnemyDamageStage, makeRegisteredObject<TestStagedEnemy>)

namespace {

// Ticks the sequence before copying its position, so the enemy stands where the sequence is at t,
// not a frame behind. Without a sequence the position stays as it was.
void followSequence(Enemy* e, double t, double dt) {
  MoverSequence* s = e->getMoverSequence();
  if (!s) return;
  s->tick(t, dt);
  e->position = s->position;
  e->updateXform();
}

}  // namespace

void TestEnemy::tick(double t, double dt) {
  // Stored before the base tick, so an attack noted during this tick carries this tick's time.
  now = t;
  followSequence(this, t, dt);
  Enemy::tick(t, dt);
  ServerOnlyBlock only;
  // A negative dieAt switches this off. With dieAt 2.0 the first server tick at t >= 2.0 kills,
  // and the hit point check keeps an enemy already at zero from being killed again.
  if (only.runs() && dieAt >= 0.0 && t >= dieAt && hitPoints > 0) Enemy::die(this, nullptr);
}

void TestEnemy::serializeState(Packet* p) {
  Enemy::serializeState(p);
  for (int32_t* n : {&hits, &kills, &noDamageHits, &deaths, &vanishes, &attacks}) p->doInt(*n);
}

// A killing hit raises both counts: two hits of which the second kills give hits 2 and kills 1.
void TestEnemy::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  Enemy::local_onHit(attacker, at, killed);
  ++hits;
  if (killed) ++kills;
}

void TestEnemy::local_onHitNoDamage(GameObject* attacker, Vector3 at) {
  Enemy::local_onHitNoDamage(attacker, at);
  ++noDamageHits;
}

void TestEnemy::local_die(GameObject* killer) {
  ++deaths;
  Enemy::local_die(killer);
}

void TestEnemy::local_attack(Vector3, int32_t) {
  ++attacks;
  if (THEROLE->isServer()) attackTimes.push_back(now);
}

void TestStagedEnemy::tick(double t, double dt) {
  followSequence(this, t, dt);
  EnemyDamageStage::tick(t, dt);
}

// h is bound to whichever harness was made, so both owners must be initialised before it.
EnemyField::EnemyField(int clients, bool withPlayers)
    : sessionOwned(withPlayers ? std::make_unique<gametest::SessionHarness>() : nullptr),
      plainOwned(withPlayers ? nullptr : std::make_unique<gametest::GameHarness>(clients)),
      h(withPlayers ? static_cast<gametest::GameHarness&>(*sessionOwned) : *plainOwned) {
  if (withPlayers) {
    session = sessionOwned.get();
    for (int i = 0; i < clients; ++i) session->join(std::string("P").append(std::to_string(i + 1)));
    gc = session->startController();
    holdStill();
    return;
  }
  h.asServer([&] {
    gc = new GameController();
    h.server->registerObject(gc);
    GameController::start(gc);
    OxaBase::netCallPostReplicate(gc);
    OxaBase::netCallPostSpawn(gc);
    OxaBase::netAddChild(h.server->root, gc);
  });
  frames(2);
  holdStill();
}

void EnemyField::holdStill() {
  h.asServer([&] {
    OxaBase::netGotoState(gc, 0, 0.0);
    // The planet's intro may have begun: its overlay would stop everything but the players.
    if (session) MyRootObject::clearContextOverlay(session->root());
  });
  frames(1);
}

EnemyField::~EnemyField() {
  if (session) return;  // the session harness ends its own session
  // The clients go before the server they are connected to.
  h.clients.clear();
  h.server.reset();
}

// Empty without a session, so a loop over the result then checks nothing.
std::vector<PlayerInfo*> EnemyField::players() {
  std::vector<PlayerInfo*> all;
  if (!session) return all;
  for (ChildIterator it(session->root()->playerInfoList); !it.bEnd; it.advance())
    all.push_back(static_cast<PlayerInfo*>(it.current));
  return all;
}

void EnemyField::frames(int n) {
  for (int i = 0; i < n; ++i) {
    ++h.env.engine->frameCount;
    h.frame();
  }
}

// The server comes first, then the clients in harness order, matching copies(), so both results
// can be paired by index.
std::vector<NetRole*> EnemyField::roles() {
  std::vector<NetRole*> all{h.server.get()};
  for (auto& c : h.clients) all.push_back(c.get());
  return all;
}

std::vector<GameController*> EnemyField::controllers() { return copies(gc); }

sessiontest::TestGameObject* EnemyField::ship(Vector3 at, float radius, OxaBase* player) {
  sessiontest::TestGameObject* o = nullptr;
  h.asServer([&] {
    o = sessiontest::TestGameObject::spawn(gc->shipLayer, false, at, {{0, 0, radius}});
    HitSphere::setPrimary(static_cast<HitSphere*>(o->hitSpheres.getFirstChild()), true);
    if (player) GameObject::setPlayerOwner(o, player);
  });
  frames(1);
  h.asServer([&] { sessiontest::TestGameObject::place(o, false, at.x, at.y); });
  return o;
}

// Runs no frame itself, unlike ship().
sessiontest::TestGameObject* EnemyField::playerRecord() {
  sessiontest::TestGameObject* o = nullptr;
  h.asServer([&] { o = sessiontest::TestGameObject::spawn(h.server->root, false, {0, 0, 0}, {}); });
  return o;
}

}  // namespace enemytest
