#pragma once
// The story scene on the way to the sixth planet: the players' ship passes the black hole at
// the galactic core under a rumble that swells and fades, finds no egg cannon, and comes upon a
// planet-sized egg city that slides into view; a swarm of chickens pours out of the city at the
// ship, growing as they come, their plucks ever louder, until black. It brings the theme. The
// rumble is a member channel that leaving the scene, by its end, a skip or a teardown, stops at
// once; each pluck's channel object goes as soon as the pluck is started.
#include <memory>

#include "engine/core/Vector3.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/actors/PuppetSwarm.h"

class Renderable;
class SoundChannel;

class CutsceneEggCity : public Cutscene {
 public:
  static constexpr double SWARM_START = 46.1;
  static constexpr double COVER_TIME = 59.1;
  static constexpr double DONE_TIME = 61.1;
  // Each batch of the swarm: this many chickens from one point of the city.
  static constexpr int BATCH = 3;

  CutsceneEggCity();
  ~CutsceneEggCity() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  PuppetSwarm* puppetLayer = nullptr;  // the swarm's chickens; a child of the scene
  Renderable* eggCity = nullptr;   // a child of the scene, drawn over the caption
  Vector3 cityPosition;            // where the city rests; it bobs about it
  double spawnTimer = 0.0;
  double spawnInterval = 0.1;
  std::unique_ptr<SoundChannel> rumbleChannel;

 private:
  void swarm(double t, double dt);
  void spawnBatch(float loudness);
};
