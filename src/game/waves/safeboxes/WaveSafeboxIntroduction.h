#pragma once
// Wave 8: the first alien container. Stages on the wave's own state (STAGES in the source): a
// safebox drifts to the middle of the field (1); once it is destroyed the players dock the
// satellites it let loose (2); after a pause (3) eight chickens come for target practice (4);
// the wave ends when they are gone (5). Every stage's entry runs on every peer; the server
// alone moves the stages on, and only the last can end the wave.
#include <cstdint>
#include <string>

#include "game/core/StageTimeline.h"
#include "game/session/Wave.h"

class WaveSafeboxIntroduction : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int32_t BEFORE_SCRIPT = 0;
  static constexpr int32_t STAGE_SAFEBOX = 1;
  static constexpr int32_t STAGE_DOCKING = 2;
  static constexpr int32_t STAGE_PAUSE = 3;
  static constexpr int32_t STAGE_TARGETS = 4;
  static constexpr int32_t STAGE_LAST = 5;
  static constexpr int CHICKENS = 8;

  WaveSafeboxIntroduction();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  bool isFinished() override;
  void local_onStateChange() override;
  void local_createWave() override;

  // The tip that names this machine's satellite-fire mouse button and key, from the table's
  // text (the fire tip unless another is named) whatever a translation holds.
  static std::string satelliteFireTip();
  static std::string satelliteFireTip(int32_t textId);
  // Chicken i of the flight: where it flies across the field (a fraction of the half-width from
  // -0.6 to 0.6) and the frame of its body skin.
  static float chickenX(int i, float halfWidth);
  static int32_t chickenVariant(int i);

 private:
  static const Stage<WaveSafeboxIntroduction> STAGES[];

  void sendSafebox();
  bool safeboxGone();
  void askForDocking();
  bool satellitesDocked();
  void sendTargets();
  void createSafebox();
  void createChickens();

  StageTimeline<WaveSafeboxIntroduction> stages;
};
