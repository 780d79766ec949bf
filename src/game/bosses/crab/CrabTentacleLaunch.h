#pragma once
// A launching arm. Once started it runs its throw cycle alone: a wind-up pose for half a
// throw, then the throw pose, in which its tip releases its load at a player drawn from the
// shared generator as soon as that player's ship is in the aim cone (or at the next wind-up,
// forced); after the last throw it rests. Each half of a throw lasts 1 / speed seconds. The
// three kinds differ only in their three poses.
#include <cstdint>

#include "game/bosses/crab/CrabTentacle.h"
#include "game/core/StageTimeline.h"

class CrabSegmentLaunch;

class CrabTentacleLaunch : public CrabTentacle {
  OXA_DECLARE_CLASS()
  // The states of the throw cycle.
  enum : int32_t { BUILT = 0, RESTING = 1, WINDING_UP = 2, THROWING = 3 };
  enum : int32_t { POSE_REST = 1, POSE_WIND_UP = 2, POSE_THROW = 3 };

  CrabTentacleLaunch();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct(float x, float y, float z, float angle, int32_t numLinks) override;
  virtual void applyPose(int32_t pose) { (void)pose; }

  void local_startLaunching(float newSpeed, int32_t throws, int32_t newCargoType, double delay);

  // Remote calls, run on every peer; only the server sends them. z is never sent.
  static void construct(CrabTentacleLaunch* tentacle, float x, float y, float z, float angle, int32_t numLinks);
  static void startLaunching(CrabTentacleLaunch* tentacle, float speed, int32_t throws, int32_t cargoType,
                             float delay);

  // The tip, or null when the last member is not one (a state a peer's calls may leave).
  CrabSegmentLaunch* getLaunchSegment();
  // The tip's chain scale by the number of members before it.
  static float tipChainScale(int members);

  float speed = 1.0f;
  int32_t throwsLeft = 0;
  int32_t cargoType = 0;

 protected:
  // The pose's four link angles at the arm's speed.
  void pose(const float (&angles)[4]);

 private:
  static const Stage<CrabTentacleLaunch> STAGES[];
  void rest();
  void windUp();
  void throwLoad();

  StageTimeline<CrabTentacleLaunch> stages;
};

// The kinds, each its own registered class with its own three poses.
#define BVM_CRAB_LAUNCH_KIND(Name)                \
  class Name : public CrabTentacleLaunch {        \
    OXA_DECLARE_CLASS()                           \
    void applyPose(int32_t pose) override;        \
  };
BVM_CRAB_LAUNCH_KIND(CrabTentacleLaunch1)
BVM_CRAB_LAUNCH_KIND(CrabTentacleLaunch2)
BVM_CRAB_LAUNCH_KIND(CrabTentacleLaunch3)
#undef BVM_CRAB_LAUNCH_KIND
