#include "game/waves/WaveStarts.h"

namespace {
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
  wave->zoom = FAR_BOSS_ZOOM;
}

void WaveStarts::startWaveZoomed(Wave* wave) {
  wave->Wave::local_startWave();
  wave->zoom = WIDE_ZOOM;
}
