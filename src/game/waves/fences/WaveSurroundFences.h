#pragma once
// Wave 47, "Fenced In": five rings come one after another, each only once the one before is
// gone. A ring's members ride, evenly spaced, round one closed loop close to the field's edges,
// weaving about their points, and neighbours are joined by electric fences, so the ring is a
// turning polygon of fences round the middle of the field (the first ring, two chicks, only a
// line). The fences come on one by one, half a second apart, from 2 s after the ring comes into
// play; then each is on for half a second per member and off for half a second, so the gap
// runs once round the ring each cycle. Each ring has one member more than the one before (2 to
// 6) and its own kind: chicks, chickens, zapper UFOs, ricochet chickens, bomber UFOs.
//
// The whole wave is built up front, so a ring waits in the queue with fences whose ends may
// die first: the fence holds its ends by weak links and dies at its first tick once out.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"
#include "game/session/Wave.h"

class WaveSurroundFences : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int RINGS = 5;
  // The entry rectangle lies this far (times the zoom) outside the field.
  static constexpr float ENTRY_MARGIN = 50.0f;
  // The loop's points lie at this share of the half width and half height, with these handles.
  static constexpr float LOOP_REACH = 0.9f;
  static constexpr float LOOP_HANDLE = 150.0f;
  // A lap of the loop in 10 s; into the slot in 1 s; then weaving 60 units round it.
  static constexpr float LOOP_RATE = 0.1f;
  static constexpr double ENTRY_SECONDS = 1.0;
  static constexpr float WEAVE_RADIUS = 60.0f;
  static constexpr float WEAVE_CYCLES = 0.1f;
  static constexpr int32_t BLEND_COSINE = 6;
  // The fences: the first on 2 s after the ring enters, the next half a second later each.
  static constexpr double FENCE_FIRST_ON = 2.0;
  static constexpr double FENCE_STEP = 0.5;
  static constexpr double FENCE_OFF = 0.5;

  enum class Kind { Chick, Chicken, Zapper, RicochetChicken, Bomber };
  struct Ring {
    Kind kind;
    int32_t skinStyle;  // negative: no skin of its own
    int32_t facing;
    float fenceGap;
  };

  WaveSurroundFences();
  void local_createWave() override;

  static Ring ringOf(int j);
  static constexpr int membersOf(int j) { return j + 2; }
  // A ring of two is joined by one fence, any other closed by one fence per member.
  static int fencesOf(int j) { return membersOf(j) == 2 ? 1 : membersOf(j); }
  // Fence k of a ring of n: its on time, off time and first switch-on after the ring enters.
  static double fenceOnTime(int n) { return FENCE_STEP * n; }
  static double fenceFirstOn(int k) { return FENCE_FIRST_ON + FENCE_STEP * k; }
  // Member i of n: its share of the loop, and where it enters on the grown field's edge.
  static float slotPhase(int i, int n) { return float(i) / float(n); }
  static EdgeRect entryRect(const EdgeRect& field, float zoom);
  static Vector3 entryPoint(const EdgeRect& entry, int i, int n);
};
