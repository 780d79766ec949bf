#include "game/enemies/ViruvorRicochet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "game/core/GameMath.h"
#include "game/session/EnemyServices.h"
#include "game/projectiles/BulletBolt.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ViruvorRicochet, Viruvor, makeRegisteredObject<ViruvorRicochet>)
// The ricochet chicken's own copy of the enemy's attack; in play the enemy's travels, reaching
// the same body through the virtual operation.
OXA_REMOTE_CALL(ViruvorRicochetAttackRPC, &ViruvorRicochet::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float MAX_TURN = PI / 8.0f;
constexpr float BOLT_SPEED = 128.0f;
}  // namespace

ViruvorRicochet::ViruvorRicochet() {
  animSpeed = 2.0f;
  hitSounds = "ricochets";
  attackIntervalMin = 5.0;
  attackIntervalMax = 50.0;
  hitPointsBase = 150;
  hitPointsPerPlanet = 150;
  pointsBase = 1500;
  pointsPerPlanet = 150;
}

float ViruvorRicochet::boltHeading(float viewAngle, Vector3 d) {
  const float down = viewAngle + PI;
  const float turn = std::clamp(angleDifference(down, std::atan2(d.y, d.x)), -MAX_TURN, MAX_TURN);
  return down + turn;
}

void ViruvorRicochet::local_attack(Vector3 at, int32_t) {
  {
    // The aim draws from this peer's own generator, so the server alone makes the bolt and
    // sends it to the clients.
    ServerOnlyBlock only;
    if (only.runs()) {
      if (auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShipLocal())) {
        const Vector3 d = ship->position - at;
        spawn<BulletBolt4>(enemy_services::enemyShotLayer(), [&](BulletBolt4* bolt) {
          BulletBolt::launch(bolt, at + d.normalize() * 10.0f, boltHeading(enemy_services::viewAngle(), d), BOLT_SPEED);
        });
      }
    }
  }
  GameObject::playSoundRandomPitch(findSound("zap3"), at, 0.0f, 0.0f);
}
