#pragma once
// Making movers and paths as wave scripts do, on the harness's server.
#include "game/GameHarness.h"
#include "TestPilot.h"
#include "engine/net/NetRole.h"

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

inline float seconds(int frames) { return static_cast<float>(frames * gametest::GameHarness::FRAME); }
inline int framesFor(double s) { return static_cast<int>(s / gametest::GameHarness::FRAME + 0.5); }

}  // namespace motiontest
