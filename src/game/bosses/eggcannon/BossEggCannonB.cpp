#include "game/bosses/eggcannon/BossEggCannonB.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Quad.h"
#include "engine/media/SoundStream.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "game/bosses/motherhen/BossMotherRuz4B.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/ViruvorAlt.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverPathWeave.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletElectricityArc.h"
#include "game/projectiles/BulletFast.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossEggCannonB, BossEggCannon, makeRegisteredObject<BossEggCannonB>)

// The cannon's own messages. Only the attacks travel as these: the wave builds the cannon with
// the base's construct, and stage changes come through the game object's, which reach the same
// bodies through the virtual operations.
OXA_REMOTE_CALL(BossEggCannonBConstructRPC, &BossEggCannonB::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossEggCannonBAttackRPC, &BossEggCannonB::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind", BossEggCannonB::ATTACK_CHICKENS, BossEggCannonB::ATTACK_BEAMS>)
OXA_REMOTE_CALL(BossEggCannonBOnStateChangeRPC, &BossEggCannonB::local_onStateChange, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int32_t EASE_OUT = 3;
constexpr double ROUND_INTERVAL = 0.5;
// The chickens weave straight across from the positive-x edge to just past the other one.
constexpr float CHICKEN_BAND = 0.45f;  // of the field's height, either side of the centre line
constexpr float CHICKEN_END = -0.55f;  // of the field's width
constexpr float CHICKEN_SPEED = 300.0f;
constexpr float WEAVE_AMPLITUDE = 20.0f;
constexpr float WEAVE_HEADING_WEIGHT = 0.25f;
constexpr double WEAVE_FREQUENCY = std::numbers::pi;
constexpr int32_t STRAIGHT_PATH = 1;
constexpr int32_t CHICKEN_MODE = 2;
// The bolts leave from the lower quarter line, the centre line and the upper quarter line.
constexpr float BOLT_SPEED = 384.0f;
constexpr float LASER_SPEED = 800.0f;
// The muzzles, times the zoom, from the cannon's position; the fourth lies on the first's line.
constexpr struct {
  float x, y;
} MUZZLES[] = {{-8.0f, 0.0f}, {-110.0f, 200.0f}, {-110.0f, -200.0f}, {-118.0f, 0.0f}};
constexpr int WARNED_MUZZLES = 3;
constexpr double BEAM_RATE = 0.33;
constexpr double BEAM_RAMP = 0.1;
constexpr uint32_t WARNING_ORANGE = 0xFFFF8000;
constexpr float WARNING_SCROLL = -0.25f;
constexpr int32_t WARNING_ALONG = 4;
constexpr double WARNING_TIME = 1.5;
// The drops fall in from 50 units above the top, from a band left of the cannon.
constexpr float DROP_LEFT = -0.4f, DROP_SPAN = 0.65f;  // of the field's width
constexpr float DROP_ABOVE = 50.0f;
constexpr int DEBRIS_METAL = 6;

Vector3 muzzle(Vector3 at, int i, float zoom) {
  return Vector3(at.x + MUZZLES[i].x * zoom, at.y + MUZZLES[i].y * zoom, at.z);
}

void playAt(const char* sound, Vector3 at, float low, float high) {
  GameObject::playSoundRandomPitch(findSound(sound), at, low, high);
}
}  // namespace

// The cycle: six chicken volleys, and at each later damage stage one more part after them —
// the warned beams, the aimed bolts, the mother-hen ship, the lane lasers — then the volleys
// again. Each entry counts its rounds and reads the damage stage to pick what follows.
const Stage<BossEggCannonB> BossEggCannonB::STAGES[] = {
    {RESTART, "restart"},
    {CHICKEN_VOLLEY, "chicken volley", &BossEggCannonB::volleyOfChickens},
    {BEAM_WARNING, "beam warning", &BossEggCannonB::warnOfBeams, BEAMS, 1.0},
    {BEAMS, "electric beams", &BossEggCannonB::fireBeams},
    {AIMED_BOLTS, "aimed bolts", &BossEggCannonB::aimedBolts},
    {MOTHER_HEN, "mother-hen ship", &BossEggCannonB::motherHenShip},
    {LANE_LASERS, "lane lasers", &BossEggCannonB::laneLaser},
};

BossEggCannonB::BossEggCannonB() : stages(this, STAGES) {
  weakKinds = 0;
  resistantKinds = 0;
  basePoints = POINTS;
}

BossEggCannonB::~BossEggCannonB() = default;

void BossEggCannonB::attack(BossEggCannonB* cannon, Vector3 at, int32_t kind) { BossEggCannonBAttackRPC::send(cannon, at, kind); }

bool BossEggCannonB::boltHeading(Vector3 from, Vector3 target, float* heading) {
  const float dx = target.x - from.x, dy = target.y - from.y;
  if (!(dx * dx + dy * dy > 0.0f)) return false;
  *heading = std::atan2(dy, dx);
  return true;
}

void BossEggCannonB::local_construct() {
  BossEggCannon::local_construct();
  maxHitPoints = HIT_POINTS;
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setFacingMode(sequence, 0);
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float w = field.right - field.left;
  MoverSequence::placeAt(sequence, Vector3(0.75f * w, 0.0f, 0.0f), 0.0f, nullptr);
  auto* glide = spawn<MoverFixed>(nullptr, [&](MoverFixed* m) {
    MoverFixed::setPosition(m, restX(w, enemy_services::zoom()), 0.0f, 0.0f);
  });
  Mover::setBlendIn(glide, EASE_OUT, static_cast<float>(1.0 / GLIDE_IN));
  Mover::setLifetime(glide, GLIDE_IN);
  MoverSequence::addMover(sequence, glide);
  stages.go(CHICKEN_VOLLEY, GLIDE_IN);
}

void BossEggCannonB::tick(double t, double dt) {
  stages.frame(dt, [&] { BossEggCannon::tick(t, dt); });
}

void BossEggCannonB::local_onStateChange() { stages.enter(); }

void BossEggCannonB::serverAttack(int32_t kind) {
  ServerOnlyBlock only;
  if (only.runs()) attack(this, position, kind);
}

void BossEggCannonB::tremble(float radius, float shrinkRate) {
  auto* shake = spawn<MoverLissajous>(nullptr, [&](MoverLissajous* m) {
    MoverLissajous::setParams(m, radius, TWO_PI, shrinkRate, 0.0f);
  });
  MoverSequence::addMover(getMoverSequence(), shake);
}

void BossEggCannonB::volleyOfChickens() {
  if (volleyCount == 0) tremble(9.0f, 1.0f);
  serverAttack(ATTACK_CHICKENS);
  if (++volleyCount < CHICKEN_VOLLEYS) {
    stages.goAfresh(CHICKEN_VOLLEY, ROUND_INTERVAL);
    return;
  }
  volleyCount = 0;
  if (damageStage < 1)
    stages.goAfresh(CHICKEN_VOLLEY, 4.0);
  else
    stages.go(BEAM_WARNING, 3.0);
}

void BossEggCannonB::warnOfBeams() {
  serverAttack(ATTACK_WARNING);
  playAt("chargeWarning", position, 1.0f, 1.0f);
}

void BossEggCannonB::fireBeams() {
  serverAttack(ATTACK_BEAMS);
  stages.go(damageStage < 2 ? CHICKEN_VOLLEY : AIMED_BOLTS, 4.0);
}

void BossEggCannonB::aimedBolts() {
  serverAttack(ATTACK_BOLTS);
  if (++volleyCount < BOLT_VOLLEYS) {
    stages.goAfresh(AIMED_BOLTS, ROUND_INTERVAL);
    return;
  }
  volleyCount = 0;
  if (damageStage < 3)
    stages.go(CHICKEN_VOLLEY, 1.0);
  else
    stages.go(MOTHER_HEN, 3.0);
}

void BossEggCannonB::motherHenShip() {
  tremble(15.0f, 0.1333333f);
  serverAttack(ATTACK_MOTHER_HEN);
  playAt("chargeWarning", position, 0.0f, 0.0f);
  if (damageStage < 4)
    stages.go(CHICKEN_VOLLEY, 7.5);
  else
    stages.go(LANE_LASERS, 10.0);
}

void BossEggCannonB::laneLaser() {
  tremble(6.0f, 2.0f);
  serverAttack(ATTACK_LASER);
  if (++volleyCount < LASERS) {
    stages.goAfresh(LANE_LASERS, ROUND_INTERVAL);
    return;
  }
  volleyCount = 0;
  stages.go(CHICKEN_VOLLEY, 2.0);
}

void BossEggCannonB::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case ATTACK_CHICKENS:
      spawnChickens(at);
      break;
    case ATTACK_BOLTS:
      spawnBolts(at);
      break;
    case ATTACK_LASER:
      spawnLaser();
      break;
    case ATTACK_MOTHER_HEN:
      spawnMotherHen();
      break;
    case ATTACK_WARNING:
      showWarnings(at);
      break;
    case ATTACK_BEAMS:
      spawnBeams(at);
      break;
    default:
      // The call's reader takes only the kinds above; nothing else is fired.
      break;
  }
}

void BossEggCannonB::spawnChickens(Vector3 at) {
  NetRandom& random = netRole()->random;
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float w = field.right - field.left, h = field.top - field.bottom;
  // The draws in this order on every peer, chicken by chicken: the height, the chicken's own,
  // its frame, the weave's phase.
  for (int i = 0; i < CHICKENS_PER_VOLLEY; ++i) {
    const float y = -CHICKEN_BAND * h + random.getF(2.0f * CHICKEN_BAND * h);
    auto* chicken = spawn<ViruvorAlt>(this, [](ViruvorAlt* c) { Viruvor::construct(c); });
    Viruvor::setMode(chicken, CHICKEN_MODE);
    // A frame from -32 to -16, which the skin wraps into its frame count.
    Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, static_cast<int32_t>(random.getI(17)) - 32);
    auto* weave = spawn<MoverPathWeave>(nullptr, [&](MoverPathWeave* m) {
      MoverPathWeave::setup(m, CHICKEN_SPEED, false, WEAVE_AMPLITUDE, WEAVE_FREQUENCY, random.getF(TWO_PI),
                            WEAVE_HEADING_WEIGHT);
    });
    MoverPath::setPathStyle(weave, STRAIGHT_PATH);
    MoverPath::addPoint(weave, w / 2.0f, y, 0.0f, 0.0f);
    MoverPath::addPoint(weave, CHICKEN_END * w, y, 0.0f, 0.0f);
    MoverSequence* sequence = chicken->getMoverSequence();
    MoverSequence::addMover(sequence, weave);
    // Past the far edge the chicken leaves without dying.
    MoverSequence::addMover(sequence, spawn<MoverIdle>(nullptr));
  }
  playAt("zap5", at, 0.0f, 0.0f);
}

void BossEggCannonB::spawnBolts(Vector3 at) {
  {
    // The players come from the server's own generator, one draw a bolt: the bolts are the
    // server's and reach the clients as their spawns and launches. A player without a ship, or
    // one right on a bolt's origin, gives no direction: no bolt then, and the draws, the sound
    // and the series' timing stay as they are.
    ServerOnlyBlock only;
    if (only.runs()) {
      const EdgeRect field = enemy_services::zoomedPlayfield();
      const float w = field.right - field.left, h = field.top - field.bottom;
      const float speed = BOLT_SPEED * enemy_services::zoom();
      for (int i = 0; i < BOLTS_PER_VOLLEY; ++i) {
        const Vector3 from(w / 2.0f, -0.375f * h + 0.375f * h * float(i), 0.0f);
        auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShipLocal());
        float heading = 0.0f;
        if (!ship || !boltHeading(from, ship->position, &heading)) continue;
        spawn<BulletBolt2aa>(enemy_services::enemyShotLayer(),
                             [&](BulletBolt2aa* bolt) { BulletBolt::launch(bolt, from, heading, speed); });
      }
    }
  }
  playAt("zap6", at, 0.0f, 0.0f);
}

void BossEggCannonB::spawnLaser() {
  NetRandom& random = netRole()->random;
  lastLane = pickLane(lastLane, [&] { return random.getI(LANES); });
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float w = field.right - field.left, h = field.top - field.bottom;
  const Vector3 from(w / 2.0f, laneY(lastLane, h), 0.0f);
  spawn<BulletThickLaserRed>(enemy_services::enemyShotLayer(), [&](BulletThickLaserRed* laser) {
    BulletFast::launch(laser, nullptr, from, PI, LASER_SPEED);
  });
  playAt("zap2", from, 0.0f, 0.1f);
}

void BossEggCannonB::spawnMotherHen() {
  // The ship places and moves itself; as the cannon's child it leaves with it.
  spawn<BossMotherRuz4B>(this, [](BossMotherRuz4B* ship) { BossMotherRuz4B::construct(ship); });
}

void BossEggCannonB::showWarnings(Vector3 at) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  OxaBase* layer = enemy_services::warningLayer();
  auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"));
  // The lines build vertices: a headless client draws none.
  if (!layer || !source || !hasGraphicsDevice()) return;
  const float zoom = enemy_services::zoom();
  for (int i = 0; i < WARNED_MUZZLES; ++i) {
    auto* beam = new WarningBeam(source, WARNING_SCROLL);
    beam->target.setTarget(this);
    beam->bRemoveWithTarget = true;
    beam->getQuad()->setLength(float(GameField::LOGICAL_WIDTH));
    beam->getQuad()->setAlignment(WARNING_ALONG);
    beam->position = muzzle(at, i, zoom);
    beam->rotation.z = -PI;
    beam->setScaleXY(zoom);
    beam->lifetime = WARNING_TIME;
    beam->color = WARNING_ORANGE;
    BasicLink::append(beam, layer);
  }
}

void BossEggCannonB::spawnBeams(Vector3 at) {
  const float zoom = enemy_services::zoom();
  for (int i = 0; i < int(std::size(MUZZLES)); ++i) {
    const Vector3 from = muzzle(at, i, zoom);
    spawn<BulletElectricityArcBeam>(enemy_services::enemyShotLayer(), [&](BulletElectricityArcBeam* beam) {
      BulletElectricityArc::launch(beam, this, from, PI, BEAM_RATE, BEAM_RAMP);
    });
    ClientOnlyBlock only;
    // A flare builds vertices: a headless client draws none.
    if (only.runs() && hasGraphicsDevice())
      enemy_services::intoEffects(new FlareSprite(findSkin("flareMy:1"), from.x, from.y, from.z, 0xFFFFFFFF,
                                                  (i == 3 ? 3.0f : 2.0f) * zoom, BEAM_RATE));
  }
}

void BossEggCannonB::onDamageStageChanged() {
  // Every peer runs the hit that changes the stage, in the server's order: the drops and their
  // draws agree everywhere.
  NetRandom& random = netRole()->random;
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float w = field.right - field.left;
  const float y = field.top + DROP_ABOVE;
  OxaBase* layer = enemy_services::collectibleLayer();
  // Each item's place is drawn before its own draws (the falling speed, the gift's type).
  for (int i = 0; i < DROPPED_POWERUPS; ++i) {
    const float x = DROP_LEFT * w + random.getF(DROP_SPAN * w);
    spawn<CollectiblePowerup>(layer, [&](CollectiblePowerup* p) { CollectiblePowerup::spawn(p, Vector3(x, y, 0.0f), nullptr); });
  }
  for (int i = 0; i < DROPPED_GIFTS; ++i) {
    const float x = DROP_LEFT * w + random.getF(DROP_SPAN * w);
    const int32_t type = Enemy::pickGiftType(true);
    spawn<CollectibleGift>(layer, [&](CollectibleGift* g) { CollectibleGift::spawn(g, type, Vector3(x, y, 0.0f)); });
  }
  ClientOnlyBlock only;
  if (only.runs()) showStageChange();
}

void BossEggCannonB::showStageChange() {
  const EdgeRect field = enemy_services::zoomedPlayfield();
  const float w = field.right - field.left, h = field.top - field.bottom, s = scale.x;
  // Rings build vertices: a headless client draws none, but draws their turns all the same.
  const bool bPicture = hasGraphicsDevice();
  OxaBase* warnings = enemy_services::warningLayer();
  Skin* ring = findSkin("ringC:0");
  const struct {
    uint32_t colour;
    double rate;
  } rings[] = {{0xFF0000FF, 1.0}, {0x00FF80FF, 0.8}, {0xFFFF00FF, 0.6}};
  for (const auto& r : rings) {
    const float turn = TWO_PI * gameRandomFraction();
    if (!bPicture || !warnings) continue;
    ExplosionRing* made = Effects::spawnRing(ring, w / 2.0f, 0.0f, 0.0f, r.colour, 2.0f * w, 0.5, r.rate);
    if (!made) continue;
    made->rotation.z = turn;
    made->updateXform();
    BasicLink::append(made, warnings);
  }
  for (int i = 0; i < 3; ++i)
    enemy_services::intoEffects(Effects::spawnDebris(20, DEBRIS_METAL, w / 2.0f, -0.375f * h + 0.375f * h * float(i), 0.0f,
                                                     PI, PI / 2.0f, 300.0f * s, 600.0f * s, 0.5f * s, 0.75f * s, false,
                                                     0.5, 0.0));
  playAt("explosionMetalLarge", position, 0.0f, 0.0f);
  if (!netRole()->bSilent && oxa && oxa->pResourceManager)
    if (auto* suspense = oxa->pResourceManager->getOptional<SoundStream>("soundSuspense")) playSoundOnce(suspense);
  if (GameField* gc = GameField::current()) gc->shakeView(0.05f, 1.0f);
}

void BossEggCannonB::serializeState(Packet* packet) {
  BossEggCannon::serializeState(packet);
  const char* where = "BossEggCannonB::serializeState";
  const StageTimelineBase::Copy stage = stages.copy(packet);
  int32_t lane = lastLane;
  int32_t volleys = volleyCount;
  packet->doInt(lane);
  packet->doInt(volleys);
  if (packet->bWriting || !packet->ok()) return;
  // Checked whole before any of it is taken.
  if (!stages.fits(packet, stage, where)) return;
  if (lane < -1 || lane >= LANES || volleys < 0 || volleys >= LASERS) {
    logWarning(where, "last lane %d or volley count %d refused; the copy is not taken.", lane, volleys);
    packet->fail("egg cannon counters out of range");
    return;
  }
  stages.take(stage);
  lastLane = lane;
  volleyCount = volleys;
}
