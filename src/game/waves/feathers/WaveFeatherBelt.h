#pragma once
// Waves 30, 31, 33, 34, 36 and 37, the feather belts: the view turns to a direction drawn at
// the start and zooms out to 2, a gift box falls in, and forty items drift across the field
// against the view, one every 0.2 s from random points along an entry line: giant feathers
// (pushed, not hurt, by most shots; one in three carries a coin, bigger feathers bigger coins)
// and, as items 10, 20 and 30, bombs a quarter faster whose blast reaches half the field's
// width. The drift speed grows with the variant; waves 33 and 36 add a remark of the ship's in
// a game of one local player. The clean sweep is offered.
//
// The ambush waves of the same chapter share the start and the entry line (WaveFeatherAmbush).
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"
#include "game/session/Wave.h"

class WaveFeatherBelt : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ITEMS = 40;
  static constexpr double RELEASE_INTERVAL = 0.2;
  static constexpr float SPEED = 150.0f;
  static constexpr float SPEED_GAIN = 100.0f;
  static constexpr float BOMB_FASTER = 1.25f;
  // The items start this far (times the zoom) outside the field.
  static constexpr float MARGIN = 128.0f;
  static constexpr uint32_t COIN_CHANCE = 3;

  WaveFeatherBelt();
  void local_startWave() override;
  void local_createWave() override;

  // The drift speed of a variant: 150 + 12.5 per variant, the last one at 8 and beyond.
  static float speedOf(int32_t variant);
  static bool isBomb(int item) { return item == 10 || item == 20 || item == 30; }
  // A feather's size from a draw r in [0, 1): 0.25 + 0.75 (1 - (1 - r)^2), in [0.25, 1).
  static float sizeOf(float r);
  // The coin a feather of that size carries when its coin draw is 0: bigger, bigger coins.
  static int32_t coinTypeOf(float size);

  // What both feather waves share: the entry line across the drift (its length and its
  // direction) and where an item starts on it.
  struct EntryLine {
    float length;
    float cosAcross, sinAcross;
  };
  static EntryLine entryLineOf(float drift, const EdgeRect& field);
  // The item's point o along the line, moved back against the drift onto the grown field's
  // border when it lies inside it, else left where it is.
  static Vector3 startOf(const EntryLine& line, float o, float drift, const EdgeRect& grown);
  static EdgeRect grownField(const EdgeRect& field, float zoom);
};
