/*
 * Registers the beam test doubles as runtime classes and builds their object trees by hand. A
 * power level change rebuilds the weapon's outlets, a hit on the target marks it deleted on the
 * server, and MakerSwap redirects a class record's factory to the counting weapon until it is
 * destroyed.
 */
#include "BeamTestObjects.h"

#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetRole.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"

namespace sessiontest {
// Only its address is taken below, which is valid even before the record itself is constructed in
// its own source file.
extern RuntimeClass oxaClass_TestGameObject;
}

namespace beamtest {

#define BEAMTEST_HIDDEN_CLASS(Name, Id, Parent)                                                             \
  RuntimeClass oxaClass_##Name(RuntimeClass::hiddenName(Id), Id, makeRegisteredObject<Name>, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
BEAMTEST_HIDDEN_CLASS(RecordingOutlet, 0x7e572001u, Outlet)
BEAMTEST_HIDDEN_CLASS(CountingBeamWeapon, 0x7e572002u, WeaponContinuous)
RuntimeClass oxaClass_DyingTarget(RuntimeClass::hiddenName(0x7e572003u), 0x7e572003u, makeRegisteredObject<DyingTarget>,
                                  &sessiontest::oxaClass_TestGameObject);
OXA_IMPLEMENT_RECORD_FUNCTIONS(DyingTarget)

CountingBeamWeapon::CountingBeamWeapon() {
  firePeriod = 0.1;
  heatCost = 0.0f;
}

void CountingBeamWeapon::local_fire(Vector3, float) { fireCalls += 1; }

void CountingBeamWeapon::local_setPowerLevel(int32_t level) {
  Weapon::local_setPowerLevel(level);
  // Clearing first keeps the outlet count equal to the level: going from 3 to 5 builds five new
  // outlets, and level 0 leaves none.
  netDestroyChildren(this);
  auto* role = static_cast<NetRole*>(THEROLE);
  for (int32_t i = 0; i < level; ++i) {
    auto* outlet = new RecordingOutlet();
    role->registerObject(outlet);
    outlet->setShooter(ownerRecord());
    netCallPostReplicate(outlet);
    netCallPostSpawn(outlet);
    netAddChild(this, outlet);
  }
}

int32_t DyingTarget::takeDamage(GameObject* attacker, int32_t damage, int32_t kind, Vector3 position,
                                HitSphere* sphere) {
  const int32_t dealt = TestGameObject::takeDamage(attacker, damage, kind, position, sphere);
  // The mark does not depend on the damage dealt, so a hit returning 0 also deletes the target.
  if (THEROLE->isServer()) bDeleted = true;
  return dealt;
}

DyingTarget* DyingTarget::spawn(OxaBase* parent, Vector3 at, float radius) {
  auto* role = static_cast<NetRole*>(THEROLE);
  auto* object = new DyingTarget();
  role->registerObject(object);
  OxaBase::netAddChild(parent, object);
  place(object, true, at.x, at.y);
  HitSphere::create(object, 0, 0, radius);
  OxaBase::netCallPostReplicate(object);
  OxaBase::netCallPostSpawn(object);
  return object;
}

// The type must have a registered class, as its record is read at once. Overlapping swaps of one
// type must end in reverse order, since each restores the factory it found.
MakerSwap::MakerSwap(int32_t type)
    : record(RuntimeClassManager::getInstance()->findByName(ShipWeapon::className(type))),
      previousFactory(record->objectFactory) {
  record->objectFactory = makeRegisteredObject<CountingBeamWeapon>;
}

MakerSwap::~MakerSwap() { record->objectFactory = previousFactory; }

}  // namespace beamtest
