/*
 * Flies a thrown bird in a straight line and decides its end on the server, while clients spin it
 * and shed feathers. local_launch sets place, heading and speed; after that tick does the work,
 * moving first so that the hit test sees the new position. Spin and feathers come from each peer's
 * own random draws and do not affect the flight.
 */
#include "game/projectiles/ThrownBird.h"

#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/core/GameResources.h"
#include "game/effects/FeatherParticle.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/session/GameField.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

// The look is held by reference, so it must outlive the bird.
ThrownBird::ThrownBird(const BirdLook& birdLook) : look(birdLook) {
  setSkin(findSkin(look.sprite));
  const float sense = (gameRandom() & 1u) ? 1.0f : -1.0f;
  // At least one full turn a second, either way: a fraction of 0.5 gives 3 PI, a turn and a half.
  spinRate = sense * (2.0f * PI + 2.0f * PI * gameRandomFraction());
}

void ThrownBird::local_launch(Vector3 at, float newHeading, float newSpeed) {
  setShooter(nullptr);
  position = at;
  updateXform();
  setAngle(newHeading);
  speed = newSpeed;
  ClientOnlyBlock only;
  if (only.runs()) playSoundRandomPitch(pickFromGroup(look.squawk), position, 0.0f, 0.2f);
}

int ThrownBird::shedFeathers() {
  // The odds are a divisor and must not be 0; odds of 1 pass every check.
  if (gameRandom() % look.featherOdds != 0) return 0;
  GameField* gc = GameField::current();
  const int n = static_cast<int>(gameRandom() % 3) + 1;
  for (int i = 0; i < n; ++i) {
    const float distance = 25.0f * (1.0f + gameRandomFraction());
    const float direction = gameRandomFraction() * 2.0f * PI;
    if (gc && gc->enemyShotLayer)
      BasicLink::append(new FeatherParticle(position.x, position.y, position.z, direction, distance, look.featherStyle),
                        gc->enemyShotLayer);
  }
  return n;
}

void ThrownBird::tick(double, double dt) {
  const auto step = static_cast<float>(dt);
  position = position + heading * (speed * step);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstPlayerSphere(this, position, look.hitRadius);
      // Tested after the hit check, so a bird that is already deleted is not removed again. The
      // return skips the client half for a bird that has just gone.
      if (!bDeleted && removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  rotation.z += spinRate * step;
  updateXform();
  if (gameState && gameState->settings.detail < 1) return;
  trailTimer += dt;
  if (trailTimer < trailInterval) return;
  // Reset to 0 rather than reduced by the interval, so a long frame makes one check: 0.2 seconds
  // at an interval of 0.05 does not make four.
  trailTimer = 0.0;
  shedFeathers();
}

void ThrownBird::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  float s = speed;
  packet->doHalfFloat(s);
  if (!packet->bWriting) speed = s;
}
