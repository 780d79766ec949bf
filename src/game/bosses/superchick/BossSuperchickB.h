#pragma once
// The superchick that the multiplicity fight begins with. After its entry, and after every
// random curve, it draws one angle from the shared generator, warns with four orange beams a
// quarter turn apart and a second later fires four electric arcs from where they lay, each
// sweeping a quarter turn, so the four form a turning cross. The server decides; every peer
// runs the state entries and the attacks, so the arcs get the same ids and angles everywhere.
#include <cstdint>

#include "game/bosses/superchick/BossSuperchick.h"

class BossSuperchickB : public BossSuperchick {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 125000;
  static constexpr int32_t POINTS = 200000;
  static constexpr int32_t LAST_STATE = 4;
  static constexpr int ARMS = 4;
  // Attack kinds.
  enum : int32_t { WARNING_CROSS = -1, ARC_CROSS = 0 };

  BossSuperchickB();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void local_onStateChange() override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossSuperchickB* boss);

  // The direction of an arm of the cross: where its warning lies and its arc starts.
  float armAngle(int arm) const;

  float spreadAngle = 0.0f;

 private:
  void showWarningCross(Vector3 at);
};
