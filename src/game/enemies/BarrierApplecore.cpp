#include "game/enemies/BarrierApplecore.h"

#include <numbers>

#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierCalls.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BarrierApplecore, Barrier, makeRegisteredObject<BarrierApplecore>)
BVM_BARRIER_CALLS(BarrierApplecore)
// The apple core's own copy of the enemy's attack; in play the enemy's travels, reaching the
// same body through the virtual operation.
OXA_REMOTE_CALL(BarrierApplecoreAttackRPC, &BarrierApplecore::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

BarrierApplecore::BarrierApplecore() {
  setKind(0, 3000, -0.4f, 25000, 0.5f, false);
  pBarrierTexture = findFrames("barrierApplecore");
  resistantKinds = 0;
  weakKinds = 0;
  attackIntervalMin = 3.0;
  attackIntervalMax = 7.0;
}

void BarrierApplecore::construct(BarrierApplecore* barrier, GameObject* linked, float hpScale, float scale,
                                 float arcAngle, float angleOffset) {
  BarrierApplecoreConstructRPC::send(barrier, linked, hpScale, scale, arcAngle, angleOffset);
}

void BarrierApplecore::local_construct(GameObject* linked, float hpScale, float newScale, float newArcAngle,
                                       float newAngleOffset) {
  Barrier::local_construct(linked, hpScale, newScale, newArcAngle, newAngleOffset);
  attachSpheres({{22.0f, 0.0f, 0.0f}, {12.0f, -22.0f, 0.0f}, {12.0f, 22.0f, 0.0f}});
}

// Every peer makes the bolt in the same order, so it has the same id everywhere.
void BarrierApplecore::local_attack(Vector3 at, int32_t) {
  spawn<BulletBolt4a>(enemy_services::enemyShotLayer(),
                      [&](BulletBolt4a* bolt) { BulletBolt::launch(bolt, at, std::numbers::pi_v<float>, BOLT_SPEED); });
  if (Sound* zap = findSound("zap4")) GameObject::playSoundRandomPitch(zap, at, 0.0f, 0.0f);
}
