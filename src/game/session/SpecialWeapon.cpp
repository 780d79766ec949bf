/*
 * Turns the owner's missile control into launches: a server tick checks the player, the ship and
 * the stock, takes one missile and sends the launch to every peer. It reads the owner that
 * local_setOwner stored, so until that call has run the weapon does nothing.
 */
#include "game/session/SpecialWeapon.h"

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SpecialWeapon, GameObject, makeRegisteredObject<SpecialWeapon>)

OXA_REMOTE_CALL(SpecialWeaponSetOwnerRPC, &SpecialWeapon::local_setOwner, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">)
// The server launches from where its clients read the point.
OXA_REMOTE_CALL(SpecialWeaponLaunchRPC, &SpecialWeapon::local_launch, CallKind::Replicated, arg::Point<"at">,
                arg::SharedHalf<"angle">)

void SpecialWeapon::setOwner(SpecialWeapon* weapon, PlayerInfo* owner) { SpecialWeaponSetOwnerRPC::send(weapon, owner); }

void SpecialWeapon::launch(SpecialWeapon* weapon, Vector3 at, float angle) {
  SpecialWeaponLaunchRPC::send(weapon, at, angle);
}

void SpecialWeapon::local_setOwner(PlayerInfo* owner) { playerOwner.setTarget(owner); }

// A kind that does not override this still costs its owner a missile.
void SpecialWeapon::local_launch(Vector3, float) {}

void SpecialWeapon::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // A record torn down before its ship leaves the launcher without a player: nothing to do.
  auto* player = dynamic_cast<PlayerInfo*>(playerOwner.get());
  auto* ship = player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
  if (!ship || ship->state != SHIP_ALIVE || !player->bMissilePressed) return;
  // With one missile left the stock goes to 0 and the launch still follows; at 0 neither call is
  // made.
  if (player->missiles <= 0) return;
  PlayerInfo::setMissiles(player, player->missiles - 1);
  launch(this, ship->position, ship->angle);
}
