#pragma once
// The base of the beam weapons: instead of shots that fly, the weapon's children are beam
// outlets. A press switches every outlet on on every peer, each firing period fires every
// outlet on the server (search, damage, a counted shot) and kicks the ship back, and the
// release switches them off again. It sends no fire call and plays no fire sound: the beams'
// sounds are the outlets' own loops.
#include <vector>

#include "game/weapons/Weapon.h"

class OutletContinuous;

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

  // One outlet of a level's set: its offset in the ship's frame, angle offset, cone width,
  // damage per period and strength.
  struct OutletRow {
    float x, y, angleOffset, width;
    int32_t damage;
    float strength;
  };

 protected:
  // Every peer, in a power-level call: the old outlets go and the rows' outlets come, made by
  // the maker in row order.
  void rebuildOutlets(const std::vector<OutletRow>& rows, OutletContinuous* (*make)());

 private:
  void switchOutlets(bool on);
};
