/*
 * Fires a pair of bolts and, on death, releases a pilot that roams on its own mover sequence. The
 * bolts are made on every peer from the shared call, whereas the pilot is spawned by the server
 * alone, after the base has dealt with the death and the wreck.
 */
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

}  // namespace

BVM_UFO_CALLS(UfoZapper)

UfoZapper::UfoZapper() : Ufo({{"ufoPilot:2", "ufoPilot:3"}, POINTS, 0x08, true}) {}

// The pair straddles the direction opposite the view's angle, PI / 16 to each side. For a view
// angle of PI / 2 the headings are 258.75 and 281.25 degrees, either side of straight down.
float UfoZapper::boltHeading(float viewAngle, int i) {
  return viewAngle + PI - PI / 16.0f + static_cast<float>(i) * PI / 8.0f;
}

void UfoZapper::local_die(GameObject* killer) {
  Ufo::local_die(killer);
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // The pilot must exist before its sequence can be fetched, and the sequence is placed before the
  // roaming mover joins it.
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
