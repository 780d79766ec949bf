#pragma once
// Wave 12: sixteen schools of two to five chickens swim across the field one after another,
// the schools taking turns from the left and from the right. The chickens of a school follow
// one another half a second apart along one straight line between two random heights, weaving
// from side to side like fish, their faces turned to the player's ship; one that reaches the
// far side leaves the game without dying. Heights and school sizes come from the replicated
// generator, so every peer builds the same schools.
#include <cstdint>

#include "game/session/Wave.h"

class WaveSwimming : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int SCHOOLS = 16;
  // Schools leave their queue 1 to 3 s apart; the chickens of one a fixed half second apart.
  static constexpr double SCHOOL_INTERVAL_MIN = 1.0;
  static constexpr double SCHOOL_INTERVAL_MAX = 3.0;
  static constexpr double SWIMMER_INTERVAL = 0.5;
  // A school has 2 + a draw below this many chickens.
  static constexpr uint32_t SIZE_CHOICES = 4;
  static constexpr int32_t SMALLEST_SCHOOL = 2;
  // Ten seconds across; a weave of 10 units, once every two seconds.
  static constexpr float SWIM_RATE = 0.1f;
  static constexpr float WEAVE_AMPLITUDE = 10.0f;
  static constexpr float WEAVE_HEADING_WEIGHT = 0.25f;
  // Positions on the straight chord between the path's points.
  static constexpr int32_t STRAIGHT_PATH = 1;

  WaveSwimming();
  void local_createWave() override;

  // +1: school i swims from the left edge to the right, -1 the other way.
  static float directionOf(int school) { return school % 2 == 0 ? 1.0f : -1.0f; }
  // A height from one draw (in [0, 1.4 hh)): from half the half-height below the centre to nine
  // tenths of it above.
  static float heightOf(float halfHeight, float draw);
};
