#pragma once
// Wave 50: three oval racetracks, one above the other, each carrying eight armoured chickens
// and, on the far half, eight striped chickens (wave 110: eight optional barriers in their
// place). All 48 start in one line above the top edge and swoop down onto their tracks in 4 s;
// then every track turns anticlockwise stop-and-go: 1 s of rest, half a lap in 4 s, again.
// Each group takes over the half of the track the other just left.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveClassicInterleaved : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ROWS = 3;
  static constexpr int PER_GROUP = 8;
  // Each straight is 500 units long, the track 50 high; the U-turns' handles make them bulge
  // out to 343.75 on either side.
  static constexpr float HALF_STRAIGHT = 250.0f;
  static constexpr float HALF_HEIGHT = 25.0f;
  static constexpr float TURN_HANDLE = 125.0f;
  // A group's members stand a twentieth of the track apart; the two groups half a track.
  static constexpr float MEMBER_SPACING = 0.05f;
  static constexpr float GROUP_OFFSET = 0.5f;
  // Every trip along a track lasts 4 s (a quarter a second), eased in and out; a rest 1 s.
  static constexpr float TRIP_RATE = 0.25f;
  static constexpr double TRIP_SECONDS = 4.0;
  static constexpr double REST_SECONDS = 1.0;
  static constexpr int32_t TRIP_EASING = 5;
  // The swoop from the start line blends onto the moving track point over the entry's 4 s.
  static constexpr int32_t ENTRY_BLEND = 3;
  static constexpr float ENTRY_BLEND_RATE = 0.25f;
  // The start mover and the entry play once, then rest, half lap, rest, half lap for ever.
  static constexpr int32_t LOOP_AFTER_ENTRY = 3;
  // How far above the centre the start line stands, as a part of the field's half height.
  static constexpr float START_HEIGHT = 1.15f;

  WaveClassicInterleaved();
  void local_createWave() override;

  // The middle line of row r (0 at the top): 220, 85 and -50.
  static float rowMiddle(int r);
  // The track's four points with their handles, in the order they are added.
  struct Point {
    Vector3 at, handle;
  };
  static void trackPoints(int r, Point out[4]);
  // Where member k of group s stands on the track once the entry is over.
  static float placeOf(int s, int k) { return MEMBER_SPACING * float(k) + GROUP_OFFSET * float(s); }
  // Where member k of group s starts on the line above the top edge of a field w wide.
  static float startX(int s, int k, float width);
};
