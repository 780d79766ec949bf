#pragma once
// The base of the beam weapons: instead of shots that fly, the weapon's children are beam
// outlets. A press switches every outlet on on every peer, each firing period fires every
// outlet on the server (search, damage, a counted shot) and kicks the ship back, and the
// release switches them off again. It sends no fire call and plays no fire sound: the beams'
// sounds are the outlets' own loops.
#include "game/weapons/Weapon.h"

class WeaponContinuous : public Weapon {
  OXA_DECLARE_CLASS()
  WeaponContinuous();

  void fireFromOwner() override;
  void startFiring() override;
  void stopFiring() override;
  // A beam weapon makes nothing on the fire call (and never sends it).
  void local_fire(Vector3 at, float fireAngle) override;

  // Every peer: every live outlet switched on or off, in child order.
  virtual void local_startFiring();
  virtual void local_stopFiring();

  // Remote calls, run on every peer; only the server sends them.
  static void startFiringRemote(WeaponContinuous* weapon);
  static void stopFiringRemote(WeaponContinuous* weapon);

 private:
  void switchOutlets(bool on);
};
