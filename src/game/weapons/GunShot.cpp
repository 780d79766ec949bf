/*
 * Holds the non-template helpers around a gun's shot: bullet placement, recoil and sound.
 */
#include "game/weapons/GunShot.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/PlayerObject.h"
#include "game/core/GameResources.h"

namespace gun_shot {

// Rotates the offset by the firing angle: firing straight up (pi/2), forward 10 and lateral 5 move
// the muzzle by (-5, 10).
Vector3 placeInGunFrame(Vector3 at, float fireAngle, float forward, float lateral) {
  const float c = std::cos(fireAngle), s = std::sin(fireAngle);
  return Vector3(at.x + forward * c - lateral * s, at.y + forward * s + lateral * c, at.z);
}

void kick(const Weapon& weapon, float strength) {
  if (PlayerObject* ship = weapon.ownerShip()) PlayerObject::recoil(ship, strength, 4.0f);
}

void playLevelPitchedSound(const char* name, Vector3 at, int32_t powerLevel) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Level 5 gives 0; passing the pitch as both bounds leaves no random spread.
  const float pitch = mapRange(-0.25f, 0.25f, 0.0f, 10.0f, static_cast<float>(powerLevel));
  if (Sound* sound = findSound(name)) GameObject::playSoundRandomPitch(sound, at, pitch, pitch);
}

}  // namespace gun_shot
