#pragma once
// The story screen after the escape: the ship spins in from the left, growing from nothing, and
// stops beside a planet; the pilot is glad to be alive, then finds this is the chickens' galaxy
// again, and the narration consoles: at least there is no danger here. Then chickens pour out
// of the planet in pairs, ten pairs a second, growing as they fly at the ship with ever louder
// plucks, and the pilot asks "You were saying?" before black. No music of its own: what plays
// fades out at the close. It keeps no channel: each pluck's channel object goes as soon as the
// pluck is started.
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/actors/PuppetSwarm.h"

class CutsceneReturnToViruvorGalaxy : public Cutscene {
 public:
  static constexpr double STREAM_START = 35.1;
  // The plucks would be at full loudness here; the scene ends before.
  static constexpr double STREAM_END = 50.1;
  static constexpr double COVER_TIME = 47.1;
  static constexpr double DONE_TIME = 48.1;
  // The chickens of a pair come out of one point within this distance of the planet's centre.
  static constexpr float SPREAD = 50.0f;

  CutsceneReturnToViruvorGalaxy();

  void tickContents(double t, double dt) override;

  PuppetSwarm* puppetLayer = nullptr;  // owned by the sprite layer, above the planet, below the ship
  double spawnTimer = 0.0;
  double spawnInterval = 0.1;

 private:
  void pourOut(double t, double dt);
};
