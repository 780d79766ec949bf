#pragma once
// A chicken in a space suit: sturdier than a chicken, it bobs and breathes like one, swings two
// bendable limbs, fires bursts of bolts in random directions and loses parts of its suit at
// each damage stage. Its parts are drawn in its own frame; hit points, the shared bob phase,
// the stage, the recoil and the bolts agree on every peer, the limbs' swing is each client's.
#include <cstdint>

#include "engine/core/InterpolatedVector.h"
#include "engine/core/Renderable.h"
#include "game/enemies/EnemyDamageStage.h"

class EffectQuad;

class Astronaut : public EnemyDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 5;
  static constexpr int32_t BASE_POINTS = 20000;
  static constexpr float BOLT_SPEED = 256.0f;

  Astronaut();
  // The limb quads go with their strips.
  ~Astronaut() override;

  void tick(double t, double dt) override;
  void render() override;
  void updateXform() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;
  void applyDamageStageSkin() override;
  void onDamageStageChanged() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(Astronaut* astronaut);

  static int32_t hitPointsOn(int32_t planet) { return (planet + 8) * 250; }
  // The frames of the "astronaut" picture that the body and the two limb sprites show at a
  // stage (0 to 4; a stage beyond counts as the last).
  struct StageFrames {
    int body, firstSprite, secondSprite;
  };
  static StageFrames framesAt(int32_t stage);
  // The limbs' bend at a point of the one-second cycle (c the cosine of its phase) with the
  // hurt shake at time t.
  static float limbBend(float c, float hurt, double t);

  Renderable body;
  Renderable limbStrips[2];
  Renderable limbSprites[2];
  // Where a hit threw the astronaut from its mover's pose; back in a quarter second.
  InterpolatedVector recoilOffset{2, 4.0f};
  float hurt = 0.0f;
  float animPhase = 0.0f;

 private:
  void showFrame(Renderable& part, int frame);
  EffectQuad* limbQuad(int i);
};
