#pragma once
// The iron chef's body: a flying cook with an apron that flaps once a second, its engine loop,
// two hit spheres and 200,000 hit points' worth of ten damage stages, each change dropping a
// weapon gift with a whistle. Its death clears every enemy shot, drops five food items beside
// the gift of its drop table and ends in an explosion. The variant (A) gives it its arms and
// its attack script; the random glide between two points of the upper field is shared here.
//
// Stages and drops agree on every peer (the server alone makes the drops); the apron, the
// engine, the effects, sounds and shakes are the clients' own.
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/enemies/EnemyGroupDamageStage.h"

class Texture;

class BossChef : public EnemyGroupDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 10;
  static constexpr int32_t POINTS = 500000;
  // The flu-gun globs hurt it a quarter more, the crazy-beam outlets 15 % less.
  static constexpr uint32_t WEAK_KINDS = 0x80;
  static constexpr uint32_t RESISTANT_KINDS = 0x10;
  static constexpr int32_t DEATH_FOOD_ITEMS = 5;
  static constexpr int32_t DEATH_FOOD_TYPE = 1;

  BossChef();
  // The apron, the body and the engine loop (which fades out) go with it.
  ~BossChef() override;

  void tick(double t, double dt) override;
  void render() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void onDamageStageChanged() override;

  // Every peer in step: a glide from where the chef is through one random point to another,
  // taking 1 / progressRate seconds; four draws of the shared generator.
  void wander(double progressRate);
  // The two points of a glide from the four draws a, b, c, d, in a field w by h: the end
  // (0.5 w a, 0.5 h b) and the point passed (0.5 w c, 0.5 h d).
  static Vector3 glideEnd(float w, float h, float a, float b);
  static Vector3 glideThrough(float w, float h, float c, float d);
  // The apron's frame at a phase of its cycle (none of a set without frames: -1).
  static int apronFrame(float phase, int frames);
  // The phase after a step, brought into [0, 1) however long the step.
  static float advanceApron(float phase, double dt);

  LoopingSound engineSound;
  Renderable body;
  Renderable apron;
  Texture* apronFrames = nullptr;
  float apronPhase = 0.0f;

 private:
  void animateApron(double dt);
  void showDeath();
};
