#pragma once
// Waves 70 to 77, "Supernova Debris" (variants 0 to 7): the view turns to angle 0 at zoom 3 and
// forty large rocks stream in one after another from beyond the right edge, each at a height
// drawn from the replicated generator, all flying straight toward -x. Each later variant sends
// them faster and closer together. Texts and Dave's remarks mark the run toward the core.
#include <cstdint>

#include "game/session/Wave.h"

class EnemyGroupTimedQueue;
class GameField;

class WaveSupernova : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CHUNKS = 40;
  static constexpr float ZOOM = 3.0f;
  static constexpr float VIEW_ANGLE = 0.0f;
  // The rocks start this many half widths right of the centre, four tenths beyond the edge.
  static constexpr float START_COLUMN = 1.4f;
  // Straight toward -x, in single precision.
  static constexpr float HEADING = 3.1415927410125732f;
  static constexpr int32_t LAST_VARIANT = 7;

  WaveSupernova();
  void local_startWave() override;
  void local_createWave() override;

  // The rocks' speed and the pause between two releases of a variant: from 700 every 0.25 s
  // to 1000 every 0.175 s.
  static float speedOf(int32_t variant);
  static double intervalOf(int32_t variant);
  // The texts a wave of the chapter shows by its place in it (0: none beyond the title).
  static int32_t headerOf(int32_t waveInPlanet);
  static int32_t subtitleOf(int32_t waveInPlanet);
  // Dave's remark at the start by the wave's place (0: none).
  static int32_t startRemarkOf(int32_t waveInPlanet);

  // The stream every supernova wave shares: `count` large rocks at the speed, each at a height
  // drawn over the field's height, waiting in the queue in the order made. Inside a script.
  static void streamRocks(GameField* gc, EnemyGroupTimedQueue* queue, int count, float speed);
};
