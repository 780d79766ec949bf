#pragma once
// Making movers and paths as wave scripts do, on the harness's server.
#include "game/GameHarness.h"
#include "TestPilot.h"
#include "engine/net/NetRole.h"
#include "game/movers/NetBezierPath.h"

namespace motiontest {

// A registered object with its post-replicate and post-spawn calls: server code.
template <class T>
T* make() {
  auto* o = new T();
  static_cast<NetRole*>(THEROLE)->registerObject(o);
  OxaBase::netCallPostReplicate(o);
  OxaBase::netCallPostSpawn(o);
  return o;
}

// As scripts build a shared path: setup before the post-replicate call hands the style over.
inline NetBezierPath* makePath(int32_t style, float scrollSpeed, float headingOffset) {
  auto* p = new NetBezierPath();
  static_cast<NetRole*>(THEROLE)->registerObject(p);
  NetBezierPath::setup(p, style, scrollSpeed, headingOffset);
  OxaBase::netCallPostReplicate(p);
  OxaBase::netCallPostSpawn(p);
  return p;
}

inline float seconds(int frames) { return static_cast<float>(frames * gametest::GameHarness::FRAME); }
inline int framesFor(double s) { return static_cast<int>(s / gametest::GameHarness::FRAME + 0.5); }

}  // namespace motiontest
