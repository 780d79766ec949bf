#pragma once
// Wave 117: at the wide zoom, inside a danger-zone ring round the centre, three invisible ring
// centres come down onto a triangle round the middle of the field. Each carries an optional
// barrier and a carrier that circles it, an astronaut riding the carrier. Forty-eight chickens
// drop in one after another and circle the carriers on a tighter track, moving on to the next
// carrier every four seconds for as long as they live, so that each astronaut soon wears a ring
// of sixteen. The tracks and the orbit steps are wave 1's.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveThreeRingCircus : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int RINGS = 3;
  static constexpr int CHICKENS = 48;
  static constexpr int CHICKENS_PER_RING = CHICKENS / RINGS;
  // The ring round the centre at zoom 1; the wave plays wider, and the ring grows with it.
  static constexpr float DANGER_ZONE_RADIUS = 250.0f;
  static constexpr float CORNER_RADIUS = 100.0f;
  // The carriers' track round their centres and the chickens' round the carriers, in laps a
  // second: one carrier lap in 20 s.
  static constexpr float OUTER_RADIUS = 200.0f;
  static constexpr float OUTER_RATE = 0.05f;
  static constexpr float INNER_RADIUS = 100.0f;
  static constexpr float INNER_RATE = 0.5f;
  // Eased out, a centre is in place after 1 / rate seconds; a chicken's glide is linear.
  static constexpr int32_t CENTRE_BLEND = 3;
  static constexpr float CENTRE_BLEND_RATE = 0.5f;
  static constexpr int32_t HOP_BLEND = 1;
  static constexpr float HOP_BLEND_RATE = 0.5f;
  static constexpr double HOP_SECONDS = 4.0;
  static constexpr double RELEASE_BEAT = 0.25;
  // The barriers' bend: a third of pi.
  static constexpr float BARRIER_ARC = 1.0367256f;
  // Where the chickens drop in from, in half field heights above the centre.
  static constexpr float DROP_HEIGHT = 1.15f;

  WaveThreeRingCircus();
  void local_startWave() override;
  void local_createWave() override;

  // The corner of ring centre i: a third of a turn apart, the first straight below the middle.
  static float cornerAngle(int i);
  static Vector3 corner(int i);
  // Where chicken m sits on the chickens' track: a sixteenth of a lap behind the one before,
  // so that the one sixteen later takes its place as it moves on.
  static float chickenSlot(int m) { return -float(m) / float(CHICKENS_PER_RING); }
  static float carrierSlot(int i) { return float(i) / float(RINGS); }
};
