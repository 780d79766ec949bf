#pragma once
// Test doubles for the beam weapons' bases: an outlet that records what it was asked to do on
// each peer, and a continuous weapon whose power level is its number of such outlets, built
// the way the beam weapons build theirs. MakerSwap puts the test weapon in place of one
// weapon type for a test's lifetime: the type's class, found by its name, makes the test weapon
// (every peer of the harness shares the process and its class records).
#include <cstdint>
#include <vector>

#include "../session/SessionTestObjects.h"
#include "game/weapons/Outlet.h"
#include "game/weapons/WeaponContinuous.h"

namespace beamtest {

class RecordingOutlet : public Outlet {
  OXA_DECLARE_CLASS()
  void server_onFire(bool fire) override { fires.push_back(fire); }
  void local_setFiring(bool on) override { switches.push_back(on); }

  std::vector<bool> fires;     // server only
  std::vector<bool> switches;  // every peer
};

class CountingBeamWeapon : public WeaponContinuous {
  OXA_DECLARE_CLASS()
  CountingBeamWeapon();
  void local_fire(Vector3 at, float fireAngle) override;
  void local_setPowerLevel(int32_t level) override;

  int32_t fireCalls = 0;
};

// A target that the first hit kills: the server marks it for deletion as it takes the damage.
class DyingTarget : public sessiontest::TestGameObject {
  OXA_DECLARE_CLASS()
  int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 position, HitSphere* sphere) override;
  // Server code: as TestGameObject::spawn, an enemy with one sphere.
  static DyingTarget* spawn(OxaBase* parent, Vector3 at, float radius);
};

class MakerSwap {
 public:
  explicit MakerSwap(int32_t type);
  ~MakerSwap();
  MakerSwap(const MakerSwap&) = delete;
  MakerSwap& operator=(const MakerSwap&) = delete;

 private:
  RuntimeClass* record;
  RuntimeClass::ObjectFactory previousFactory;
};

}  // namespace beamtest
