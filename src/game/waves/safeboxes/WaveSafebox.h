#pragma once
// The alien container before most chapters' boss (waves 18 to 98; two boxes in wave 108,
// three in 118): each safebox crosses the field three times, eight seconds a crossing, and a
// box that survives its third leaves the game without dying or releasing anything. The boxes
// alternate sides, the first one's drawn once a wave; their heights are drawn at creation. The
// second chapter reminds the player how to fire satellites, the third has Dave remark on the
// find.
#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveSafebox : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int32_t MAX_VARIANT = 2;
  static constexpr int CROSSINGS = 3;
  // Every crossing blends at an eighth a second over its whole eight-second lifetime.
  static constexpr int32_t CROSSING_BLEND_STYLE = 1;
  static constexpr float CROSSING_BLEND_RATE = 0.125f;
  static constexpr double CROSSING_SECONDS = 8.0;
  static constexpr double TIP_SECONDS = 8.0;
  static constexpr int32_t REMINDER_PLANET = 1;
  static constexpr int32_t REMARK_PLANET = 2;

  WaveSafebox();
  void local_createWave() override;

  // One box a variant step from one; a variant the table never names plays as its nearest.
  static int boxesOf(int32_t variant);
  // Box k's side from the wave's draw s (+1 or -1): s for even k, -s for odd; +1 starts beyond
  // the left edge.
  static int sideOf(int k, int s);
  // Where a box of the side starts (crossing 0) and where crossing c (1 to 3) takes it: beyond
  // one edge or the other by 1.21 half widths.
  static float edgeX(int side, int crossing, float hw);
  // The band crossing c's height is drawn from, as fractions of the half height: the start
  // and the first crossing stay in the upper part, the later ones may dip below the middle.
  static float lowestOf(int crossing);
  static constexpr float HIGHEST = 0.8f;

  // The reminder tip with this machine's satellite-fire button and key.
  static std::string reminderTip();
};
