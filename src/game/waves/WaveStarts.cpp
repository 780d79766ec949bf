/*
 * Runs the base start of a wave and adds the zoom, view angle, boss flag, music, ring or gift its
 * kind needs. The base start is called by its qualified name because a class's own local_startWave
 * override calls these helpers: a virtual call would come straight back here without end. The boss
 * flag and the music are set before the base start, which uses them, while zoom and view angle are
 * written after it.
 */
#include "game/waves/WaveStarts.h"

#include <numbers>

#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Enemy.h"
#include "game/pickups/CollectibleGift.h"
#include "game/session/GameField.h"

namespace {
// Variants other than 1 keep the zoom they already have.
void zoomSecondUse(Wave* wave) {
  if (wave->variant == 1) wave->zoom = WaveStarts::WIDE_ZOOM;
}
void safeZoneAtCentre(Wave* wave) {
  Wave::showWarningStrip(wave, 0.0f, 0.0f, 0.0f, WaveStarts::SAFE_ZONE_RADIUS, true);
}
}  // namespace

void WaveStarts::startWaveWithWarningStrip(Wave* wave) {
  wave->Wave::local_startWave();
  safeZoneAtCentre(wave);
}

void WaveStarts::startWaveWithWarningStripZoomVariant1(Wave* wave) {
  wave->Wave::local_startWave();
  zoomSecondUse(wave);
  safeZoneAtCentre(wave);
}

void WaveStarts::startWaveZoomVariant1(Wave* wave) {
  wave->Wave::local_startWave();
  zoomSecondUse(wave);
}

void WaveStarts::startBossWave(Wave* wave) {
  wave->bBoss = true;
  wave->Wave::local_startWave();
}

void WaveStarts::startBossWaveZoomed(Wave* wave) {
  startBossWave(wave);
  wave->zoom = WIDE_ZOOM;
}

void WaveStarts::startBossWaveFar(Wave* wave) {
  startBossWave(wave);
  wave->zoom = FAR_ZOOM;
}

void WaveStarts::startEggCannonWave(Wave* wave) {
  wave->bBoss = true;
  wave->musicTrack = EGG_CANNON_MUSIC;
  wave->Wave::local_startWave();
  wave->viewAngle = 0.0f;
  wave->zoom = EGG_CANNON_ZOOM;
}

void WaveStarts::startWaveZoomed(Wave* wave) {
  wave->Wave::local_startWave();
  wave->zoom = WIDE_ZOOM;
}

void WaveStarts::startWaveTurnedWithGift(Wave* wave) {
  wave->Wave::local_startWave();
  NetRandom& random = netRole()->random;
  // This draw comes before the controller check, so the generator advances once even when there is
  // no controller; the later draws need one.
  wave->viewAngle = random.getF(2.0f * std::numbers::pi_v<float>);
  wave->zoom = FAR_ZOOM;
  GameField* gc = Wave::controller();
  if (!gc) return;
  // The field as it stands before the controller takes this wave's zoom.
  const EdgeRect field = gc->getPlayfieldBounds();
  // Scaling both edges keeps the box in from the sides of a field centred on 0: edges at -400 and
  // 400 give a start of -360 and a draw over 720.
  const float x = GIFT_SPAN * field.left + random.getF(GIFT_SPAN * field.right - GIFT_SPAN * field.left);
  const int32_t type = Enemy::pickGiftType(true);
  spawn<CollectibleGift>(gc->collectibleLayer, [&](CollectibleGift* g) {
    CollectibleGift::spawn(g, type, Vector3(x, field.top + GIFT_ABOVE, 0.0f));
  });
}
