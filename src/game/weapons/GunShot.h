#pragma once
// What the guns' shots have in common. A shot makes one bullet per place of its pattern, in the
// pattern's order (every peer runs it, so the ids agree), registers it, launches it from its
// place in the gun's frame, replicates and spawns it and lets it fly in the players' shot layer;
// then the ship takes the kick. A weapon whose record has gone fires nothing, on every peer.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/projectiles/Bullet.h"
#include "game/weapons/Weapon.h"

class PlayerInfo;

namespace gun_shot {

// One bullet of a shot: its kind (the gun's bullet class, 0 up), its offsets along and across
// the line of fire (across positive to the left), and the turn of its heading from the line of
// fire (none for a gun that fires all its bullets along it).
struct BulletPlace {
  int bulletLevel;
  float forward;
  float lateral;
  double turn = 0.0;
};

// The muzzle moved along the line of fire and across it (across positive to the left).
Vector3 placeInGunFrame(Vector3 at, float fireAngle, float forward, float lateral);
// The owner's ship (if any) recoils by the strength.
void kick(const Weapon& weapon, float strength);
// Client code: the named sound at the muzzle, its pitch rising from a quarter down at level 0
// to a quarter up at level 10.
void playLevelPitchedSound(const char* name, Vector3 at, int32_t powerLevel);

// The shot of the places; launch(bullet, owner, start, place) sends the bullet class's launch.
// False, and nothing fired or kicked, when the weapon has no record.
template <class B, class Launch>
bool fire(const Weapon& weapon, const std::vector<BulletPlace>& shot, Vector3 at, float fireAngle, float kickStrength,
          B* (*make)(int), Launch launch) {
  PlayerInfo* owner = weapon.ownerRecord();
  if (!owner) return false;
  for (const BulletPlace& p : shot)
    Bullet::spawnPlayerShot(make(p.bulletLevel), [&](B* bullet) {
      launch(bullet, owner, placeInGunFrame(at, fireAngle, p.forward, p.lateral), p);
    });
  kick(weapon, kickStrength);
  return true;
}

}  // namespace gun_shot
