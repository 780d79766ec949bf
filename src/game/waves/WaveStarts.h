#pragma once
// The start behaviours that several wave classes share. Each runs the base start first (scroll
// speed, boss music, the banner on the clients), then its own step; a class's local_startWave
// calls one of them. They run on every peer inside the start call, so what they set (the zoom
// the controller applies right after the start) agrees everywhere, and the safe-zone ring, a
// client-only effect, is never registered.
#include "game/session/Wave.h"

class WaveStarts {
 public:
  // The ring round the field's centre that marks where nothing will fly.
  static constexpr float SAFE_ZONE_RADIUS = 100.0f;
  // The wider field of a class's second use, and of the classes that always play zoomed out.
  static constexpr float WIDE_ZOOM = 1.5f;
  // Twice the field: the feather chapter's and that of the boss waves that play so.
  static constexpr float FAR_ZOOM = 2.0f;
  // How far above the top and how far in from the sides the feather chapter's gift box starts.
  static constexpr float GIFT_ABOVE = 50.0f;
  static constexpr float GIFT_SPAN = 0.9f;
  // The egg cannon's waves: its own music, the view square to the field and far out.
  static constexpr MusicTrack EGG_CANNON_MUSIC = 5;
  static constexpr float EGG_CANNON_ZOOM = 3.0f;

  // The safe-zone ring at the centre, on the clients only.
  static void startWaveWithWarningStrip(Wave* wave);
  // Variant 1 plays at the wide zoom; then the safe-zone ring.
  static void startWaveWithWarningStripZoomVariant1(Wave* wave);
  // Variant 1 plays at the wide zoom; no ring.
  static void startWaveZoomVariant1(Wave* wave);
  // Every variant plays at the wide zoom.
  static void startWaveZoomed(Wave* wave);
  // The feather chapter's start: the view turned to a direction drawn from the replicated
  // generator at the far zoom, and a gift box falling in from a point drawn along the top.
  // The draws and the gift's registration come in this order on every peer.
  static void startWaveTurnedWithGift(Wave* wave);
  // A boss wave (its music, no scrolling); the second also at the wide zoom, the third at
  // twice the field.
  static void startBossWave(Wave* wave);
  static void startBossWaveZoomed(Wave* wave);
  static void startBossWaveFar(Wave* wave);
  // A boss wave under the egg cannon's music, with the view turned to 0 at three times the
  // field (set after the base start: the controller takes them once the start is done).
  static void startEggCannonWave(Wave* wave);
};
