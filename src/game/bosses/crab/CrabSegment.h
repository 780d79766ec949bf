#pragma once
// The links and tips of the crab's arms. Each hangs off the member before it in its tentacle
// (which hands it its world transform every tick) and turns smoothly to the target angles the
// tentacle hands out, so turning one link swings everything beyond it. A mirrored (left-hand)
// arm negates every target. Segments never get hit points: hits on them deal nothing.
//
// Every peer turns and chains the links from the same calls and copies; what a peer sends is
// range-checked where it is read.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "game/enemies/Enemy.h"

class CrabSegment : public Enemy {
  OXA_DECLARE_CLASS()
  CrabSegment();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  using Enemy::local_construct;
  virtual void local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip);
  void local_turnTo(float angle, double delay, float rate);

  // Remote call, run on every peer; only the server sends it (through the tentacle's pose).
  static void turnTo(CrabSegment* segment, float angle, float delay, float rate);

  // The angle a turn aims at: negated on a mirrored arm, then into [-pi, pi).
  static float normalizedTarget(float angle, bool flipped);
  // The world position of a point in the segment's own frame.
  Vector3 worldPoint(Vector3 local);

  bool bFlipped = false;
  float chainScale = 1.0f;
  InterpolatedValue linkAngle;
  double turnDelay = -1.0;  // negative: no turn pending
  float targetAngle = 0.0f;

 protected:
  // The segment's own part of a state copy, and whether what was read may be taken.
  bool serializeSegment(Packet* packet);
  // The tips' sphere, sized by the chain's scale.
  void attachTipSphere();
};

class CrabSegmentTentacle : public CrabSegment {
  OXA_DECLARE_CLASS()
  void netPostReplicate() override;
  void local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) override;

  // Remote call, run on every peer; only the server sends it. z is never sent.
  static void construct(CrabSegmentTentacle* segment, float x, float y, float z, float scale, float chainScale,
                        bool flip);
};
