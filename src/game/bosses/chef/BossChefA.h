#pragma once
// The iron chef of wave 99: the chef with its two arms, 200,000 hit points and 25,000 points,
// coming down from above the field into a 22-second script. Twice a cycle it glides to a new
// point of the upper field; in between it swings its arms, loads them with food from the
// shared generator and sets each on a player drawn from it (the arm throws when its swing
// points the food at that player's ship): three loads of the left arm and three of the right
// one after the other, then three double loads of one food kind at a slower swing; at the end
// it trembles with a warning and sprays a fan of ten food items downwards. The first fan
// comes 22 s after it is made, then one every 22 s.
//
// The stages (STAGES in the source) run on the chef's own state, timed by the server; every
// peer runs each stage's actions, so the arms, movers, food and draws agree. A chef whose arm
// has gone skips that arm's calls; without food frames the arms hold nothing and the fan
// throws nothing.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/bosses/chef/BossChef.h"
#include "game/core/StageTimeline.h"

class IronChefArm;

class BossChefA : public BossChef {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 200000;
  static constexpr int32_t POINTS = 25000;
  static constexpr int32_t FAN_SIZE = 10;
  static constexpr float FAN_SPEED = 300.0f;
  // Loads in a series of swings: three before the next part of the cycle.
  static constexpr int32_t SERIES = 3;
  enum : int32_t {
    CREATED = 0,
    GLIDE = 1,
    WIND_UP = 2,
    LEFT_LOAD = 3,
    RIGHT_LOAD = 4,
    LAST_RIGHT_LOAD = 5,
    ARMS_DOWN = 6,
    SLOW_GLIDE = 7,
    DOUBLE_WIND_UP = 8,
    DOUBLE_LOAD = 9,
    ARMS_DOWN_AGAIN = 10,
    TREMBLE = 11,
    FAN = 12,
  };

  BossChefA();
  // Lets go of both arms first.
  ~BossChefA() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct() override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote calls, run on every peer; only the server sends them.
  static void construct(BossChefA* boss);
  static void attack(BossChefA* boss, Vector3 at, int32_t kind);

  // The direction of the fan's item i: from pi (left) through straight down to 2 pi.
  static float fanAngle(int32_t i);

  IronChefArm* right() const;
  IronChefArm* left() const;
  const StageTimeline<BossChefA>& timeline() const { return stages; }

  ObjectRef rightArm;
  ObjectRef leftArm;
  int32_t throwCount = 0;
  int32_t foodFrameCount = 0;

 private:
  static const Stage<BossChefA> STAGES[];

  void glide();
  void windUp();
  void leftLoad();
  void rightLoad();
  void lastRightLoad();
  void armsDown();
  void slowGlide();
  void doubleWindUp();
  void doubleLoad();
  void tremble();
  void fan();

  // A food frame from the shared generator, or the empty hand (no draw) without frames.
  int32_t drawFood();
  // The arm's food and then its player, one draw each, in that order.
  void load(IronChefArm* arm);
  void swing(IronChefArm* arm, float angle, float spare, float rate);
  void swish();
  void engine(float factor);
  IronChefArm* armOf(const ObjectRef& ref) const;

  StageTimeline<BossChefA> stages;
};
