/*
 * Enemies made by spawn report to the current controller on each tick they survive; only the
 * server turns spent hit points into deletion, first spawning any cargo.
 */
#include "ControllerTestObjects.h"

#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/session/GameController.h"

namespace controllertest {

RuntimeClass oxaClass_TestEnemy(RuntimeClass::hiddenName(0x7e570401u), 0x7e570401u, makeRegisteredObject<TestEnemy>,
                                GameObject::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(TestEnemy)

TestEnemy* TestEnemy::lastCargo = nullptr;

void TestEnemy::tick(double t, double dt) {
  GameObject::tick(t, dt);
  GameController* gc = GameController::current();
  {
    ServerOnlyBlock serverPart;
    if (serverPart.runs() && hitPoints <= 0) {
      if (bDropsCargo) lastCargo = spawn(nullptr, true);
      // At 0 hit points the return below skips countEnemy, so the server's count already lacks the
      // dying enemy in this tick.
      bDeleted = true;
      return;
    }
  }
  if (gc) gc->countEnemy(bPrimary);
}

TestEnemy* TestEnemy::spawn(OxaBase* parent, bool primary) {
  auto* enemy = new TestEnemy();
  enemy->bPrimary = primary;
  // The cast is unchecked, so THEROLE must be a NetRole here; registration precedes the net calls
  // that take the enemy.
  static_cast<NetRole*>(THEROLE)->registerObject(enemy);
  OxaBase::netCallPostReplicate(enemy);
  if (parent) OxaBase::netAddChild(parent, enemy);
  else GameController::holdObject(GameController::current(), enemy);
  return enemy;
}

}  // namespace controllertest
