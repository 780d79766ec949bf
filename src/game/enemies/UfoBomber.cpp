/*
 * Adds a dome, an aimed egg and an escaping pilot to the shared saucer. The dome is a separate
 * renderable that takes its pose after Ufo::tick has settled it and is drawn last, over pilot and
 * saucer. The server alone picks the target and spawns the egg and the pilot, while the drop sound
 * is asked for on every peer.
 */
#include "game/enemies/UfoBomber.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/enemies/Egg.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(UfoBomber, Ufo, makeRegisteredObject<UfoBomber>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t PILOT_VARIANTS = 48;

}  // namespace

BVM_UFO_CALLS(UfoBomber)

UfoBomber::UfoBomber() : Ufo({{"ufoPilot:4", "ufoPilot:5"}, POINTS, 0x08, true}) {
  overlay.setSkin(findSkin("ufoPilot:6"));
  overlay.bSkipVisibility = true;
}

// Only the start moves sideways; the heading is left alone, so eggs fly parallel to the aim line.
// With a heading of -PI / 2, across is 0 and an offset of 30 starts the egg 30 units to the right.
Vector3 UfoBomber::eggStart(Vector3 at, float heading, float offset) {
  const float across = heading + PI / 2.0f;
  return Vector3(at.x + offset * std::cos(across), at.y + offset * std::sin(across), at.z);
}

void UfoBomber::tick(double t, double dt) {
  Ufo::tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  overlay.position = position;
  overlay.rotation = rotation;
  overlay.updateXform();
}

void UfoBomber::render() {
  Ufo::render();
  overlay.render();
}

void UfoBomber::local_die(GameObject* killer) {
  Ufo::local_die(killer);
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // The pilot is constructed inside spawn, before its style, mode and sequence are touched. It
  // starts 10 units up in the saucer's own frame, so a tilted saucer releases it from the same
  // spot.
  auto* pilot = spawn<Viruvor>(nullptr, [](Viruvor* v) { Viruvor::construct(v); });
  enemy_services::holdObject(pilot);
  Viruvor::setSkinStyle(pilot, Viruvor::SKIN_STRIPES, static_cast<int32_t>(gameRandom() % PILOT_VARIANTS));
  Viruvor::setMode(pilot, Viruvor::EYES_ON_PLAYER);
  MoverSequence* sequence = pilot->getMoverSequence();
  MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
  MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
  MoverSequence::placeAt(sequence, worldPoint(Vector3(0.0f, 10.0f, 0.0f)), 0.0f, nullptr);
  auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
    MoverRandomCurve::setup(m, 100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 100.0f);
  });
  MoverSequence::addMover(sequence, roam);
}

void UfoBomber::local_attack(Vector3 at, int32_t) {
  {
    // The player and the offset come from the server's own generator: the egg is the server's
    // and reaches the clients as its spawn and launch.
    ServerOnlyBlock only;
    if (only.runs()) {
      // Without a ship to aim at no egg is made, yet the sound below still plays.
      if (auto* ship = dynamic_cast<Renderable*>(enemy_services::randomPlayerShipLocal())) {
        const float heading = std::atan2(ship->position.y - at.y, ship->position.x - at.x);
        // The fraction times 60 less 30 gives an offset from -30 to 30.
        const float offset = gameRandomFraction() * EGG_SPREAD - EGG_SPREAD / 2.0f;
        spawn<Egg>(enemy_services::enemyShotLayer(), [&](Egg* egg) {
          Egg::launch(egg, eggStart(at, heading, offset), heading, EGG_SPEED, false, false);
        });
      }
    }
  }
  GameObject::playSoundRandomPitch(findSound("eggDrop"), at, -0.25f, 0.25f);
}
