#pragma once
// Wave 9, the first planet's boss. A lone astronaut flies in from above and wanders; once it
// is gone the music fades, the ship boasts, the screen shakes with a deep cry as the camera
// pulls back, the ship gulps and the superchick arrives; the fight's music starts a little
// later. The wave is over once the boss (and whatever it made) is gone, never before the last
// stage. The stages (STAGES in the source) run on the wave's own state; the decoy's lasts
// until it is gone, the later ones follow by the server's timer.
#include <cstdint>

#include "game/core/StageTimeline.h"
#include "game/session/Wave.h"

class WaveBossSuperchick : public Wave {
  OXA_DECLARE_CLASS()
  enum : int32_t {
    BEFORE_SCRIPT = 0,
    DECOY = 1,
    MUSIC_FADE = 2,
    BOAST = 3,
    CRY = 4,
    ARRIVAL = 5,
    FIGHT_MUSIC = 6,
    FIGHT = 7,
  };
  static constexpr int32_t LAST_STAGE = FIGHT;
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

 private:
  static const Stage<WaveBossSuperchick> STAGES[];

  void sendDecoy();
  bool decoyGone();
  void fadeMusic();
  void boast();
  void cry();
  void sendBoss();
  void startFightMusic();

  StageTimeline<WaveBossSuperchick> stages;
};
