#include "game/bosses/infinichick/BossInfinichickB.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossInfinichickB, BossInfinichick, makeRegisteredObject<BossInfinichickB>)

// Registered for the volleys, which come through the enemy's attack: the same body, reached
// through the virtual operation. Every kind is a volley, so none is refused.
OXA_REMOTE_CALL(BossInfinichickBAttackRPC, &BossInfinichickB::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float BOLT_SPEED = 256.0f;
}  // namespace

// Waiting for its path to end, then series of volleys with a curve after each.
const Stage<BossInfinichickB> BossInfinichickB::STAGES[] = {
    {WAITING, "waiting", nullptr, FIRING_VOLLEYS, 0.0, &BossInfinichickB::isMoverSequenceIdle},
    {CURVING, "curving", &BossInfinichickB::curve, FIRING_VOLLEYS, 0.0, &BossInfinichickB::isMoverSequenceIdle},
    {FIRING_VOLLEYS, "bolt volleys", &BossInfinichickB::fireVolley},
};

BossInfinichickB::BossInfinichickB() : stages(this, STAGES) { basePoints = POINTS; }

void BossInfinichickB::tick(double t, double dt) {
  stages.frame(dt, [&] { BossInfinichick::tick(t, dt); });
}

void BossInfinichickB::local_onStateChange() { stages.enter(); }

void BossInfinichickB::curve() {
  attackCounter = 0;
  flyCurve();
}

void BossInfinichickB::fireVolley() {
  ++attackCounter;
  {
    ServerOnlyBlock only;
    if (only.runs()) Enemy::attack(this, position, 0);
  }
  // Between two volleys it waits in the first stage: the next volley is already the pending
  // stage, so the idle cue there asks for nothing new.
  if (attackCounter < VOLLEYS)
    stages.goAfresh(FIRING_VOLLEYS, VOLLEY_INTERVAL);
  else
    stages.go(CURVING, PAUSE_AFTER_SERIES);
}

void BossInfinichickB::local_attack(Vector3 at, int32_t) {
  for (int i = 0; i < 4; ++i) {
    const float a = netRole()->random.getF(TWO_PI);
    spawn<BulletBolt2>(enemy_services::enemyShotLayer(), [&](BulletBolt2* bolt) {
      BulletBolt::launch(bolt, at + Vector3(BOLT_OFFSET * std::cos(a), BOLT_OFFSET * std::sin(a), 0.0f), a, BOLT_SPEED);
    });
  }
  GameObject::playSoundRandomPitch(findSound("zap4"), at, -0.5f, -0.5f);
}

void BossInfinichickB::serializeState(Packet* packet) {
  // The counter reaches the series' length after the last volley, until the curve.
  serializeStaged(packet, stages, &attackCounter, VOLLEYS + 1, "BossInfinichickB::serializeState");
}
