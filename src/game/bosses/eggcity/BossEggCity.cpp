#include "game/bosses/eggcity/BossEggCity.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/beams/ArcDrawable.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/TimedEmitter.h"
#include "game/enemies/ChickAlt.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverPathWeave.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleGift.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletTaper.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossEggCity, EnemyGroup, makeRegisteredObject<BossEggCity>)

// The city's own messages. Only the construct and the attacks travel as these: hits, deaths and
// stage changes come through the enemy's and the game object's, which reach the same bodies
// through the virtual operations.
OXA_REMOTE_CALL(BossEggCityConstructRPC, &BossEggCity::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossEggCityAttackRPC, &BossEggCity::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind", BossEggCity::ATTACK_CHICKS, BossEggCity::ATTACK_BOLT>)
OXA_REMOTE_CALL(BossEggCityOnHitRPC, &BossEggCity::local_onHit, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(BossEggCityDieRPC, &BossEggCity::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(BossEggCityOnStateChangeRPC, &BossEggCity::local_onStateChange, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr uint32_t DEBUG_LOOK = 0x100;
// Where the city starts, in half field widths beyond the centre, and the band it wanders in
// (fractions of the half field).
constexpr float START_HALF_WIDTHS = -1.6f;
constexpr float WANDER_SPEED = 100.0f;
constexpr float WANDER_LEFT = -0.9f, WANDER_TOP = 0.5f, WANDER_RIGHT = -0.5f, WANDER_BOTTOM = -0.5f;
constexpr float WANDER_HANDLE = 400.0f;
// The chicks spawn on a half circle round the city and weave to just past the far edge.
constexpr float CHICK_RING = 180.0f;
constexpr float CHICK_SPEED = 300.0f;
constexpr float WEAVE_AMPLITUDE = 20.0f;
constexpr float WEAVE_HEADING_WEIGHT = 0.25f;
constexpr double WEAVE_FREQUENCY = std::numbers::pi;
constexpr int32_t STRAIGHT_PATH = 1;
constexpr float CHICK_END = 0.55f;  // of the field's width
// The beams: a fan a quarter turn wide, each a thirty-second of a half turn across.
constexpr float BEAM_CENTRE = PI / 8.0f;
constexpr float BEAM_WIDTH = PI / 32.0f;
constexpr double BEAM_RATE = 0.5;
constexpr double BEAM_FADE = 0.125;
constexpr uint32_t WARNING_RED = 0xFFFF0000;
// Past the screen's corners from anywhere on it, whatever the zoom.
constexpr float WARNING_LENGTH = 1.414f * float(GameField::LOGICAL_WIDTH);
constexpr float MUZZLE = 100.0f;
constexpr float BOLT_SPEED = 384.0f;
// The gifts fall within a square 300 units wide round the city.
constexpr float GIFT_SPREAD = 300.0f;

}  // namespace

// The cycle: chicks, bolts, chicks, bolts, chicks, bolts, chicks, the warned beams, and again.
// Each entry counts its rounds and picks what follows (through the pause for a round again).
const Stage<BossEggCity> BossEggCity::STAGES[] = {
    {PAUSE, "pause"},
    {CHICK_VOLLEY, "chick volley", &BossEggCity::volleyOfChicks},
    {BEAM_WARNING, "beam warning", &BossEggCity::warnOfBeams, BEAMS, WARNING_TIME},
    {BEAMS, "beams", &BossEggCity::fireBeams, CHICK_VOLLEY, SERIES_PAUSE},
    {BOLT_SERIES, "bolt series", &BossEggCity::aimedBolt},
};

BossEggCity::BossEggCity() : stages(this, STAGES) {
  // The chicks it spawns are its children and fly behind it.
  bRenderChildrenFirst = true;
  bCountsInStatistics = true;
  bPrimary = true;
  bRemoveWhenEmpty = false;
  weakKinds = 0x02;
  resistantKinds = 0x10;
  basePoints = POINTS;
  if (Skin* skin = findSkin("bossEggCity:0"); skin != pSkin) {
    setSkin(skin);
    updateXform();
  }
  if (oxa && (oxa->debugLevel & DEBUG_LOOK)) color = (color & 0x00FFFFFFu) | 0x40000000u;
}

void BossEggCity::construct(BossEggCity* boss) { BossEggCityConstructRPC::send(boss); }

float BossEggCity::beamDirection(int32_t i, float centre) {
  return static_cast<float>(i) / static_cast<float>(BEAM_COUNT - 1) * (PI / 2.0f) - PI / 4.0f + centre;
}

bool BossEggCity::aimBolt(Vector3 from, Vector3 target, float reach, Vector3* muzzle, float* heading) {
  const float dx = target.x - from.x, dy = target.y - from.y, dz = target.z - from.z;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(length > 0.0f)) return false;
  const Vector3 d(dx / length, dy / length, dz / length);
  *muzzle = from + d * reach;
  *heading = std::atan2(d.y, d.x);
  return true;
}

void BossEggCity::local_construct() {
  Enemy::local_construct();
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  const float z = enemy_services::zoom();
  setScaleXY(z);
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float width = field.right - field.left;
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
  MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
  MoverSequence::placeAt(sequence, Vector3(START_HALF_WIDTHS * width / 2.0f, 0.0f, 0.0f), 0.0f, nullptr);
  auto* wander = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
    MoverRandomCurve::setup(m, WANDER_SPEED, false, WANDER_LEFT, WANDER_TOP, WANDER_RIGHT, WANDER_BOTTOM, WANDER_HANDLE);
  });
  MoverSequence::addMover(sequence, wander);
  HitSphere::create(this, 0.0f, -40.0f, 200.0f);
  HitSphere::create(this, 0.0f, 70.0f, 180.0f);
  stages.go(CHICK_VOLLEY, FIRST_ATTACK);
}

void BossEggCity::tick(double t, double dt) {
  stages.frame(dt, [&] { EnemyGroup::tick(t, dt); });
}

void BossEggCity::local_onStateChange() { stages.enter(); }

void BossEggCity::serverAttack(Vector3 at, int32_t kind) {
  ServerOnlyBlock only;
  if (only.runs()) BossEggCityAttackRPC::send(this, at, kind);
}

void BossEggCity::volleyOfChicks() {
  serverAttack(position, ATTACK_CHICKS);
  if (++volleyCount < CHICK_VOLLEYS) {
    stages.goAfresh(CHICK_VOLLEY, ROUND_INTERVAL);
    return;
  }
  volleyCount = 0;
  ++cycleCount;
  stages.go(cycleCount % SERIES_PER_BEAMS == 0 ? BEAM_WARNING : BOLT_SERIES, SERIES_PAUSE);
}

void BossEggCity::warnOfBeams() {
  beamAngle = BEAM_CENTRE;
  ServerOnlyBlock only;
  if (!only.runs()) return;
  beamOrigin = position;
  BossEggCityAttackRPC::send(this, beamOrigin, ATTACK_WARNING);
}

void BossEggCity::fireBeams() { serverAttack(beamOrigin, ATTACK_BEAMS); }

void BossEggCity::aimedBolt() {
  serverAttack(position, ATTACK_BOLT);
  if (++volleyCount < BOLTS) {
    stages.goAfresh(BOLT_SERIES, ROUND_INTERVAL);
    return;
  }
  volleyCount = 0;
  stages.go(CHICK_VOLLEY, SERIES_PAUSE);
}

void BossEggCity::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case ATTACK_CHICKS:
      spawnChicks(at);
      break;
    case ATTACK_WARNING:
      showWarnings(at);
      break;
    case ATTACK_BEAMS:
      spawnBeams(at);
      break;
    case ATTACK_BOLT:
      spawnBolt(at);
      break;
    default:
      // The call's reader takes only the kinds above; nothing else is fired.
      break;
  }
}

void BossEggCity::spawnChicks(Vector3 at) {
  NetRandom& random = netRole()->random;
  const float ring = CHICK_RING * scale.x;
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float end = CHICK_END * (field.right - field.left);
  // The draws in this order on every peer, chick by chick: the place on the half circle, the
  // chick's own, the weave's phase.
  for (int i = 0; i < CHICKS_PER_VOLLEY; ++i) {
    const float a = PI / 2.0f + random.getF(PI);
    const Vector3 p(at.x + ring * std::cos(a), at.y + ring * std::sin(a), at.z);
    auto* chick = spawn<ChickAlt>(this, [](ChickAlt* c) { Chick::construct(c); });
    auto* weave = spawn<MoverPathWeave>(nullptr, [&](MoverPathWeave* m) {
      MoverPathWeave::setup(m, CHICK_SPEED, false, WEAVE_AMPLITUDE, WEAVE_FREQUENCY, random.getF(TWO_PI),
                            WEAVE_HEADING_WEIGHT);
    });
    MoverPath::setPathStyle(weave, STRAIGHT_PATH);
    MoverPath::addPoint(weave, p.x, p.y, 0.0f, 0.0f);
    MoverPath::addPoint(weave, end, p.y, 0.0f, 0.0f);
    MoverSequence* sequence = chick->getMoverSequence();
    MoverSequence::addMover(sequence, weave);
    // Past the far edge the chick leaves without dying.
    MoverSequence::addMover(sequence, spawn<MoverIdle>(nullptr));
  }
  GameObject::playSoundRandomPitch(findSound("zap5"), at, 0.0f, 0.0f);
}

void BossEggCity::showWarnings(Vector3 at) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* layer = enemy_services::warningLayer();
  auto* wedge = dynamic_cast<Quad*>(findSkin("warningBeam:1"));
  // The warnings build vertices: a headless client draws none.
  if (!layer || !wedge || !hasGraphicsDevice()) return;
  for (int32_t i = 0; i < BEAM_COUNT; ++i) {
    auto* arc = new ArcDrawable(wedge, WARNING_LENGTH, BEAM_WIDTH);
    arc->target.setTarget(this);
    arc->bRemoveWithTarget = true;
    arc->position = at;
    arc->rotation.z = beamDirection(i, beamAngle);
    arc->setScaleXY(enemy_services::zoom());
    arc->lifetime = WARNING_TIME;
    arc->color = WARNING_RED;
    BasicLink::append(arc, layer);
  }
}

void BossEggCity::spawnBeams(Vector3 at) {
  for (int32_t i = 0; i < BEAM_COUNT; ++i) {
    const float angle = beamDirection(i, beamAngle);
    spawn<BulletTaperElectro>(enemy_services::enemyShotLayer(), [&](BulletTaperElectro* beam) {
      BulletTaper::launch(beam, this, at, angle, BEAM_WIDTH, BEAM_RATE, BEAM_FADE);
    });
  }
}

void BossEggCity::spawnBolt(Vector3 at) {
  {
    // The player comes from the server's own generator: the bolt is the server's and reaches
    // the clients as its spawn and launch. A player without a ship, or one right on the city,
    // gives no direction: no bolt then, but the step counts and sounds all the same.
    ServerOnlyBlock only;
    Vector3 muzzle(0.0f, 0.0f, 0.0f);
    float heading = 0.0f;
    if (only.runs())
      if (auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShipLocal());
          ship && aimBolt(at, ship->position, MUZZLE * scale.x, &muzzle, &heading)) {
        const float speed = BOLT_SPEED * enemy_services::zoom();
        spawn<BulletBolt2a>(enemy_services::enemyShotLayer(),
                            [&](BulletBolt2a* bolt) { BulletBolt::launch(bolt, muzzle, heading, speed); });
      }
  }
  GameObject::playSoundRandomPitch(findSound("zap6"), at, 0.0f, 0.0f);
}

void BossEggCity::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyGroup::local_onHit(attacker, at, killed);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  if (enemy_services::isHighDetail())
    enemy_services::intoEffects(ParticleBurst::createExplosion(1, at.x, at.y, at.z, 0.0f, 20.0f, 0.0f, TWO_PI, 0.5f, 1.0f, 0xFFFFFFFF,
                                               1.0, 2.0));
  if (!killed) playSoundRandomPitch(findSound("explosionSmall"), at, -0.4f, 0.0f);
}

void BossEggCity::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  // Every shot of the enemies goes with the city, the beams included.
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  dropGifts();
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

void BossEggCity::dropGifts() {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  const float s = scale.x;
  for (int i = 0; i < GIFTS; ++i) {
    const float r1 = gameRandomFraction();
    const float r2 = gameRandomFraction();
    const Vector3 at = position + Vector3((GIFT_SPREAD * r2 - GIFT_SPREAD / 2.0f) * s,
                                          (GIFT_SPREAD * r1 - GIFT_SPREAD / 2.0f) * s, 0.0f);
    const int32_t type = Enemy::pickGiftType(false);
    spawn<CollectibleGift>(enemy_services::collectibleLayer(),
                           [&](CollectibleGift* g) { CollectibleGift::spawn(g, type, at); });
  }
}

void BossEggCity::showDeath() {
  const Vector3 q = position;
  const float s = scale.x;
  if (enemy_services::isHighDetail()) {
    // The burning fragments in a container that goes once they have.
    ParticleBurst* fire = ParticleBurst::createEmpty();
    for (int i = 0; i < 10; ++i) {
      const float r1 = gameRandomFraction();
      const float r2 = gameRandomFraction();
      const float f = 1.0f - 0.75f * r1 * r1;
      BasicLink::append(new TimedEmitter(q.x, q.y, q.z, TWO_PI * r2 - PI / 2.0f, 600.0f * s - 400.0f * s * f,
                                         0.4f * s + 0.4f * s * f, 0xFFFFFFFF, 0x00FFFFFF, 0xFF0040FF, 0xFF0000FF,
                                         0.125 + 0.375 * double(f), 0.25),
                        fire);
    }
    enemy_services::intoEffects(fire);
  }
  // One ring, not turned.
  static constexpr enemy_services::BlastRing RINGS[] = {{0xFF0000FF, 1200.0f, 1.0}};
  static constexpr enemy_services::BlastFlare FLARES[] = {{0xFF0000FF, 16.0f}, {0xFFFFFFFF, 12.0f}};
  enemy_services::blastIntoEffects(q, s, "ringB:0", RINGS, nullptr, FLARES, 2.0);
  playSoundRandomPitch(findSound("explosionBoss"), q, 0.0f, 0.0f);
  if (GameField* gc = GameField::current()) gc->shakeView(0.12f, 2.5f);
}

void BossEggCity::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  const char* where = "BossEggCity::serializeState";
  const StageTimelineBase::Copy stage = stages.copy(packet);
  int32_t volleys = volleyCount;
  int32_t cycles = cycleCount;
  float angle = beamAngle;
  packet->doInt(volleys);
  packet->doInt(cycles);
  packet->doRaw(angle);
  if (packet->bWriting || !packet->ok()) return;
  // Checked whole before any of it is taken.
  if (!stages.fits(packet, stage, where)) return;
  if (volleys < 0 || volleys >= CHICK_VOLLEYS || cycles < 0) {
    logWarning(where, "volley count %d or series count %d refused; the copy is not taken.", volleys, cycles);
    packet->fail("egg city counters out of range");
    return;
  }
  if (!std::isfinite(angle)) {
    logWarning(where, "beam angle %g refused; the copy is not taken.", double(angle));
    packet->fail("egg city beam angle not a number");
    return;
  }
  stages.take(stage);
  volleyCount = volleys;
  cycleCount = cycles;
  beamAngle = angle;
}
