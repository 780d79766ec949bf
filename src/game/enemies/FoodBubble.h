#pragma once
// A soap bubble with a food item inside that drifts along with the droid trains. Shots cannot
// burst it: its sphere deals nothing, so a hit only sets it wobbling (with a glop). It goes
// when its train kills it, and then lets out one food item of its own type, on screen only.
// The type is drawn from ten fixed weights with the shared generator, by the wave's script.
//
// The type travels in the construct call and the state copy and agrees everywhere; the squash
// of a wobble and the food's bob inside are the clients' own looks.
#include <array>
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/Renderable.h"
#include "game/enemies/Enemy.h"

class FoodBubble : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t FOOD_TYPES = 10;
  static constexpr int32_t NO_TYPE = 10;
  static constexpr float SPHERE_RADIUS = 50.0f;
  // The food bobs this far up and down inside, at this many radians a second.
  static constexpr float BOB_HEIGHT = 2.0f;
  static constexpr float BOB_RATE = 4.0f;
  // The weights of food types 0 to 9, and their sum.
  static constexpr std::array<int32_t, FOOD_TYPES> WEIGHTS = {100, 10, 50, 100, 100, 100, 100, 75, 50, 25};
  static constexpr int32_t WEIGHT_SUM = 710;

  FoodBubble();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_onHitNoDamage(GameObject* attacker, Vector3 at) override;
  using Enemy::local_construct;
  virtual void local_construct(int32_t type);

  // Remote call, run on every peer; only the server sends it.
  static void construct(FoodBubble* bubble, int32_t type);

  // Inside a body every peer runs: one shared draw of 0 to 709 and its type.
  static int32_t pickRandomFoodType();
  // The type of a draw r of 0 to 709: the first whose running weight reaches r, so type 0
  // takes the draws 0 to 100 and type 9 the last 24.
  static int32_t foodTypeOfDraw(int32_t r);
  // The drop kind that lets out a food item of the type 0 to 9.
  static int32_t dropKindOf(int32_t type);
  // Half again as large as the food's larger side, by the bubble skin's height; a skin of no
  // height draws none.
  static float scaleOf(float foodWidth, float foodHeight, float bubbleHeight);

  int32_t foodType = NO_TYPE;
  InterpolatedValue wobble{0, 1.0f, false};
  Renderable foodSprite;
  float bubbleScale = 1.0f;
  float bobPhase = 0.0f;

 private:
  // Client code: the picture squashed by the wobble; the scale that sizes the sphere, which
  // every peer keeps alike, stays the bubble's own.
  void applySquash();
};
