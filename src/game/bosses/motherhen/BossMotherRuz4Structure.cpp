/*
 * Runs the egg's vulnerable core: its drift, its layered drawing, its attacks and the end of the
 * whole egg. local_construct ties the yolk to its egg through the weak owner reference, which
 * tick, chipsLeft and local_die look up anew at each use, since the egg may be gone. A hit starts
 * the wobble, tick turns the wobble into scale, and local_attack and showDeath then take their
 * sizes from that scale. On death the server settles rewards and removal while clients show the
 * explosion.
 */
#include "game/bosses/motherhen/BossMotherRuz4Structure.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Quad.h"
#include "engine/net/Packet.h"
#include "game/bosses/motherhen/BossMotherRuz4.h"
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/TimedEmitter.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"
#include "game/quads/GridSkin.h"
#include "game/satellites/Satellite.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossMotherRuz4Structure, Enemy, makeRegisteredObject<BossMotherRuz4Structure>)

namespace {
// Names the two-argument local_construct for the remote call, as the class also exposes Enemy's
// overload.
void constructBody(BossMotherRuz4Structure* yolk, BossMotherRuz4* owner, float size) {
  yolk->local_construct(owner, size);
}
}  // namespace

// The size limits are the ones serializeState applies, so both ways of receiving a yolk accept the
// same range.
OXA_REMOTE_CALL(BossMotherRuz4StructureConstructRPC, &constructBody, CallKind::Replicated,
                arg::Object<BossMotherRuz4, "owner">,
                arg::SharedHalf<"size", BossMotherRuz4Structure::MIN_SIZE, BossMotherRuz4Structure::MAX_SIZE>)
// The yolk's own copies of the enemy's messages; in play the enemy's travel, reaching the same
// bodies through the virtual operations.
OXA_REMOTE_CALL(BossMotherRuz4StructureOnHitRPC, &BossMotherRuz4Structure::local_onHit, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bool<"killed">)
OXA_REMOTE_CALL(BossMotherRuz4StructureDieRPC, &BossMotherRuz4Structure::local_die, CallKind::Replicated,
                arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(BossMotherRuz4StructureAttackRPC, &BossMotherRuz4Structure::local_attack, CallKind::Replicated,
                arg::Point<"at">, arg::Int<"attack kind">)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int DEBRIS_EGGSHELL = 5;

float fraction() { return static_cast<float>(gameRandom()) / 65536.0f; }

void setFrame(Renderable& r, const char* name) {
  r.setSkin(findSkin(name));
  r.updateXform();
}
}  // namespace

BossMotherRuz4Structure::BossMotherRuz4Structure() : owner(this) {
  setSkin(findSkin("bossMotherRuz4Yolk:0"));
  basePoints = POINTS;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  // Equal minimum and maximum make the interval a fixed second rather than a random one.
  attackIntervalMin = 1.0;
  attackIntervalMax = 1.0;
  firstAttackDelay = 7.0;
  setFrame(back, "bossMotherRuz4StructureBack:0");
  setFrame(front, "bossMotherRuz4StructureFront:0");
  // The egg white bends as a grid over its picture; a role without pictures draws none.
  if (auto* quad = dynamic_cast<Quad*>(findSkin("bossMotherRuz4EggWhite:0"))) {
    eggWhite.pSkin = new GridSkin(quad, 8, 8);
    eggWhite.bOwnsSkin = true;
    eggWhite.updateXform();
  }
  updateXform();
}

BossMotherRuz4Structure::~BossMotherRuz4Structure() { owner.setTarget(nullptr); }

void BossMotherRuz4Structure::construct(BossMotherRuz4Structure* yolk, BossMotherRuz4* o, float s) {
  BossMotherRuz4StructureConstructRPC::send(yolk, o, s);
}

// With 10000 of 40000 hit points left the colour is 0.75 of the way to red. A maximum of 0 or less
// gives white and avoids the division.
uint32_t BossMotherRuz4Structure::tintAt(int32_t hitPoints, int32_t most) {
  if (most <= 0) return 0xffffffff;
  return lerpColor(0xffffffff, 0xffff0000, static_cast<float>(most - hitPoints) / static_cast<float>(most));
}

// At w = 0 the factor is exactly 1; at w = 1 it is about 1.055. For w from 0 to 1 it stays between
// 0.9 and 1.1, so tick can divide by it.
float BossMotherRuz4Structure::squash(float w) { return 1.0f + 0.1f * w * std::sin(32.0f * w); }

// At scale 2 the starts lie 100 to the left, 100 above and 100 below the yolk.
void BossMotherRuz4Structure::boltOffsets(float s, Vector3 out[3]) {
  out[0] = Vector3(-50.0f * s, 0.0f, 0.0f);
  out[1] = Vector3(0.0f, 50.0f * s, 0.0f);
  out[2] = Vector3(0.0f, -50.0f * s, 0.0f);
}

BossMotherRuz4* BossMotherRuz4Structure::getOwner() const { return dynamic_cast<BossMotherRuz4*>(owner.get()); }

// Counts only chips with hit points left, so one that is dead but still among the egg's children
// does not count. The result is also 0 when the egg is gone, so a caller that rewards an empty
// shell must check for the egg first, as local_die does.
int BossMotherRuz4Structure::chipsLeft() const {
  BossMotherRuz4* egg = getOwner();
  if (!egg) return 0;
  int n = 0;
  for (ChildIterator it(egg, 4); !it.bEnd; it.advance())
    if (auto* chip = dynamic_cast<BossMotherRuz4Chip*>(static_cast<OxaBase*>(it.current)); chip && chip->hitPoints > 0) ++n;
  return n;
}

void BossMotherRuz4Structure::local_construct(BossMotherRuz4* newOwner, float newSize) {
  Enemy::local_construct();
  size = newSize;
  owner.setTarget(newOwner);
  // maxHitPoints travels neither in the construct call nor in serializeState; each peer relies on
  // the default HIT_POINTS.
  Enemy::setHitPoints(this, maxHitPoints, -1);
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setLoopMode(sequence, 1);
  MoverSequence::setFacingMode(sequence, 0);
  auto* drift = spawn<MoverLissajous>(nullptr, [](MoverLissajous* m) { MoverLissajous::setParams(m, 60.0f, 0.05f, 0.0f, 0.0f); });
  // With the egg as its parent the drift is measured from the moving egg, not from a fixed point
  // of the field.
  Mover::setParent(drift, newOwner);
  MoverSequence::addMover(sequence, drift);
  HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
}

void BossMotherRuz4Structure::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  wobble.tick(t, dt);
  const float a = squash(wobble.value);
  if (sequence) {
    position = sequence->position;
    rotation = Vector3(0.0f, 0.0f, sequence->rotation);
  }
  // Multiplying x and dividing y by the same factor keeps the area constant. At size 2 and a
  // factor of 1.055 the scale is about 2.11 by 1.90.
  scale = Vector3(size * a, size / a, 1.0f);
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      if (auto* grid = dynamic_cast<GridSkin*>(eggWhite.pSkin)) grid->deform(t * 8.0, 4.0f, 4.0f * PI, 2.0f * PI);
      // The three layers follow the egg's transform, not the yolk's, and so ignore the yolk's
      // drift and squash. Once the egg is gone the cast gives null and the loop is skipped.
      if (auto* egg = dynamic_cast<Renderable*>(owner.get()))
        for (Renderable* r : {&back, &eggWhite, &front}) r->setPostXform(&egg->xform);
      color = tintAt(hitPoints, maxHitPoints);
    }
  }
  Enemy::tick(t, dt);
}

// The order is the depth: the yolk lies over the back plate and under the egg white and the front
// plate.
void BossMotherRuz4Structure::render() {
  back.render();
  Enemy::render();
  eggWhite.render();
  front.render();
}

void BossMotherRuz4Structure::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  OxaBase* egg = owner.get();
  // Size and owner pass through locals, and the fields change only after both checks. A null owner
  // is accepted, as the egg may already be gone.
  float s = size;
  packet->doPointer2(egg);
  packet->doHalfFloat(s);
  if (packet->bWriting || !packet->ok()) return;
  if (egg && !dynamic_cast<BossMotherRuz4*>(egg)) {
    logWarning("BossMotherRuz4Structure::serializeState", "the owner is not a mother-hen egg; refused.");
    packet->fail("yolk owner of another class");
    return;
  }
  // The test is negated so that NaN, which fails both comparisons, is refused too.
  if (!(s >= MIN_SIZE && s <= MAX_SIZE)) {
    logWarning("BossMotherRuz4Structure::serializeState", "size %f refused.", static_cast<double>(s));
    packet->fail("yolk size out of range");
    return;
  }
  owner.setTarget(egg);
  size = s;
}

void BossMotherRuz4Structure::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  Enemy::local_onHit(attacker, at, killed);
  // Starts again from 1 on each hit, so a hit during a wobble restarts it instead of adding to it.
  wobble.setValue(1.0f);
  wobble.setTarget(0.0f, 0.0f);
  ClientOnlyBlock only;
  if (only.runs()) playSoundRandomPitch(findSound("bubbleGlop"), at, -0.25f, 0.0f);
}

// There is no role guard: each peer that gets the attack makes its own three bolts, in the same
// order. The starts use scale.x, which includes the squash, so they shift slightly while the yolk
// wobbles. The kind is ignored.
void BossMotherRuz4Structure::local_attack(Vector3 at, int32_t) {
  Vector3 offsets[3];
  boltOffsets(scale.x, offsets);
  for (const Vector3& o : offsets) {
    spawn<BulletBolt4a>(enemy_services::enemyShotLayer(), [&](BulletBolt4a* bolt) {
      bolt->color = 0xffff0000;
      BulletBolt::launch(bolt, at + o, PI, BOLT_SPEED);
    });
  }
  playSoundRandomPitch(findSound("zap4"), at, 0.0f, 0.0f);
}

void BossMotherRuz4Structure::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      // The chips are counted before the egg is marked deleted, because chipsLeft reaches them
      // through the egg. If the egg has already gone, no satellites are paid.
      if (BossMotherRuz4* egg = getOwner()) {
        // Every chip gone: the players are paid in satellites.
        if (chipsLeft() == 0)
          for (int i = 0; i < SATELLITES; ++i) Satellite::releaseAt(Enemy::pickSatelliteType(), position);
        egg->bDeleted = true;
      }
    }
  }
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

void BossMotherRuz4Structure::showDeath() {
  const float s = scale.x;
  const Vector3 q = position;
  if (enemy_services::isHighDetail()) {
    ParticleBurst* fire = ParticleBurst::createEmpty();
    for (int i = 0; i < 10; ++i) {
      // Two separate statements fix the order of the draws; C++ leaves the evaluation order of
      // function arguments open.
      const float u1 = fraction();
      const float u2 = fraction();
      // Squaring u1 favours high weights: any u1 up to 0.5 keeps w at 0.8125 or more, and w never
      // falls below 0.25. At w = 0.8125 and s = 1 the mixed values below are 275, 0.725 and about
      // 0.43.
      const float w = 1.0f - 0.75f * u1 * u1;
      BasicLink::append(new TimedEmitter(q.x, q.y, q.z, TWO_PI * u2 - PI / 2.0f, 600.0f * s + (200.0f * s - 600.0f * s) * w,
                                         0.4f * s + (0.8f * s - 0.4f * s) * w, 0xffff8080, 0x00ffff80, 0xffffff00,
                                         0xff800000, 0.125 + 0.375 * double(w), 0.25),
                        fire);
    }
    enemy_services::intoEffects(fire);
  }
  // Outside the detail test, so debris, blast, sound and shake also happen at low detail.
  enemy_services::intoEffects(Effects::spawnDebris(30, DEBRIS_EGGSHELL, q.x, q.y, q.z, 0.0f, TWO_PI, 100.0f * s, 500.0f * s, 0.5f * s, s,
                                   false, 1.0, 0.125));
  static constexpr enemy_services::BlastRing RINGS[] = {
      {0xffff8000, 1000.0f, 1.0}, {0xffffcc00, 750.0f, 0.75}, {0xffffff00, 500.0f, 0.5}};
  static constexpr enemy_services::BlastFlare FLARES[] = {{0xffff0000, 16.0f}, {0xffffff00, 12.0f}};
  enemy_services::blastIntoEffects(q, s, "ringC:0", RINGS, fraction, FLARES, 0.5);
  playSoundRandomPitch(findSound("explosionBoss"), q, 0.0f, 0.0f);
  if (GameField* gc = GameField::current()) gc->shakeView(0.12f, 2.5f);
}
