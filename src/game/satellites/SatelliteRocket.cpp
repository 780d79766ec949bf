/*
 * Launches one rocket per shot on every peer and shows the rest through placeRack, which derives
 * the place, size, colour and visibility of each mounted rocket from reload and shotCount. reload
 * serves the looks only; when the next rocket may leave is decided by restartDelay in the base
 * tick.
 */
#include "game/satellites/SatelliteRocket.h"

#include <algorithm>

#include "engine/core/Easing.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "game/session/PlayerInfo.h"
#include "game/projectiles/BulletRocket.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SatelliteRocket, SatelliteGun, makeRegisteredObject<SatelliteRocket>)

// Its own copy of the fire call; shots are sent as the gun's.
OXA_REMOTE_CALL(SatelliteRocketFireRPC, &SatelliteRocket::local_fire, CallKind::Replicated,
                arg::Point<"at">, arg::SharedHalf<"angle">)

namespace {
constexpr int LINEAR = 1;
}  // namespace

// Each row ends where the next one begins. A launch hides one more row and sets the slide back to
// 0, so the rockets left first appear where they already stood, then move up.
const SatelliteRocket::RackRow SatelliteRocket::RACK[RACK_SIZE] = {
    {{{-15, 10, 0}, 0.0f, 0x00808080}, {{-10, 10, 0}, 0.5f, 0xFF808080}, 2},    // back
    {{{-10, 10, 0}, 0.5f, 0xFF808080}, {{-5, -10, 0}, 0.75f, 0xFFCCCCCC}, 1},   // middle
    {{{-5, -10, 0}, 0.75f, 0xFFCCCCCC}, {{0, 0, 0}, 1.0f, 0xFFFFFFFF}, 0},      // front
};

SatelliteRocket::SatelliteRocket() {
  type = TYPE_ROCKET;
  ammunition = 3;
  spinUpTime = 0.0;
  // One rocket a press: a burst never reaches its second shot.
  refirePeriod = 999.0;
  restartDelay = 3.0;
  Skin* rocket = findSkin("satelliteRocket:0");
  for (Renderable& r : mounted) r.setSkin(rocket);
  // At 1 the rack stands fully slid on. placeRack reads this and ammunition, so both are set
  // before it.
  reload.setValue(1.0f);
  placeRack();
}

// A reload of 0.4 is clamped to 0, and 0.75 gives 0.5.
float SatelliteRocket::slide(float reloadValue) { return std::clamp((reloadValue - 0.5f) / 0.5f, 0.0f, 1.0f); }

void SatelliteRocket::local_fire(Vector3 at, float fireAngle) {
  SatelliteGun::local_fire(at, fireAngle);
  // A satellite whose record has gone fires nothing; every peer skips alike.
  if (PlayerInfo* owner = ownerRecord()) {
    Bullet::spawnPlayerShot(new BulletRocket(), [&](BulletRocket* rocket) {
      BulletRocket::launch(rocket, owner, at, fireAngle, ROCKET_SPEED);
    });
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  reload.setValue(0.0f);
  reload.setTarget(1.0f, 0.0f);
  if (Sound* s = findSound("satelliteRocketFire")) playSoundRandomPitch(s, at, 0.0f, 0.0f);
}

void SatelliteRocket::tick(double t, double dt) {
  SatelliteGun::tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  reload.tick(t, dt);
  placeRack();
}

void SatelliteRocket::placeRack() {
  const float k = slide(reload.value);
  for (int i = 0; i < RACK_SIZE; ++i) {
    const RackRow& row = RACK[i];
    const Vector3 at = blendVectorByStyle(row.from.at, row.to.at, k, LINEAR);
    const float scale = row.from.scale + (row.to.scale - row.from.scale) * k;
    Renderable& r = mounted[i];
    placeInFrame(r, at.x, at.y);
    r.scale = Vector3(scale, scale, 1.0f);
    r.color = lerpColor(row.from.colour, row.to.colour, k);
    // placeInFrame updated the transform before the scale was set, so it is updated again.
    r.updateXform();
    // With 2 rockets left the back row, hidden up to 2, disappears, while the middle and front
    // rows stay.
    bMountedShown[i] = rocketsLeft() > row.hiddenUpTo;
  }
}

void SatelliteRocket::render() {
  placeRack();
  for (int i = 0; i < RACK_SIZE; ++i)
    if (bMountedShown[i]) mounted[i].render();
  SatelliteGun::render();
}
