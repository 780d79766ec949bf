/*
 * Gives items their pick-up test, their motion and their replicated state. The base tick only
 * looks for a collecting sphere, on the server, and sends the collect call when it finds one;
 * local_collect then adds the score, and the server marks the item deleted. burstFrom, bounceTick
 * and fallTick are motion helpers that this tick does not call. Peers step the motion themselves,
 * while bounces are decided on the server and sent out through setMotion.
 */
#include "game/pickups/Collectible.h"

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameRole.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "engine/core/ObjectRefNode.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Collectible, GameObject, makeRegisteredObject<Collectible>)

namespace {

constexpr float PI = 3.14159265358979f;
// Half the logical screen's height: falling items leave below it.
constexpr float HALF_SCREEN_HEIGHT = 300.0f;

}  // namespace

BVM_COLLECT_CALL(Collectible)
OXA_REMOTE_CALL(CollectibleReserveForRPC, &Collectible::local_reserveFor, CallKind::Replicated,
                arg::Object<OxaBase, "player">)
BVM_SET_MOTION_CALL(Collectible)

Collectible::Collectible() : reservedFor(this) { collisionSensitivity = 0.75f; }

void Collectible::collect(Collectible* item, HitSphere* collector) { CollectibleCollectRPC::send(item, collector); }

void Collectible::reserveFor(Collectible* item, OxaBase* player) { CollectibleReserveForRPC::send(item, player); }

void Collectible::setMotion(Collectible* item, Vector3 at, Vector3 v) { CollectibleSetMotionRPC::send(item, at, v); }

OxaBase* Collectible::collectorPlayer(HitSphere* collector) { return collector->owner->getPlayerOwner(); }

void Collectible::collectBy(Collectible* item, HitSphere* sphere) {
  // local_collect follows the sphere to its owner and player without checks of its own, so a call
  // that lacks one of them has to stop here.
  if (!sphere || !sphere->owner || !sphere->owner->playerOwner.get()) {
    logWarning("Collectible::collectBy", "the collector has no player; call dropped.");
    return;
  }
  item->local_collect(sphere);
}

void Collectible::local_collect(HitSphere* collector) {
  OxaBase* player = collectorPlayer(collector);
  if (basePoints > 0) enemy_services::addScore(player, basePoints);
  ServerOnlyBlock only;
  if (only.runs()) bDeleted = true;
}

void Collectible::local_reserveFor(OxaBase* player) { reservedFor.setTarget(player); }

void Collectible::local_setMotion(Vector3 at, Vector3 v) {
  position = at;
  updateXform();
  velocity = v;
  // Marks the motion as belonging to this frame, so that bounceTick does not step it a second
  // time.
  motionFrame = oxa ? oxa->frameCount : 0;
}

void Collectible::tick(double, double) {
  ServerOnlyBlock only;
  if (only.runs()) testPickUp();
}

void Collectible::testPickUp() {
  if (!onServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  GameRules* rules = GameRules::current();
  if (!rules || bDeleted) return;
  // A bounding radius of 20 at sensitivity 0.75 and zoom 1 gives a reach of 15.
  const float r = collisionSensitivity * boundingRadius * enemy_services::zoom();
  forEachSphereNear(rules->getPlayerSpheres(), SphereArea::around(position, r), [&](HitSphere* sphere) {
    if (!sphere->owner) return false;
    // While a reservation stands, spheres of other players are passed over; without one, any
    // player may collect.
    if (reservedFor.get() && sphere->owner->playerOwner.get() != reservedFor.get()) return false;
    if (!sphere->bPrimary || !sphere->owner->playerOwner.get()) return false;
    if (!sphere->overlaps(position, r)) return false;
    collect(this, sphere);
    return true;
  });
}

void Collectible::burstFrom(Vector3 at) {
  NetRandom& random = netRole()->random;
  // Angle first, then speed: peers that share the generator must draw in this order to get the
  // same burst. The speed is 100 plus a draw over 200.
  const float a = random.getF(2.0f * PI);
  const float v = 100.0f + random.getF(200.0f);
  position = at;
  updateXform();
  velocity = Vector3(std::cos(a) * v, std::sin(a) * v, 0.0f);
}

void Collectible::bounceTick(double dt, Vector3 gravity) {
  const auto d = static_cast<float>(dt);
  // A motion set in this frame is the server's at the end of its step: a client that takes it
  // before its own tick does not step it again.
  if (!oxa || motionFrame != oxa->frameCount) {
    // Velocity is updated first and the position uses the new value: from rest, with gravity -200
    // and a step of 0.1, the velocity becomes -20 and the item moves by -2.
    velocity = Vector3(velocity.x + gravity.x * d, velocity.y + gravity.y * d, velocity.z + gravity.z * d);
    position = Vector3(position.x + velocity.x * d, position.y + velocity.y * d, position.z + velocity.z * d);
    updateXform();
  }
  ServerOnlyBlock only;
  if (!only.runs()) return;
  GameRules* rules = GameRules::current();
  if (!rules) return;
  const EdgeRect field = rules->getPlayfieldRect();
  bool bounced = false;
  // The velocity test lets an item that is still outside but already on its way back continue,
  // instead of being turned again every frame.
  if (position.x < field.left && velocity.x < 0.0f) {
    velocity.x = std::fabs(velocity.x);
    bounced = true;
  }
  if (position.x > field.right && velocity.x > 0.0f) {
    velocity.x = -std::fabs(velocity.x);
    bounced = true;
  }
  // The floor lies above the field's edge by a margin that grows with the pixel size: at size 1 it
  // is 25 units.
  if (position.y < field.bottom + 12.5f * (enemy_services::pixelSize() + 1.0f) && velocity.y < 0.0f) {
    velocity.y = std::fabs(velocity.y);
    // Each floor bounce halves the whole velocity. A fall at 120 leaves 60 and goes on; a fall at
    // 90 leaves 45, which is under 50 and ends the item.
    velocity = Vector3(velocity.x * 0.5f, velocity.y * 0.5f, velocity.z * 0.5f);
    if (velocity.y < 50.0f) bDeleted = true;
    bounced = true;
  }
  // Sent only after a bounce, since peers step the flight in between themselves. A deleted item
  // needs no new motion.
  if (bounced && !bDeleted) setMotion(this, position, velocity);
}

void Collectible::fallTick(double dt) {
  const auto d = static_cast<float>(dt);
  position = Vector3(position.x + velocity.x * d, position.y + velocity.y * d, position.z + velocity.z * d);
  updateXform();
  ServerOnlyBlock only;
  // Only an item below the screen is tested for visibility, so one that drifts out at the side or
  // top is kept and can still fall back into view.
  if (!only.runs() || position.y >= -HALF_SCREEN_HEIGHT) return;
  refreshVisibility();
  if (!bVisible) bDeleted = true;
}

// An unknown type raises an error on the server, while a client logs it. Callers have to drop the
// value when this returns false.
bool Collectible::checkType(bool valid, const char* where) {
  if (valid) return true;
  if (onServer()) OXA_ERROR("Unknown type.");
  logWarning(where, "a type outside the table arrived; it is ignored.");
  return false;
}

void Collectible::doVelocity(Packet* packet) {
  // Copies leave the writer's own velocity untouched. Only x and y are sent, so a reader ends up
  // with a z of 0.
  float vx = velocity.x, vy = velocity.y;
  packet->doHalfFloat(vx);
  packet->doHalfFloat(vy);
  if (!packet->bWriting) velocity = Vector3(vx, vy, 0.0f);
}

void Collectible::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  OxaBase* player = reservedFor.get();
  packet->doPointer2(player);
  if (!packet->bWriting) reservedFor.setTarget(player);
}
