/*
 * Animates and runs a chicken drawn in three layers: wings, body and face. A tick takes the pose
 * from the mover sequence, adds bob, squash and recoil, and then lets clients move the eyes and
 * copy the finished pose to wings and face. Skin style and mode arrive by remote call or state
 * copy, and both routes end in the same fields. Values that peers must agree on, such as an egg's
 * speed, come from netRole()->random, while eyes and feathers use the local generator.
 */
#include "game/enemies/Viruvor.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/RefuseValue.h"
#include "game/enemies/Egg.h"
#include "game/session/EnemyServices.h"
#include "game/effects/FeatherParticle.h"
#include "game/movers/MoverSequence.h"
#include "game/effects/ParticleBurst.h"
#include "game/core/HitSphere.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Viruvor, Enemy, makeRegisteredObject<Viruvor>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

bool isKnownSkinStyle(int32_t style) { return style == Viruvor::SKIN_STRIPES || style == Viruvor::SKIN_METAL; }

// A state copy's skin style that no body texture has refuses what it came in.
void refuseUnknownSkinStyle(Packet* p, int32_t style, const char* where) {
  refuseValue(p, isKnownSkinStyle(style), style, where, "body skin");
}

// Null for a missing texture or an index outside it, the -1 of an empty sheet included. The
// callers test for null and keep the skin they have.
Skin* frameOf(Texture* texture, int index) {
  if (!texture || index < 0 || index >= static_cast<int>(texture->skins.size())) return nullptr;
  return texture->skins[static_cast<size_t>(index)];
}

int frameCount(Texture* texture) { return texture ? static_cast<int>(texture->skins.size()) : 0; }

}  // namespace

OXA_REMOTE_CALL(ViruvorConstructRPC, &Viruvor::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(ViruvorSetSkinStyleRPC, &Viruvor::local_setSkinStyle, CallKind::Replicated,
                arg::IntIf<"body skin", isKnownSkinStyle>, arg::Int<"variant">)
OXA_REMOTE_CALL(ViruvorSetModeRPC, &Viruvor::local_setMode, CallKind::Replicated, arg::Int<"mode">)
// The chicken's own copies of the enemy's hit, death and attack; in play the enemy's travel,
// reaching the same bodies through the virtual operations.
OXA_REMOTE_CALL(ViruvorOnHitRPC, &Viruvor::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(ViruvorDieRPC, &Viruvor::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(ViruvorAttackRPC, &Viruvor::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

Viruvor::Viruvor() {
  bMayCarryKey = true;
  keyGlowSize = 200.0f;
  weakKinds = 0x80;
  resistantKinds = 0;
  attackIntervalMin = 3.0;
  attackIntervalMax = 30.0;
  dropChance[15] = 0.05f;
  dropCount[15] = 1;
  dropChance[16] = 0.8f;
  dropCount[16] = 1;
  wingsTexture = findFrames("viruvorWings");
  faceTexture = findFrames("viruvorFace");
  animPhase = gameRandomFraction();
  wings.bSkipVisibility = true;
  face.bSkipVisibility = true;
}

Viruvor::~Viruvor() = default;

void Viruvor::construct(Viruvor* chicken) { ViruvorConstructRPC::send(chicken); }

void Viruvor::setSkinStyle(Viruvor* chicken, int32_t style, int32_t variant) {
  ViruvorSetSkinStyleRPC::send(chicken, style, variant);
}

void Viruvor::setMode(Viruvor* chicken, int32_t newMode) { ViruvorSetModeRPC::send(chicken, newMode); }

// Plays the frames forward in the first half of the phase and backward in the second. With 5
// frames, phase 0.25 gives frame 2, phase 0.5 gives frame 4 and phase 0.75 gives frame 2 again.
int Viruvor::pingPongFrame(float phase, int frames) {
  const float tri = phase < 0.5f ? phase : 1.0f - phase;
  return static_cast<int>(static_cast<float>(frames - 1) * 2.0f * tri);
}

// Row 0 is for eyes looking up (y of 1) and column 0 for eyes looking left (x of -1). The upper
// limit keeps a look at the bottom edge inside the sheet, and with no frames it yields -1, which
// frameOf answers with null.
int Viruvor::faceFrame(float eyeX, float eyeY, int frames) {
  const auto grid = static_cast<float>(FACE_GRID);
  const int row = static_cast<int>(mapRange(0.0f, grid, 1.0f, -1.0f, eyeY));
  const int column = static_cast<int>(mapRange(0.0f, grid, -1.0f, 1.0f, eyeX));
  const int frame = FACE_GRID * row + column;
  return frame > frames - 1 ? frames - 1 : frame;
}

// Brings any variant into the sheet: with 48 frames, 50 becomes 2 and -1 becomes 47, since % keeps
// the sign in C++. No frames gives 0 and avoids dividing by zero.
int Viruvor::wrapVariant(int32_t variant, int frames) {
  if (frames <= 0) return 0;
  const int v = variant % frames;
  return v < 0 ? v + frames : v;
}

void Viruvor::local_construct() {
  Enemy::local_construct();
  Enemy::setHitPoints(this, hitPointsOn(enemy_services::planet()), -1);
  // Both draws here happen on each peer in the same order; a draw made on one peer alone would
  // shift the values that follow. One chicken in 200 is certain to drop three of kind 6. The
  // shared phase replaces the local one from the constructor.
  if (netRole()->random.getI(200) == 0) {
    dropChance[6] = 1.0f;
    dropCount[6] = 3;
  }
  animPhase = netRole()->random.getF(1.0f);
  HitSphere::create(this, 0.0f, -4.0f, 16.0f);
}

void Viruvor::local_setSkinStyle(int32_t style, int32_t variant) {
  skinStyle = style;
  skinVariant = variant;
  updateSkinStyle();
}

void Viruvor::local_setMode(int32_t newMode) { mode = newMode; }

void Viruvor::updateSkinStyle() {
  const char* name = nullptr;
  if (skinStyle == SKIN_STRIPES)
    name = enemy_services::isLeotardUnlocked() ? "viruvorBodyLeotard" : "viruvorBodyStripes";
  else if (skinStyle == SKIN_METAL)
    name = "viruvorBodyMetal";
  else
    OXA_ERROR("Unknown body skin.");
  Texture* body = findFrames(name);
  // The variant is wrapped by the frame count of the sheet just chosen, so the same number can
  // show a different frame once the style changes.
  Skin* frame = frameOf(body, wrapVariant(skinVariant, frameCount(body)));
  if (frame && frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

void Viruvor::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  if (sequence) sequence->tick(t, dt);
  animPhase = std::fmod(animPhase + animSpeed * static_cast<float>(dt), 1.0f);
  // k swings between 31/32 and 33/32. Width is multiplied by it and height divided by it, so the
  // body squashes and stretches while its area stays the same.
  const float k = 1.0f + std::cos(TWO_PI * animPhase) / 32.0f;
  scale = Vector3(bodyScale * k, bodyScale / k, 1.0f);
  float r = sequence ? sequence->rotation : rotation.z;
  if (sequence && sequence->facingMode == MoverSequence::FACING_HEADING) r -= PI / 2.0f;
  // The bob runs along the body's own up direction, not the screen's. At phase 0 the chicken is 4
  // units low and at its widest; at phase 0.5 it is 4 units high and at its narrowest.
  const float bob = -4.0f * std::cos(TWO_PI * animPhase);
  const Vector3 base = sequence ? sequence->position : position;
  position = base + recoilOffset.value + Vector3(std::cos(r + PI / 2.0f), std::sin(r + PI / 2.0f), 0.0f) * bob;
  rotation = Vector3(0.0f, 0.0f, r);
  updateXform();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      if (t > nextEyeMoveTime) moveEyes(t);
      eyes.tick(t, dt);
      poseParts();
    }
  }
  // The recoil is eased after the position has used it, so a fresh hit shows its full 8 units for
  // one tick.
  recoilOffset.tick(t, dt);
  Enemy::tick(t, dt);
}

// Must run after position, rotation and scale are final, as it copies all three. Setting the skins
// first lets updateXform work with the new frames.
void Viruvor::poseParts() {
  if (Skin* f = frameOf(faceTexture, faceFrame(eyes.value.x, eyes.value.y, frameCount(faceTexture)))) face.setSkin(f);
  if (Skin* w = frameOf(wingsTexture, pingPongFrame(animPhase, frameCount(wingsTexture)))) wings.setSkin(w);
  for (Renderable* part : {&wings, &face}) {
    part->position = position;
    part->rotation = rotation;
    part->scale = scale;
    part->updateXform();
  }
}

// Looking ahead is set at once, while the other modes set a target that eyes.tick eases toward. An
// unknown mode changes nothing and leaves the next move time alone.
void Viruvor::moveEyes(double t) {
  switch (mode) {
    case EYES_AHEAD:
      eyes.setValue(Vector3(0.0f, 0.0f, 0.0f));
      nextEyeMoveTime = t + 10.0;
      break;
    case EYES_AROUND: {
      // Each draw has its own statement because C++ does not fix the order in which function
      // arguments are evaluated. The next move comes 0.5 to 2 seconds later.
      const float u1 = gameRandomFraction();
      const float u2 = gameRandomFraction();
      const float u3 = gameRandomFraction();
      eyes.setTarget(Vector3(2.0f * u2 - 1.0f, 2.0f * u1 - 1.0f, 0.0f));
      nextEyeMoveTime = t + 0.5 + 1.5 * static_cast<double>(u3);
      break;
    }
    case EYES_ON_PLAYER: {
      // Without a ship of this machine's player the eyes stay where they are until one comes.
      if (auto* ship = dynamic_cast<Renderable*>(enemy_services::localPlayerShip())) {
        // Subtracting the roll turns the direction into the chicken's own frame, so a tilted head
        // still looks at the ship. A ship straight to the right of an upright chicken gives (1,
        // 0).
        const float a = std::atan2(ship->position.y - position.y, ship->position.x - position.x) - rotation.z;
        eyes.setTarget(Vector3(std::cos(a), std::sin(a), 0.0f));
      }
      nextEyeMoveTime = t + 0.25;
      break;
    }
    default:
      break;
  }
}

void Viruvor::render() {
  wings.render();
  Enemy::render();
  face.render();
}

void Viruvor::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  // The style is read into a local so that a refused one does not reach skinStyle. Variant and
  // mode are read straight into their fields: wrapVariant copes with any variant, and moveEyes
  // ignores a mode it does not know.
  int32_t style = skinStyle;
  packet->doInt(style);
  packet->doInt(skinVariant);
  packet->doInt(mode);
  if (packet->bWriting) return;
  refuseUnknownSkinStyle(packet, style, "Viruvor::serializeState");
  if (packet->ok()) skinStyle = style;
}

void Viruvor::netPostReplicate() {
  Enemy::netPostReplicate();
  basePoints = pointsOn(enemy_services::planet());
  const float p = enemy_services::gameProgress();
  // At progress 0 the chances are 1/45 for a powerup and 1/50 for a gift; at progress 1 both have
  // risen to 1/30.
  dropChance[DROP_POWERUP] = 1.0f / (45.0f - 15.0f * p);
  dropCount[DROP_POWERUP] = 1;
  dropChance[DROP_GIFT] = 1.0f / (50.0f - 20.0f * p);
  dropCount[DROP_GIFT] = 1;
  dropChance[2] = 1.0f / 70.0f;
  dropCount[2] = 1;
  updateSkinStyle();
  // A copy that joins a paused game is drawn whole before its first tick.
  ClientOnlyBlock only;
  if (only.runs()) poseParts();
}

void Viruvor::local_onHit(GameObject*, Vector3 at, bool killed) {
  // The push points from the impact toward the chicken's centre, and the offset then eases back to
  // zero. It is applied for a killing hit too, before the early return.
  const Vector3 d = (position - at).normalize();
  recoilOffset.setValue(d * 8.0f);
  recoilOffset.setTarget(Vector3(0.0f, 0.0f, 0.0f));
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(pickFromGroup(hitSounds), at, 0.0f, 0.2f);
}

void Viruvor::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Without an effects layer the smoke and the feather are left out, but the sound still plays.
  // The feather also needs high detail.
  if (OxaBase* layer = enemy_services::effectsLayer()) {
    BasicLink::append(ParticleBurst::createSmoke(4, position.x, position.y, position.z, 10.0f, 50.0f, 0.0f, TWO_PI,
                                                 0.5f, 1.0f, 0xffffffff, 1.0 / 2.0, 1.0),
                      layer);
    if (enemy_services::isHighDetail()) {
      const float u1 = gameRandomFraction();
      const float u2 = gameRandomFraction();
      BasicLink::append(new FeatherParticle(position.x, position.y, position.z, TWO_PI * u2, 25.0f + 25.0f * u1, 1),
                        layer);
    }
  }
  GameObject::playSoundRandomPitch(pickFromGroup("viruvorDies"), position, 0.0f, 0.2f);
}

void Viruvor::local_attack(Vector3 at, int32_t) {
  spawn<Egg>(enemy_services::enemyShotLayer(), [&](Egg* egg) {
    // The speed lies between 50 and 100 at progress 0 and between 50 and 300 at progress 1. Each
    // peer spawns the egg itself, so the draw must come from the shared generator for the speeds
    // to match.
    const float speed = 50.0f + netRole()->random.getF(50.0f + 200.0f * enemy_services::gameProgress());
    Egg::launch(egg, Vector3(at.x, at.y - 10.0f * bodyScale, at.z), -PI / 2.0f, speed, true, false);
  });
  GameObject::playSoundRandomPitch(findSound("eggDrop"), at, -0.25f, 0.25f);
}
