#pragma once
// Wave 55, "Let the Games Begin!" (and wave 111): thirty-two chickens glide in from beyond the
// edges onto a ring round the players, an ellipse that turns once every 20 s, and kick a ball
// to each other across it: held 2 s by chicken 0, then a kick every 3.1 s, each flight taking
// 3 s (chicken 0 to 16, 16 to 1, 1 to 17, ...). Sixteen optional barriers, two kinds by turns,
// form a smaller ring inside that turns with them. Wave 111 kicks a second ball round the
// same ring from chicken 8 and builds its even barriers harder. The safe-zone ring marks the
// centre; the clean sweep is on offer (the ball never dies and counts in no statistics).
#include <cstdint>

#include "game/session/Wave.h"

class WaveSurroundFootball : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CHICKENS = 32;
  static constexpr int BARRIERS = 16;
  // The loops' points at these shares of the half width and half height; a lap in 20 s.
  static constexpr float OUTER_REACH = 0.9f;
  static constexpr float INNER_REACH = 0.7f;
  static constexpr float LOOP_HANDLE = 150.0f;
  static constexpr float LOOP_SCROLL = 0.05f;
  // Everything starts on an ellipse this many half fields out and glides onto its place in 4 s.
  static constexpr float ENTRY_REACH = 1.5f;
  static constexpr int32_t ENTRY_BLEND = 1;
  static constexpr float ENTRY_BLEND_RATE = 0.25f;
  // The ball's timetable and where it sits on its holder.
  static constexpr double FIRST_HOLD = 2.0;
  static constexpr double HOLD = 0.1;
  static constexpr double PASS = 3.0;
  static constexpr float BALL_BELOW = -30.0f;
  // Where each ball's round of the ring begins.
  static constexpr int FIRST_BALL_FROM = 0;
  static constexpr int SECOND_BALL_FROM = 8;

  WaveSurroundFootball();
  void local_startWave() override;
  void local_createWave() override;

  // The chickens a ball passes to, in order: from `from`, each one across the ring, then the
  // one after the first of the pair (k to k + 16, and past the end 31 back).
  static void holderOrder(int from, int out[CHICKENS]);
  // Chicken i's skin frame by variant: a rainbow round the ring, or four blocks of eight.
  static int32_t skinIndexOf(int i, int32_t variant);
  // The even places of the inner ring take a BarrierE (wave 111: a BarrierC), the odd ones a
  // BarrierD.
  static bool bEvenPlace(int j) { return j % 2 == 0; }
};
