/*
 * Sets up an orbiting attachment whose picture is a strip curved to fit its orbit. The set-up call
 * lands in OrbitingAttachment::local_setupOrbit, which checks the numbers and then calls the
 * local_setup here; movement, angle and crashes stay with the base class. The strip may be null on
 * any peer, and the hit sphere is made either way.
 */
#include "game/attachments/EnergyPull.h"

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "game/quads/EffectQuad.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnergyPull, ShipAttachment, makeRegisteredObject<EnergyPull>)

OXA_REMOTE_CALL(EnergyPullSetupRPC, &OrbitingAttachment::local_setupOrbit, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">, arg::Half<"radius">, arg::Half<"angular speed">,
                arg::Half<"angle offset">)
OXA_REMOTE_CALL(EnergyPullSyncAngleRPC, &OrbitingAttachment::local_syncAngle, CallKind::ClientEffect,
                arg::Half<"angle">)

EnergyPull::EnergyPull() {
  // The picture is decoration: without it (or a device) the attachment orbits and blocks alike.
  if (!hasGraphicsDevice()) return;
  auto* look = dynamic_cast<Quad*>(findOptionalSkin("energyPull2:0"));
  if (!look) return;
  // A strip of its own is made because the bend and segment count are changed per object; the
  // picture it copies from stays as it was.
  strip = new EffectQuad();
  strip->copyFrom(*look);
  // More segments need a larger vertex buffer: resetting lays the window along the new ones
  // and rebuilds the strip.
  strip->segmentCount = SEGMENTS;
  strip->resetVertices();
  pSkin = strip;
  bOwnsSkin = true;
}

void EnergyPull::setup(EnergyPull* pull, PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) {
  EnergyPullSetupRPC::send(pull, owner, radius, angularSpeed, angleOffset);
}

void EnergyPull::syncAngle(EnergyPull* pull, float angle) { EnergyPullSyncAngleRPC::send(pull, angle); }

void EnergyPull::bendAlongOrbit() {
  // The bend is an angle in radians, arc length over radius: a strip 100 wide on a radius of 50
  // bends by 2. A zero radius would divide by zero.
  if (!strip || orbitRadius == 0.0f) return;
  strip->setBend(strip->width / orbitRadius);
}

void EnergyPull::local_setup(PlayerInfo* owner, float radius, float angularSpeed, float angleOffset) {
  OrbitingAttachment::local_setup(owner, radius, angularSpeed, angleOffset);
  bendAlongOrbit();
  if (strip) strip->setAlignment(4);
  // Taken after the bend and the alignment are set; without a strip the sphere sits at the
  // object's own origin.
  const Vector3 at = strip ? strip->skin2local(Vector3(0.0f, 0.0f, 0.0f)) : Vector3(0.0f, 0.0f, 0.0f);
  HitSphere::create(this, at.x, at.y, SPHERE_RADIUS);
  ServerOnlyBlock only;
  if (only.runs()) bDontRender = true;
}

void EnergyPull::netPostReplicate() {
  OrbitingAttachment::netPostReplicate();
  // The serialized state brings the radius but not the bend, so the bend is worked out again here.
  bendAlongOrbit();
  if (strip) strip->origin = Vector3(-strip->width / 2.0f, 0.0f, 0.0f);
}
