/*
 * Steps a drifting, turning enemy by its velocity and spin on every peer, while the server alone
 * changes that motion after construction. A hit without damage runs through local_onHitNoDamage,
 * which frees the coin, works out the push with spinAfterPush and velocityAfterPush and sends the
 * result with setMotion. The server rounds its own numbers to half floats first, so it goes on
 * from the values its clients receive. serializeState carries drift, turn and coin as well, and
 * checks them before storing.
 */
#include "game/enemies/Feather.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/RefuseValue.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/FlareSprite.h"
#include "game/pickups/CollectibleFloatingCoin.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Feather, Enemy, makeRegisteredObject<Feather>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr float MOST = Feather::MOST_VALUE;
constexpr uint32_t FLARE_COLOUR = 0xffcccccc;
constexpr float FLARE_SIZE = 4.0f;
constexpr double FLARE_SECONDS = 3.0;

// The three spheres along the feather's length, in its own frame.
struct Sphere {
  float x, y, radius;
};
// Unscaled, they reach from x = -65 to x = 90 and overlap where they meet, at -15 to -5 and at 40
// to 45, so there is no gap along the length.
constexpr Sphere SPHERES[] = {{15.0f, 10.0f, 30.0f}, {-35.0f, 10.0f, 30.0f}, {65.0f, 5.0f, 25.0f}};

// The call carries plain numbers; this puts the vector back together with z at 0 and goes on
// through the virtual operation.
void constructFeather(Feather* f, float x, float y, float speed, float heading, float featherScale, int32_t coin) {
  f->local_construct(Vector3(x, y, 0.0f), speed, heading, featherScale, coin);
}

void setFeatherMotion(Feather* f, float x, float y, float vx, float vy, float roll, float spin) {
  f->local_setMotion(Vector3(x, y, 0.0f), Vector3(vx, vy, 0.0f), roll, spin);
}

// What a half float carries of the motion: the server moves on with the numbers its clients
// read, so that every peer steps the feather alike between state copies.
Vector3 asSent(Vector3 v) { return Vector3(halfFloatValue(v.x), halfFloatValue(v.y), 0.0f); }

// A state copy's drift or turn that no server sends refuses what it came in.
void refuseNumber(Packet* p, bool bAccepted, float value, const char* what) {
  // Writing needs no check, and a packet that has already failed is left alone, so the first
  // refusal is the one logged.
  if (p->bWriting || !p->ok() || bAccepted) return;
  logWarning("Feather::serializeState", "%s %f refused.", what, static_cast<double>(value));
  p->fail("feather motion out of range");
}

}  // namespace

OXA_REMOTE_CALL(FeatherConstructRPC, &constructFeather, CallKind::Replicated, arg::SharedHalf<"x", -MOST, MOST>,
                arg::SharedHalf<"y", -MOST, MOST>, arg::SharedHalf<"speed", 0.0f, Feather::MOST_SPEED>,
                arg::SharedHalf<"heading", -MOST, MOST>, arg::SharedHalf<"scale", 0.0f, Feather::MOST_SCALE>,
                arg::Int<"coin type", 0, Feather::MAX_COIN_TYPE>)
OXA_REMOTE_CALL(FeatherSetMotionRPC, &setFeatherMotion, CallKind::ClientEffect, arg::Half<"x", -MOST, MOST>,
                arg::Half<"y", -MOST, MOST>, arg::Half<"velocity x", -MOST, MOST>,
                arg::Half<"velocity y", -MOST, MOST>, arg::Half<"rotation", -MOST, MOST>,
                arg::Half<"spin", -TWO_PI, TWO_PI>)
// The feather's own copies of the enemy's push and death; in play the enemy's travel, reaching
// the same bodies through the virtual operations.
OXA_REMOTE_CALL(FeatherOnHitNoDamageRPC, &Feather::local_onHitNoDamage, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">)
OXA_REMOTE_CALL(FeatherDieRPC, &Feather::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

Feather::Feather() {
  immuneKinds = IMMUNE_KINDS;
  basePoints = POINTS;
  setSkin(findSkin("featherLarge:0"));
  updateXform();
}

void Feather::construct(Feather* feather, Vector3 at, float speed, float heading, float featherScale,
                        int32_t coinType) {
  FeatherConstructRPC::send(feather, at.x, at.y, speed, heading, featherScale, coinType);
}

void Feather::setMotion(Feather* feather, Vector3 at, Vector3 velocity, float roll, float spin) {
  FeatherSetMotionRPC::send(feather, at.x, at.y, velocity.x, velocity.y, roll, spin);
}

// A NaN fails this comparison, so it is refused along with values that are too large.
bool Feather::isSpin(float value) { return std::abs(value) <= TWO_PI; }

// A shot flying along +y (heading PI/2) that strikes the right side, d = (1, 0), adds 1 to the
// spin. One that strikes in line with the centre, d = (-1, 0) at heading 0, adds nothing.
float Feather::spinAfterPush(float spin, Vector3 d, float heading) {
  // The z of d x b: a hit off the centre turns the feather.
  return std::clamp(spin + d.x * std::sin(heading) - d.y * std::cos(heading), -TWO_PI, TWO_PI);
}

Vector3 Feather::velocityAfterPush(Vector3 velocity, Vector3 d, float heading) {
  const Vector3 b(std::cos(heading), std::sin(heading), 0.0f);
  // The dot product is negative for a hit on the near side, and multiplying by d again turns the
  // push back along the flight. With d = (-1, 0) and heading 0, push is -150 and the velocity
  // gains (150, 0); with d = (0, 1) the hit is a graze and adds nothing.
  const float push = PUSH * (d.x * b.x + d.y * b.y);
  Vector3 v = velocity + d * push;
  const float speed = v.length();
  // A result of speed 30 is scaled by 75 / 30 = 2.5 up to 75 with its direction kept. The test for
  // zero avoids a division by zero.
  if (speed > 0.0f && speed < LEAST_SPEED) v = v * (LEAST_SPEED / speed);
  return v;
}

void Feather::local_construct(Vector3 at, float speed, float heading, float featherScale, int32_t newCoinType) {
  Enemy::local_construct();
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  setAngle(heading);
  velocity = asSent(Vector3(std::cos(heading), std::sin(heading), 0.0f) * speed);
  position = at;
  updateXform();
  // Neither roll nor spin is an argument of the construct call, so peers agree on them only if
  // they draw the same numbers here in the same order. Adding or moving a draw must be done alike
  // on every peer.
  NetRandom& random = netRole()->random;
  rotation.z = random.getF(TWO_PI);
  updateXform();
  setScaleXY(featherScale);
  coinType = newCoinType;
  // Taking off half the span centres the draw on zero, so the feather can turn either way.
  spin = halfFloatValue(random.getF(PI / 4.0f) - PI / 8.0f);
  for (const Sphere& s : SPHERES) HitSphere::create(this, s.x, s.y, s.radius);
}

void Feather::local_setMotion(Vector3 at, Vector3 newVelocity, float roll, float newSpin) {
  position = at;
  updateXform();
  rotation.z = roll;
  velocity = newVelocity;
  updateXform();
  spin = newSpin;
}

bool Feather::hasLeftTheField() const {
  GameRules* rules = GameRules::current();
  // Without rules there is no field to measure against, so the feather is kept.
  if (!rules) return false;
  const EdgeRect f = rules->getPlayfieldRect();
  // Being outside is not enough: past the right edge with velocity.x at -20 it is on its way back
  // in and this side does not remove it, while at 0 or more it does. That lets a feather start
  // beyond an edge and drift in.
  return (position.x > f.right && velocity.x >= 0.0f) || (position.x < f.left && velocity.x <= 0.0f) ||
         (position.y > f.top && velocity.y >= 0.0f) || (position.y < f.bottom && velocity.y <= 0.0f);
}

void Feather::tick(double t, double dt) {
  const auto d = static_cast<float>(dt);
  position = position + velocity * d;
  // Kept within a turn, where a half float still carries the roll finely.
  rotation = Vector3(0.0f, 0.0f, std::fmod(rotation.z + spin * d, TWO_PI));
  updateXform();
  {
    ServerOnlyBlock only;
    // Both tests use the position just stepped above, and the feather stays as long as either one
    // speaks for it.
    if (only.runs() && !refreshVisibility() && hasLeftTheField()) bDeleted = true;
  }
  Enemy::tick(t, dt);
}

void Feather::releaseCoin() {
  // Type 0 is no coin, and a hit without damage leaves that value behind, so a second such hit
  // releases nothing.
  if (coinType == 0) return;
  const int32_t type = coinType;
  spawn<CollectibleFloatingCoin>(enemy_services::collectibleLayer(), [&](CollectibleFloatingCoin* coin) {
    CollectibleFloatingCoin::spawn(coin, type, position, velocity);
  });
}

void Feather::local_onHitNoDamage(GameObject* attacker, Vector3 at) {
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      // Comes before the push, so the coin starts with the drift the feather had before the hit.
      releaseCoin();
      // A hit with no shot behind it frees the coin but gives no direction to push along.
      if (attacker) {
        const Vector3 d = (at - position).normalize();
        spin = halfFloatValue(spinAfterPush(spin, d, attacker->angle));
        velocity = asSent(velocityAfterPush(velocity, d, attacker->angle));
        // Position and roll are rounded like the motion because setMotion sends them as half
        // floats too. That call runs on the clients only, so the server has to store the same
        // values itself.
        position = asSent(position);
        rotation.z = halfFloatValue(rotation.z);
        updateXform();
        setMotion(this, position, velocity, rotation.z, spin);
      }
    }
  }
  // The coin is gone on every peer alike, so the feathers' states agree without a copy.
  coinType = 0;
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(findSound("featherImpact"), position, -0.25f, 0.25f);
}

void Feather::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // The flare's size follows the feather: at scale 2 it is 4 * 2 = 8.
  if (OxaBase* layer = enemy_services::effectsLayer())
    BasicLink::append(
        FlareSprite::createBySize(position.x, position.y, position.z, FLARE_COLOUR, FLARE_SIZE * scale.x,
                                  1.0 / FLARE_SECONDS),
        layer);
}

void Feather::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  // Reading goes into copies, and the fields are set after all checks have passed, so a refused
  // packet leaves the drift, turn and coin as they were.
  float vx = velocity.x, vy = velocity.y, s = spin;
  int32_t coin = coinType;
  packet->doHalfFloat(vx);
  packet->doHalfFloat(vy);
  packet->doHalfFloat(s);
  packet->doInt(coin);
  if (packet->bWriting) return;
  // A half float can carry infinity or NaN, and either would spoil the position from the next step
  // on.
  refuseNumber(packet, std::isfinite(vx) && std::isfinite(vy), vx, "velocity");
  refuseNumber(packet, isSpin(s), s, "spin");
  refuseValue(packet, isCoinType(coin), coin, "Feather::serializeState", "coin type");
  if (!packet->ok()) return;
  velocity = Vector3(vx, vy, 0.0f);
  spin = s;
  coinType = coin;
}
