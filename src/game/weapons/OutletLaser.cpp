/*
 * Fires single instant rays, with the server deciding the hit and the clients only drawing it.
 * server_onFire casts along the outlet's current angle, applies the impact to the nearest sphere
 * and sends showShot with the resulting length. local_showShot then adds a separate visual to the
 * field's flare layer. The angle has to be current before a shot, so both local_launch and tick
 * refresh it from the ship.
 */
#include "game/weapons/OutletLaser.h"

#include <cmath>
#include <numbers>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/beams/LaserBeamVisual.h"
#include "game/projectiles/LaunchArguments.h"
#include "game/session/GameField.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(OutletLaser, Outlet, makeRegisteredObject<OutletLaser>)
OXA_IMPLEMENT_HIDDEN_CLASS(OutletLaserLevel1, OutletLaser, makeRegisteredObject<OutletLaserLevel1>)
OXA_IMPLEMENT_HIDDEN_CLASS(OutletLaserLevel2, OutletLaser, makeRegisteredObject<OutletLaserLevel2>)
OXA_IMPLEMENT_HIDDEN_CLASS(OutletLaserLevel3, OutletLaser, makeRegisteredObject<OutletLaserLevel3>)

OXA_REMOTE_CALL(OutletLaserLaunchRPC, &OutletLaser::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, arg::SharedHalf<"angle offset">)
OXA_REMOTE_CALL(OutletLaserShowShotRPC, &OutletLaser::local_showShot, CallKind::ClientEffect, arg::Bool<"hit">,
                arg::SharedHalf<"length">, arg::SharedHalf<"contact angle">)

OutletLaser::OutletLaser() { setLevel(0, 100, 4.0f); }
// The base constructor has already applied level 0 by now; this call overwrites all of its values.
OutletLaserLevel1::OutletLaserLevel1() { setLevel(1, 200, 6.0f); }
OutletLaserLevel2::OutletLaserLevel2() { setLevel(2, 300, 8.0f); }
OutletLaserLevel3::OutletLaserLevel3() { setLevel(3, 400, 10.0f); }

void OutletLaser::setLevel(int32_t newLevel, int32_t newDamage, float newWidth) {
  level = newLevel;
  damage = newDamage;
  width = newWidth;
  damageKind = 2;
}

void OutletLaser::launch(OutletLaser* outlet, PlayerInfo* owner, Vector3 at, float angleOffset) {
  OutletLaserLaunchRPC::send(outlet, owner, at, angleOffset);
}

void OutletLaser::showShot(OutletLaser* outlet, bool hit, float length, float contactAngle) {
  OutletLaserShowShotRPC::send(outlet, hit, length, contactAngle);
}

float OutletLaser::aimAngle() const {
  PlayerObject* ship = ownerShip();
  return (ship ? ship->angle : 0.0f) + angleOffset;
}

void OutletLaser::local_launch(PlayerInfo* owner, Vector3 at, float newAngleOffset) {
  setShooter(owner);
  position = at;
  updateXform();
  angleOffset = newAngleOffset;
  // Set at launch because server_onFire reads the stored angle, and a shot may come before the
  // first tick.
  setAngle(aimAngle());
}

void OutletLaser::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  setAngle(aimAngle());
}

void OutletLaser::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // Only the offset is added to the stream; level, damage and width come from the class's own
  // constructor.
  packet->doHalfFloat(angleOffset);
}

void OutletLaser::server_onFire(bool fire) {
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  if (!fire) return;
  GameField* gc = GameField::current();
  GameRules* rules = GameRules::current();
  // With neither a field nor rules the rectangle is empty, the length is 0 and no search takes
  // place.
  const EdgeRect field = gc ? gc->getPlayfieldBounds() : rules ? rules->getPlayfieldRect() : EdgeRect{0, 0, 0, 0};
  // The reach is the field's height whichever way the ray points.
  const float maxLength = field.top - field.bottom;
  const Vector3 start = muzzle();
  const float ray = angle;
  float best = maxLength;
  float contact = 0.0f;
  HitSphere* found = nullptr;
  if (rules) {
    // An owner already marked for deletion can still take the ray.
    forEachSphereNear(rules->getEnemySpheres(), SphereArea::along(start, ray, maxLength, width), [&](HitSphere* s) {
      float distance = 0.0f, contactAngle = 0.0f;
      // Each hit shortens the ray for the spheres tested after it. If the reach is 600 and one
      // sphere is hit at 300, a later sphere at 450 is out of range.
      if (!s->testSwept(start, ray, best, width, false, &distance, &contactAngle)) return false;
      if (distance < best) {
        best = distance;
        found = s;
        contact = contactAngle;
      }
      return false;
    });
  }
  if (found) {
    impact(this, found, start + Vector3(std::cos(ray), std::sin(ray), 0.0f) * best);
    showShot(this, true, best, contact);
  } else {
    // A miss is drawn at full reach, with a contact angle pointing straight back along the ray.
    showShot(this, false, maxLength, ray + std::numbers::pi_v<float>);
  }
  // Counts hits and misses alike.
  if (gc) gc->waveStats.shotsFired += 1;
}

void OutletLaser::local_showShot(bool, float length, float) {
  // These two are updated before the drawing checks, so they also record shots that are never
  // drawn.
  shotsShown += 1;
  lastShotLength = length;
  GameField* gc = GameField::current();
  if (!gc || !gc->flareLayer || !hasGraphicsDevice()) return;
  const Vector3 start = muzzle();
  // Drawn from this client's own muzzle and angle; of the sent values only the length is used. The
  // visual belongs to the layer, not to the outlet.
  BasicLink::append(new LaserBeamVisual(start.x, start.y, start.z, length, angle, level), gc->flareLayer);
}
