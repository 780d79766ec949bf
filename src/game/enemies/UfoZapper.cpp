#include "game/enemies/UfoZapper.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(UfoZapper, Ufo, makeRegisteredObject<UfoZapper>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;

void constructZapper(UfoZapper* u) { u->local_construct(); }
void hitZapper(UfoZapper* u, GameObject* attacker, Vector3 at, bool killed) { u->local_onHit(attacker, at, killed); }
void killZapper(UfoZapper* u, GameObject* killer) { u->local_die(killer); }
void zapperAttack(UfoZapper* u, Vector3 at, int32_t kind) { u->local_attack(at, kind); }

}  // namespace

// The zapper's own messages; in play the enemy's travel for hits, deaths and attacks, reaching
// the same bodies through the virtual operations.
OXA_REMOTE_CALL(UfoZapperConstructRPC, &constructZapper, CallKind::Replicated)
OXA_REMOTE_CALL(UfoZapperOnHitRPC, &hitZapper, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(UfoZapperDieRPC, &killZapper, CallKind::Replicated, arg::Object<GameObject, "killer">)
OXA_REMOTE_CALL(UfoZapperAttackRPC, &zapperAttack, CallKind::Replicated, arg::Point<"at">, arg::Int<"attack kind">)

UfoZapper::UfoZapper() {
  stageSkins = {findSkin("ufoPilot:2"), findSkin("ufoPilot:3")};
  basePoints = POINTS;
  weakKinds = 0x08;
  resistantKinds = 0x80;
  attackIntervalMin = 5.0;
  attackIntervalMax = 20.0;
  setDropTableA();
}

void UfoZapper::construct(UfoZapper* ufo) { UfoZapperConstructRPC::send(ufo); }

float UfoZapper::boltHeading(float viewAngle, int i) {
  return viewAngle + PI - PI / 16.0f + static_cast<float>(i) * PI / 8.0f;
}

void UfoZapper::local_die(GameObject* killer) {
  Ufo::local_die(killer);
  ServerOnlyBlock only;
  if (!only.runs()) return;
  auto* pilot = spawn<Chick>(nullptr, [](Chick* c) { Chick::construct(c); });
  enemy_services::holdObject(pilot);
  MoverSequence* sequence = pilot->getMoverSequence();
  MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
  MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
  MoverSequence::placeAt(sequence, worldPoint(Vector3(0.0f, 10.0f, 0.0f)), 0.0f, nullptr);
  auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
    MoverRandomCurve::setup(m, 100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 100.0f);
  });
  MoverSequence::addMover(sequence, roam);
}

void UfoZapper::local_attack(Vector3 at, int32_t kind) {
  if (kind != 0) return;
  // No random numbers: every peer makes the same two bolts under the same ids.
  const float speed = BOLT_SPEED * enemy_services::zoom();
  for (int i = 0; i < 2; ++i) {
    spawn<BulletBolt1c>(enemy_services::enemyShotLayer(), [&](BulletBolt1c* bolt) {
      BulletBolt::launch(bolt, at, boltHeading(enemy_services::viewAngle(), i), speed);
    });
  }
  GameObject::playSoundRandomPitch(findSound("zap4"), at, 0.0f, 0.0f);
}
