#pragma once
// A laser arm: links and a laser tip. The crab poses it and tells its tip when to fire.
#include "game/bosses/crab/CrabTentacle.h"

class CrabSegmentLaser;

class CrabTentacleLaser : public CrabTentacle {
  OXA_DECLARE_CLASS()
  void local_construct(float x, float y, float z, float angle, int32_t numLinks) override;

  // Remote call, run on every peer; only the server sends it. z is never sent.
  static void construct(CrabTentacleLaser* tentacle, float x, float y, float z, float angle, int32_t numLinks);

  // The tip, or null when the last member is not one.
  CrabSegmentLaser* getLaserSegment();
  static float tipChainScale(int32_t numLinks) { return numLinks == 1 || numLinks == 2 ? 0.75f : 0.5625f; }
};
