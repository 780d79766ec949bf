/*
 * Moves a falling, spinning wreck and ends it once it is out of view. The construct call carries
 * position, angle and velocity to each peer, which then integrates the fall itself; the state copy
 * adds the velocity so that a receiver can carry on from it. Within a tick the movement comes
 * first, then the server's view test, then the clients' frames and smoke, and the base tick last.
 */
#include "game/enemies/UfoWreck.h"

#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(UfoWreck, Enemy, makeRegisteredObject<UfoWreck>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr float SAUCER_SPIN = 8.0f;
constexpr float SPHERE_RADIUS = 18.0f;
constexpr float SPHERE_OFFSET = 15.0f;

// Within a generous play field.
using X = arg::SharedHalf<"x", -4096.0f, 4096.0f>;
using Y = arg::SharedHalf<"y", -4096.0f, 4096.0f>;
using Angle = arg::SharedHalf<"angle", -UfoWreck::MOST_ANGLE, UfoWreck::MOST_ANGLE>;
using VX = arg::SharedHalf<"velocity x", -UfoWreck::MOST_SPEED, UfoWreck::MOST_SPEED>;
using VY = arg::SharedHalf<"velocity y", -UfoWreck::MOST_SPEED, UfoWreck::MOST_SPEED>;

void constructWreck(UfoWreck* w, float x, float y, float angle, float vx, float vy) {
  w->local_construct(Vector3(x, y, 0.0f), angle, Vector3(vx, vy, 0.0f));
}

// The finite test turns away NaN and infinities, and the bound applies to either sign.
bool isSpeed(float v) { return std::isfinite(v) && std::fabs(v) <= UfoWreck::MOST_SPEED; }

}  // namespace

OXA_REMOTE_CALL(UfoWreckConstructRPC, &constructWreck, CallKind::Replicated, X, Y, Angle, VX, VY)
// The wreck's own copies of the enemy's messages; in play the enemy's travel, reaching the same
// bodies through the virtual operations.
OXA_REMOTE_CALL(UfoWreckOnHitRPC, &UfoWreck::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(UfoWreckDieRPC, &UfoWreck::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

UfoWreck::UfoWreck() {
  basePoints = POINTS;
  pSaucerTexture = findFrames("ufoSaucer");
  saucerPhase = gameRandomFraction();
}

void UfoWreck::construct(UfoWreck* wreck, Vector3 at, float angle, Vector3 v) {
  UfoWreckConstructRPC::send(wreck, at.x, at.y, angle, v.x, v.y);
}

// The result keeps the sign of the roll, so for a positive dt the spin does not change direction.
// With dt 0.1 a step is 0.6: a roll of 0.2 becomes 0.8, while 0 becomes -0.6 and then -1.2.
float UfoWreck::spunRoll(float roll, double dt) {
  const auto step = static_cast<float>(SPIN * dt);
  return roll <= 0.0f ? roll - step : roll + step;
}

void UfoWreck::local_construct(Vector3 at, float angle, Vector3 newVelocity) {
  Enemy::local_construct();
  position = at;
  setAngle(angle);
  rotation.z = angle;
  // The server's view test needs the saucer's size, so every peer starts on its first frame.
  if (pSaucerTexture && !pSaucerTexture->skins.empty()) setSkin(pSaucerTexture->skins[0]);
  updateXform();
  velocity = newVelocity;
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  // The two circles reach from -33 to 33 along the saucer's width and overlap in the middle, as
  // their centres are 30 apart and each radius is 18.
  HitSphere::create(this, -SPHERE_OFFSET, 0.0f, SPHERE_RADIUS);
  HitSphere::create(this, SPHERE_OFFSET, 0.0f, SPHERE_RADIUS);
}

void UfoWreck::tick(double t, double dt) {
  // Gravity changes the velocity before the velocity moves the wreck. Thrown straight up at 100
  // with dt 0.1, it slows to 74.4 and rises 7.44 in the first step; it turns downward after about
  // 0.4 s.
  velocity.y -= GRAVITY * static_cast<float>(dt);
  rotation.z = spunRoll(rotation.z, dt);
  position = position + velocity * static_cast<float>(dt);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      // The view test follows updateXform so that it judges the new position. A wreck out of view
      // is marked deleted and skips the rest of the tick, the base tick included.
      refreshVisibility();
      if (!bVisible) {
        bDeleted = true;
        return;
      }
    }
  }
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      saucerPhase += SAUCER_SPIN * static_cast<float>(dt);
      while (saucerPhase < 0.0f) saucerPhase += 1.0f;
      while (saucerPhase >= 1.0f) saucerPhase -= 1.0f;
      if (pSaucerTexture && !pSaucerTexture->skins.empty()) {
        const int count = static_cast<int>(pSaucerTexture->skins.size());
        Skin* frame = pSaucerTexture->skins[static_cast<size_t>(frameOfPhase(saucerPhase, count))];
        // The skin is set only when the frame changes, and the transform is refreshed with it.
        if (frame && frame != pSkin) {
          setSkin(frame);
          updateXform();
        }
      }
      if (enemy_services::isHighDetail()) {
        smokeTimer += dt;
        if (smokeTimer >= smokeInterval) {
          // The timer goes back to zero instead of losing one interval, so a long tick makes one
          // puff and not a burst. At 0.05 s that is at most 20 puffs a second.
          smokeTimer = 0.0;
          // Beneath the layer's other marks.
          if (OxaBase* layer = enemy_services::warningLayer())
            BasicLink::insertBefore(ParticleBurst::createSmoke(1, position.x, position.y, position.z, 0.0f, 10.0f, 0.0f,
                                                               TWO_PI, 1.0f, 2.0f, 0x80404040, 1.0 / 2.0, 1.0),
                                    layer->firstChild, layer);
        }
      }
    }
  }
  Enemy::tick(t, dt);
}

void UfoWreck::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  // The values pass through locals so that a refused pair leaves the current x and y velocity as
  // they were. Writing and reading share the calls above, and only a successful read goes on to
  // the range test.
  float vx = velocity.x, vy = velocity.y;
  packet->doHalfFloat(vx);
  packet->doHalfFloat(vy);
  velocity.z = 0.0f;
  if (packet->bWriting || !packet->ok()) return;
  if (!isSpeed(vx) || !isSpeed(vy)) {
    logWarning("UfoWreck::serializeState", "velocity %g, %g refused.", double(vx), double(vy));
    packet->fail("wreck velocity out of range");
    return;
  }
  velocity = Vector3(vx, vy, 0.0f);
}

void UfoWreck::local_onHit(GameObject*, Vector3 at, bool killed) {
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(pickFromGroup("ricochets"), at, -0.25f, 0.25f);
}

void UfoWreck::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Speeds and sizes of the burst grow with the wreck's scale. Sparks need high detail, the smoke
  // needs just the layer, and the sound plays even without one.
  const float s = scale.x;
  const Vector3 p = position;
  if (OxaBase* layer = enemy_services::effectsLayer()) {
    if (enemy_services::isHighDetail())
      BasicLink::append(Effects::spawnSparks(5, findSkin("sparkB:2"), p.x, p.y, p.z, 0.0f, TWO_PI, 50.0f * s,
                                             300.0f * s, 0.5f, 1.0f, 4.0),
                        layer);
    BasicLink::append(ParticleBurst::createSmoke(8, p.x, p.y, p.z, 10.0f * s, 75.0f * s, 0.0f, TWO_PI, 0.75f * s,
                                                 1.5f * s, 0xff00ff00, 1.0 / 2.0, 1.0 / 1.5),
                      layer);
  }
  GameObject::playSoundRandomPitch(findSound("explosionMedium"), p, 0.0f, 0.0f);
}
