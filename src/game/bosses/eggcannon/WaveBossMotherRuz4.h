#pragma once
// Wave 29, the third planet's boss, under the egg cannon's music with the view turned and
// zoomed far out. The ship taunts the egg cannon, which glides in, rests and glides away; 9.5 s
// after it came the mother-hen egg flies in as the ship calls after the cannon, 3 s later a
// second banner tells of the change and the camera comes in a little. The wave is over once
// the egg and everything else are gone, never before the last stage. The stages (STAGES in
// the source) run on the wave's own state, each following the last by the server's timer.
#include <cstdint>

#include "game/core/StageTimeline.h"
#include "game/session/Wave.h"
#include "game/waves/WaveStarts.h"

class WaveBossMotherRuz4 : public Wave {
  OXA_DECLARE_CLASS()
  enum : int32_t {
    BEFORE_EGG = 0,
    EGG = 1,
    BANNER = 2,
    FIGHT = 3,
  };
  static constexpr int32_t LAST_STAGE = FIGHT;
  static constexpr MusicTrack MUSIC_EGG_CANNON = WaveStarts::EGG_CANNON_MUSIC;
  static constexpr float FIGHT_ZOOM = 2.0f;
  static constexpr float ZOOM_RATE = 1.0f;
  static constexpr double EGG_AFTER = 9.5;
  static constexpr double BANNER_AFTER = 3.0;
  static constexpr float BANNER_SECONDS = 3.0f;

  WaveBossMotherRuz4();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  bool isFinished() override;
  void local_onStateChange() override;
  void local_startWave() override;
  void local_createWave() override;

  const StageTimeline<WaveBossMotherRuz4>& timeline() const { return stages; }

 private:
  static const Stage<WaveBossMotherRuz4> STAGES[];

  void sendEgg();
  void announce();

  StageTimeline<WaveBossMotherRuz4> stages;
};
