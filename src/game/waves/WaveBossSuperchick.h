#pragma once
// Wave 9, the first planet's boss. A lone astronaut flies in from above and wanders; once it
// is gone the music fades, the ship boasts, the screen shakes with a deep cry as the camera
// pulls back, the ship gulps and the superchick arrives; the fight's music starts a little
// later. The wave is over once the boss (and whatever it made) is gone, never before the last
// stage. The stage is the wave's own state; stages 2 to 6 follow by the server's timer.
#include <cstdint>

#include "game/session/Wave.h"

class WaveBossSuperchick : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int32_t LAST_STAGE = 7;
  static constexpr MusicTrack MUSIC_ARRIVAL = 5;
  static constexpr MusicTrack MUSIC_FIGHT = 4;

  WaveBossSuperchick();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  bool isFinished() override;
  void local_onStateChange() override;
  void local_startWave() override;
  void local_createWave() override;

  // In a local game with the tutorial on, when the solo ship holds a satellite in a dock.
  static bool isSatelliteTipDue();

  // Stage changes seen here; not replicated.
  int32_t stageChanges = 0;
};
