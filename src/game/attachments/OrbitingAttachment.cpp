/*
 * Moves an attachment round its ship and keeps the peers' angles together. Set-up and angle
 * messages enter through local_setupOrbit and local_syncAngle, which drop values that are not
 * finite; local_setup then stores the orbit and can be extended by each kind. Every peer advances
 * orbitAngle by itself in tick, while the server also sends corrections, tests for crashes and
 * does the deleting.
 */
#include "game/attachments/OrbitingAttachment.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"
#include "game/session/GameField.h"
#include "game/session/PlayerInfo.h"

namespace {
constexpr float TWO_PI = 6.2831853f;
}  // namespace

void OrbitingAttachment::local_setupOrbit(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) {
  // A radius that is no number would put the attachment nowhere and bend its picture by it.
  if (!std::isfinite(radius) || !std::isfinite(angularSpeed) || !std::isfinite(angleOffset)) {
    logWarning("OrbitingAttachment::setup", "an orbit that is no number; call dropped.");
    return;
  }
  local_setup(owner, radius, angularSpeed, angleOffset);
}

void OrbitingAttachment::local_syncAngle(float angle) {
  if (!std::isfinite(angle)) {
    logWarning("OrbitingAttachment::syncAngle", "an angle that is no number; call dropped.");
    return;
  }
  // The angle may lie outside one turn here; the next tick wraps it.
  orbitAngle = angle;
}

void OrbitingAttachment::local_setup(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) {
  playerOwner.setTarget(owner);
  orbitSpeed = angularSpeed;
  orbitOffset = angleOffset;
  orbitRadius = radius;
}

void OrbitingAttachment::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // One function both writes and reads, so the order of these fields is the format and changes for
  // both sides at once.
  packet->doHalfFloat(orbitSpeed);
  packet->doHalfFloat(orbitAngle);
  packet->doHalfFloat(orbitOffset);
  packet->doHalfFloat(orbitRadius);
}

void OrbitingAttachment::netPostReplicate() {
  // Lists this object's child spheres among the player's spheres on a replicated copy; with no
  // current field there is no list to join.
  if (GameField* gc = GameField::current()) collectChildRefs(&gc->playerSpheres, this);
}

void OrbitingAttachment::local_onCrash(HitSphere*, HitSphere*) {
  ServerOnlyBlock only;
  if (only.runs()) bDeleted = true;
}

void OrbitingAttachment::tick(double t, double dt) {
  // The loops after this bring the angle back into one turn: 6.2 at 2 radians a second for 0.1 s
  // gives 6.4, then about 0.117. An infinite angle would never leave them.
  orbitAngle += orbitSpeed * static_cast<float>(dt);
  while (orbitAngle >= TWO_PI) orbitAngle -= TWO_PI;
  while (orbitAngle < 0.0f) orbitAngle += TWO_PI;
  const float a = orbitAngle + orbitOffset;
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  // Without a ship the centre is reckoned back from the present position, so adding the same
  // radius vector again leaves the attachment in place while its heading still turns.
  Vector3 centre = position - Vector3(orbitRadius * std::cos(a), orbitRadius * std::sin(a), 0.0f);
  if (auto* ship = player ? dynamic_cast<Renderable*>(player->ship.get()) : nullptr) centre = ship->position;
  position = centre + Vector3(orbitRadius * std::cos(a), orbitRadius * std::sin(a), 0.0f);
  rotation.z = a + facingOffset();
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      NetRole* role = netRole();
      // The step flag keeps frames between network steps from sending again while stepCount still
      // stands at a multiple of 100.
      if (role->bStepThisFrame && role->stepCount % SYNC_STEPS == 0) sendSyncAngle();
      GameObject::checkCrashCollisions(this);
    }
  }
  OxaBase::tick(t, dt);
}
