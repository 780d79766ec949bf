#pragma once
// An arm of the crab: a group whose members are a short chain of links and a tip, each hanging
// off the one before. The arm poses itself by handing each member a target angle, the tip first
// and each link nearer the base a little later and faster, so a movement ripples back from the
// tip. An arm at a negative x is a left-hand one and mirrors its links.
#include <cstdint>

#include "game/enemies/EnemyGroup.h"

class CrabSegment;

class CrabTentacle : public EnemyGroup {
  OXA_DECLARE_CLASS()
  // Link offsets, sizes and chain scales by the number of links, and the tip's place.
  static constexpr float LINK_LENGTH = 96.0f;

  void tick(double t, double dt) override;
  using EnemyGroup::local_construct;
  virtual void local_construct(float x, float y, float z, float angle, int32_t numLinks);
  void local_setPose(float angle0, float angle1, float angle2, float angle3, float rate);

  // Remote calls, run on every peer; only the server sends them. z is never sent.
  static void construct(CrabTentacle* tentacle, float x, float y, float z, float angle, int32_t numLinks);
  static void setPose(CrabTentacle* tentacle, float angle0, float angle1, float angle2, float angle3, float rate);

  // The pose's angle for the member at an index counted from the base.
  static float poseAngle(int index, float angle0, float angle1, float angle2, float angle3);

 protected:
  // The base's part of every arm's construction: placed, and its links built; the links are
  // mirrored when the arm is.
  void buildLinks(float x, float y, float angle, int32_t numLinks);
  bool isFlipped() const { return bFlipped; }

 private:
  bool bFlipped = false;
};
