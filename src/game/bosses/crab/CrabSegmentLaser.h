#pragma once
// The tip of a laser arm: on command it fires a gold tapered beam that every peer keeps fixed to
// the tip's muzzle, turning with the arm, until the beam ends.
#include "engine/core/ObjectRef.h"
#include "game/bosses/crab/CrabSegment.h"

class CrabSegmentLaser : public CrabSegment {
  OXA_DECLARE_CLASS()
  CrabSegmentLaser();
  ~CrabSegmentLaser() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct(float x, float y, float z, float newScale, float newChainScale, bool flip) override;
  void local_fire(double duration);

  // Remote calls, run on every peer; only the server sends them. z is never sent.
  static void construct(CrabSegmentLaser* tip, float x, float y, float z, float scale, float chainScale, bool flip);
  static void fire(CrabSegmentLaser* tip, float duration);

  // The muzzle, where the beam starts, and the beam's angle from the tip's centre through it.
  Vector3 muzzle();
  float beamAngle();

  ObjectRef beam;
};
