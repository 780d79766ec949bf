/*
 * Moves, draws and copies a bobbing boss whose pictures and numbers come from a ChickBossLook.
 * Each tick lets the mover sequence step first, then builds position, rotation and scale from it
 * and bobPhase; on clients, animate turns the same phase and the hurt level into bends and frames.
 * A hit sets hurt to 1, and squash, headFrame and the bend read it as it fades. The bob phase
 * comes from the shared generator and the state copy, while feathers, fire and rings draw from
 * gameRandom in client-only code.
 */
#include "game/bosses/superchick/ChickBossFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/core/StageTimeline.h"
#include "game/effects/Effects.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/TimedEmitter.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/quads/EffectQuad.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr int32_t EASING = 5;

// Meant for client-side effects: how many numbers they draw depends on the detail level, so
// drawing them from the shared generator would put the peers out of step.
float fraction() { return static_cast<float>(gameRandom()) / 65536.0f; }

// The skin of a frame, or null outside the frames.
Skin* frameOf(Texture* texture, int index) {
  if (!texture || index < 0 || index >= static_cast<int>(texture->skins.size())) return nullptr;
  return texture->skins[static_cast<size_t>(index)];
}

void setFrame(Renderable& part, Texture* frames, int index) {
  Skin* skin = frameOf(frames, index);
  if (skin && skin != part.pSkin) {
    part.setSkin(skin);
    part.updateXform();
  }
}

double runningTime() { return oxa && oxa->pTimeKeeper ? oxa->pTimeKeeper->getTime() : 0.0; }

OxaBase* effectsLayer() { return enemy_services::effectsLayer(); }
OxaBase* warningLayer() { return enemy_services::warningLayer(); }
}  // namespace

// The look is kept as a reference, so the ChickBossLook handed in must outlive the figure.
ChickBossFigure::ChickBossFigure(const ChickBossLook& figureLook) : look(figureLook), bodyScale(figureLook.bodyScale) {
  body.setSkin(findSkin(look.body));
  if (look.bodyTint) bodyTint.setSkin(findSkin(look.bodyTint));
  Skin* strip = findSkin(look.limbs[2]);
  auto* stripSource = dynamic_cast<Quad*>(strip);
  for (size_t i = 0; i < limbStrips.size(); ++i) {
    // A bendable strip needs a picture to bend; a headless peer keeps the bare part.
    if (!stripSource || !hasGraphicsDevice()) continue;
    auto* quad = new EffectQuad();
    quad->segmentCount = enemy_services::isHighDetail() ? 16 : 8;
    // The vertices were made for the default count: made again for this one.
    quad->resetVertices();
    quad->copyFrom(*stripSource);
    quad->setAlignment(4);
    limbStrips[i].setSkin(quad);
    limbStrips[i].bOwnsSkin = true;
  }
  // Mirrored, so the one bend that animate gives both strips swings them to opposite sides.
  limbStrips[1].scale = Vector3(-1.0f, 1.0f, 1.0f);
  limbSprites[0].setSkin(findSkin(look.limbs[0]));
  limbSprites[1].setSkin(findSkin(look.limbs[1]));
  pHeadSkin = findFrames(look.head);
  if (look.apron) pApronSkin = findFrames(look.apron);
  apron.position = Vector3(0.0f, 20.0f, 0.0f);
  apron.color = look.apronColour;
  updateXform();
}

ChickBossFigure::~ChickBossFigure() = default;

// Rounds down: with 5 frames a hurt of 0.5 gives 4 * 0.625 = 2.5, so frame 2. No frames or a
// single one give 0.
int ChickBossFigure::headFrame(float hurtLevel, int frames) {
  if (frames <= 1) return 0;
  const float v = std::clamp(1.25f * hurtLevel, 0.0f, 1.0f);
  return static_cast<int>(static_cast<float>(frames - 1) * v);
}

float ChickBossFigure::bobOffset(float phase) { return -16.0f * std::cos(TWO_PI * phase); }

// The hurt term is 0 at hurt 1, so a hit starts without a jump, and it swings twice while hurt
// falls to 0. At phase 0 and hurt 0.625 the factor is 1 + 0.03125 + 0.03125 = 1.0625.
float ChickBossFigure::squash(float phase, float hurtLevel) {
  return 1.0f + std::cos(TWO_PI * phase) / 32.0f + 0.05f * hurtLevel * std::sin(4.0f * PI * hurtLevel);
}

int ChickBossFigure::apronFrame(float phase, int frames) {
  if (frames <= 0) return 0;
  return std::min(static_cast<int>(static_cast<float>(frames) * phase), frames - 1);
}

// A step that ends exactly on 0.1 leaves the squeak to the next step, which starts there, so it
// plays once. A step that wraps, as 0.99 to 0.01, gives 0.
int ChickBossFigure::squeakOf(float p0, float p1) {
  if (p0 <= 0.1f && 0.1f < p1) return 1;
  if (p0 <= 0.6f && 0.6f < p1) return 2;
  return 0;
}

void ChickBossFigure::constructFigure(int32_t hitPoints) {
  Enemy::local_construct();
  Enemy::setHitPoints(this, hitPoints, -1);
  MoverSequence::setFacingMode(getMoverSequence(), look.facingMode);
  // Every peer must make this draw, at the same place among its draws, or the bob and the shared
  // numbers after it would differ.
  bobPhase = netRole()->random.getF(1.0f);
  HitSphere::create(this, 0.0f, -32.0f, look.bodyRadius);
  HitSphere::create(this, 64.0f, 0.0f, look.sideRadius);
  HitSphere::create(this, -64.0f, 0.0f, look.sideRadius);
}

// Makes no role check of its own; flyCurve calls it in server-only code. The curve is set up and
// eased before the sequence gets it.
void ChickBossFigure::addRandomCurve() {
  auto* curve = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* c) {
    MoverRandomCurve::setup(c, 200.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
  });
  MoverProgress::setEasing(curve, EASING);
  MoverSequence::addMover(getMoverSequence(), curve);
}

EdgeRect ChickBossFigure::askedField() {
  GameField* gc = GameField::current();
  return gc ? gc->getPlayfieldBounds() : getPlayfieldBounds();
}

// A missing sequence counts as idle, so a stage that waits for this cue is not held up by it.
bool ChickBossFigure::isMoverSequenceIdle() {
  MoverSequence* sequence = getMoverSequence();
  return !sequence || (!sequence->getCurrent() && !sequence->getFirstChild());
}

void ChickBossFigure::flyCurve() {
  ServerOnlyBlock only;
  if (only.runs()) addRandomCurve();
}

void ChickBossFigure::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  const float p0 = bobPhase;
  bobPhase = std::fmod(bobPhase + BOB_RATE * static_cast<float>(dt), 1.0f);
  const float c = std::cos(TWO_PI * bobPhase);
  const float k = squash(bobPhase, hurt);
  const Vector3 at = sequence ? sequence->position : position;
  // The sequence's own position holds no bob, so the offset is applied afresh each step and does
  // not add up.
  position = at + Vector3(0.0f, bobOffset(bobPhase), 0.0f);
  rotation = Vector3(0.0f, 0.0f, sequence ? sequence->rotation : rotation.z);
  // Width times k and height over k keep the area the same: k 1.03125 gives about 1.031 by 0.970
  // of bodyScale.
  scale = Vector3(bodyScale * k, bodyScale / k, 1.0f);
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) animate(t, dt, c, p0);
  }
  Enemy::tick(t, dt);
}

void ChickBossFigure::animate(double t, double dt, float c, float p0) {
  const float u = 0.5f + 0.5f * c;
  // Without hurt the bend runs from 5 * PI / 16 at phase 0, where c is 1, to -PI / 4 at phase 0.5.
  // Hurt adds a quick tremble of up to 0.25 to either side, which fades with it.
  const float a = u * 9.0f * PI / 16.0f - PI / 4.0f + 0.25f * hurt * std::cos(64.0f * static_cast<float>(t));
  for (Renderable& strip : limbStrips)
    if (auto* quad = dynamic_cast<EffectQuad*>(strip.pSkin)) quad->setBend(a);
  limbSprites[0].rotation.z = a / 8.0f;
  limbSprites[1].rotation.z = -a / 8.0f;
  for (Renderable& sprite : limbSprites) sprite.updateXform();
  switch (look.bSqueaks ? squeakOf(p0, bobPhase) : 0) {
    case 1:
      GameObject::playSoundRandomPitch(findSound("rubberSqueak1"), position, 0.0f, 0.0f);
      break;
    case 2:
      GameObject::playSoundRandomPitch(findSound("rubberSqueak2"), position, 0.0f, 0.0f);
      break;
    default:
      break;
  }
  const int heads = pHeadSkin ? static_cast<int>(pHeadSkin->skins.size()) : 0;
  setFrame(head, pHeadSkin, headFrame(hurt, heads));
  // Lowered after the head's frame is chosen, so a fresh hit shows its full level for one step;
  // from 1 it is gone in half a second.
  hurt = std::max(0.0f, hurt - HURT_FALL * static_cast<float>(dt));
  apronPhase += 4.0f * static_cast<float>(dt);
  while (apronPhase >= 1.0f) apronPhase -= 1.0f;
  while (apronPhase < 0.0f) apronPhase += 1.0f;
  const int aprons = pApronSkin ? static_cast<int>(pApronSkin->skins.size()) : 0;
  setFrame(apron, pApronSkin, apronFrame(apronPhase, aprons));
}

void ChickBossFigure::updateXform() {
  GameObject::updateXform();
  for (Renderable* part :
       {&apron, &body, &bodyTint, &limbStrips[0], &limbStrips[1], &limbSprites[0], &limbSprites[1], &head})
    part->setPostXform(&xform);
}

void ChickBossFigure::render() {
  for (Renderable* part :
       {&apron, &limbStrips[0], &limbStrips[1], &limbSprites[0], &limbSprites[1], &body, &bodyTint, &head})
    part->render();
  Enemy::render();
}

void ChickBossFigure::local_onHit(GameObject*, Vector3 at, bool killed) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  hurt = 1.0f;
  const double now = runningTime();
  // After a burst at 1.00 a hit at 1.05 throws nothing, and one at 1.11 may again. With no time
  // keeper the time stays 0 and no feathers come.
  if (lastPluckTime + PLUCK_INTERVAL < now) {
    // The direction from the boss to the hit. The half turn added below is centred on the way
    // back, as a fraction of 0.5 gives dir + PI.
    const float dir = std::atan2(at.y - position.y, at.x - position.x);
    const uint32_t n = gameRandom() % (enemy_services::isHighDetail() ? 3u : 2u);
    OxaBase* layer = effectsLayer();
    for (uint32_t i = 0; i < n; ++i) {
      const float u1 = fraction();
      const float u2 = fraction();
      if (layer)
        BasicLink::append(new FeatherParticle(at.x, at.y, at.z, dir + PI / 2.0f + PI * u2, 50.0f + 150.0f * u1, 1),
                          layer);
    }
    lastPluckTime = now;
  }
  // The killing hit is left to the explosion and the cry of showDeath.
  if (!killed) GameObject::playSoundRandomPitch(pickFromGroup("viruvorPlucks"), at, look.pluckLow, look.pluckHigh);
}

void ChickBossFigure::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  // Every shot of the enemies goes with the boss, on every peer at once.
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

void ChickBossFigure::showDeath() {
  const float s = bodyScale;
  const Vector3 q = position;
  OxaBase* effects = effectsLayer();
  OxaBase* warnings = warningLayer();
  // Rings and flares build vertices: a headless client draws none of them.
  const bool bPicture = hasGraphicsDevice();
  if (enemy_services::isHighDetail()) {
    ParticleBurst* fire = ParticleBurst::createEmpty();
    for (int i = 0; i < look.fireEmitters; ++i) {
      const float u1 = fraction();
      const float u2 = fraction();
      // Squaring u1 crowds w towards 1: a fraction of 0.5 gives 0.8125, and 1 would give 0.25. One
      // w drives three values together, so the first falls from 500 * s to 200 * s as the other
      // two rise.
      const float w = 1.0f - 0.75f * u1 * u1;
      BasicLink::append(new TimedEmitter(q.x, q.y, q.z, TWO_PI * u2 - PI / 2.0f, 600.0f * s + (200.0f * s - 600.0f * s) * w,
                                         0.4f * s + 0.4f * s * w, 0xFFFFFFFF, 0x00FFFFFF, look.fireColours[0], look.fireColours[1],
                                         0.125 + 0.375 * double(w), 0.25),
                        fire);
    }
    if (effects) BasicLink::append(fire, effects);
    else delete fire;
    for (int i = 0; i < 20; ++i) {
      const float u1 = fraction();
      const float u2 = fraction();
      auto* feather = new FeatherParticle(q.x, q.y, q.z, TWO_PI * u2, s * (100.0f + 100.0f * u1), look.deathFeatherStyle);
      // The layer takes the feather; without a layer nothing would own it, so it is deleted.
      if (effects) BasicLink::append(feather, effects);
      else delete feather;
    }
  }
  static constexpr struct {
    float size;
    double rate;
  } RINGS[] = {{500.0f, 0.5}, {750.0f, 0.75}, {1000.0f, 1.0}};
  for (size_t i = 0; i < std::size(RINGS); ++i) {
    const auto& r = RINGS[i];
    // Drawn before the check, so a client without pictures uses up as many numbers here as one
    // with them.
    const float roll = TWO_PI * fraction();
    if (!bPicture || !warnings) continue;
    ExplosionRing* ring =
        Effects::spawnRing(findSkin("ringC:0"), q.x, q.y, q.z, look.ringColours[i], r.size * s, 0.5, r.rate);
    ring->rotation.z = roll;
    ring->updateXform();
    BasicLink::append(ring, warnings);
  }
  if (bPicture && effects) {
    BasicLink::append(new FlareSprite(findSkin("flareBig:0"), q.x, q.y, q.z, 0xFF800000, 16.0f * s, look.flareRate), effects);
    BasicLink::append(new FlareSprite(findSkin("flareBig:0"), q.x, q.y, q.z, 0xFFFF4000, 12.0f * s, look.flareRate), effects);
  }
  GameObject::playSoundRandomPitch(findSound("explosionFeathers"), q, 0.0f, 0.0f);
  GameObject::playSoundRandomPitch(findSound("chickBossDie"), q, look.cryLow, look.cryHigh);
  GameField::shake(GameField::current(), 0.05f, 2.0f);
}

void ChickBossFigure::serializeFigure(Packet* packet, const char* where) {
  Enemy::serializeState(packet);
  float phase = bobPhase;
  packet->doHalfFloat(phase);
  if (packet->bWriting || !packet->ok()) return;
  if (!isBobPhase(packet, phase, where)) return;
  // A phase just under 1, such as 0.9999, can round to 1 as a half float; it is allowed and folded
  // to 0 here.
  bobPhase = std::fmod(phase, 1.0f);
}

bool ChickBossFigure::isBobPhase(Packet* packet, float phase, const char* where) {
  // A NaN fails the comparisons and is refused as well.
  if (phase >= 0.0f && phase <= 1.0f) return true;
  logWarning(where, "bob phase %g refused.", double(phase));
  packet->fail("bob phase out of range");
  return false;
}

void ChickBossFigure::serializeStaged(Packet* packet, const StageTimelineBase& stages, int32_t* counter,
                                     int32_t counterEnd, const char* where) {
  int32_t count = *counter;
  serializeStaged(
      packet, stages, where,
      [&](Packet* p) {
        p->doInt(count);
        // With counterEnd 4 the counts 0 to 3 fit and 4 is refused. The writer's own count is not
        // checked.
        if (p->bWriting || (count >= 0 && count < counterEnd)) return true;
        logWarning(where, "counter %d refused.", count);
        return false;
      },
      [&] { *counter = count; });
}

void ChickBossFigure::serializeStaged(Packet* packet, const StageTimelineBase& stages, const char* where,
                                     const std::function<bool(Packet*)>& field, const std::function<void()>& take) {
  Enemy::serializeState(packet);
  float phase = bobPhase;
  packet->doHalfFloat(phase);
  const StageTimelineBase::Copy stage = stages.copy(packet);
  // Run before the checks, since the field follows the stage in the packet; its verdict is kept
  // until the phase and the stage have been checked.
  const bool fieldFits = field(packet);
  if (packet->bWriting || !packet->ok()) return;
  // Checked whole before any of it is taken.
  if (!isBobPhase(packet, phase, where) || !stages.fits(packet, stage, where)) return;
  if (!fieldFits) {
    packet->fail("boss state out of range");
    return;
  }
  bobPhase = std::fmod(phase, 1.0f);
  stages.take(stage);
  take();
}
