/*
 * Builds one formation as nested groups, from the root outwards, and leaves all motion to their
 * movers. Each part is tied in twice: addMember makes it belong to a group, and placeAt sets the
 * group its position is measured from. Only the root is put into the enemy layer; the rest hangs
 * below it. The result is 49 creatures (an astronaut, eight chickens and forty chicks) and nine
 * bubbles, spawned in an order that must be the same on every peer.
 */
#include "game/waves/bubbles/WaveBubbleBath.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBubbleBath, Wave, makeRegisteredObject<WaveBubbleBath>)

// The class's own lifecycle message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveBubbleBathCreateWaveRPC, &WaveBubbleBath::local_createWave, CallKind::Replicated)

namespace {
constexpr float FULL_TURN = 6.2831854820251465f;
// The root and the wheel keep upright; the astronaut leans a little into the motion, the
// birds more.
constexpr int32_t FACING_NONE = 0;
constexpr int32_t FACING_ASTRONAUT = 2;
constexpr int32_t FACING_BIRD = MoverSequence::FACING_BANK;

// Share 0 is to the right and shares grow counter-clockwise: on the wheel, cluster 2 of 8 has
// share 0.25 and sits at about (0, 170).
Vector3 onCircle(float radius, float share) {
  const float a = FULL_TURN * share;
  return Vector3(radius * std::cos(a), radius * std::sin(a), 0.0f);
}
}  // namespace

WaveBubbleBath::WaveBubbleBath() { titleText = tid::WAVEBUBBLEBATH; }

Vector3 WaveBubbleBath::clusterPlace(int i) { return onCircle(WHEEL_RADIUS, float(i) / float(CLUSTERS)); }

Vector3 WaveBubbleBath::chickPlace(int j) { return onCircle(ORBIT_RADIUS, float(j) / float(CHICKS_PER_CLUSTER)); }

void WaveBubbleBath::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float height = field.top - field.bottom;
  const Vector3 centre(0.0f, 0.0f, 0.0f);

  // The root starts half a field above the top edge and glides onto its oval.
  EnemyGroup* root = wavescript::group(gc->enemyLayer);
  MoverSequence* rootSequence = root->getMoverSequence();
  MoverSequence::setFacingMode(rootSequence, FACING_NONE);
  MoverSequence::setLoopMode(rootSequence, MoverSequence::LOOP_AFTER_START);
  // This start place must be set before the path takes over, since the blend below begins from it.
  MoverSequence::placeAt(rootSequence, Vector3(0.0f, height, 0.0f), 0.0f, nullptr);
  auto* loop = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, LOOP_RATE, true); });
  // The handles point along the travel, down at the right end and up at the left, so the lap runs
  // clockwise. With a field 800 high the oval is centred on (0, 200).
  MoverPath::addPoint(loop, LOOP_HALF_WIDTH, height / 4.0f, 0.0f, -LOOP_HALF_WIDTH);
  MoverPath::addPoint(loop, -LOOP_HALF_WIDTH, height / 4.0f, 0.0f, LOOP_HALF_WIDTH);
  MoverPath::closePath(loop);
  Mover::setBlendIn(loop, ENTRY_BLEND_STYLE, ENTRY_BLEND_RATE);
  MoverSequence::addMover(rootSequence, loop);

  auto* astronaut = spawn<Astronaut>(nullptr, [](Astronaut* o) { Astronaut::construct(o); });
  MoverSequence::setFacingMode(astronaut->getMoverSequence(), FACING_ASTRONAUT);
  // Measured from the root and not from the wheel, so the astronaut stays in the middle without
  // being carried round.
  MoverSequence::placeAt(astronaut->getMoverSequence(), centre, 0.0f, root);
  EnemyGroup::addMember(root, astronaut);

  EnemyGroup* wheel = wavescript::hub(root, WHEEL_SPIN);
  // Parent and pin are the root, while the wheel is the host and the astronaut the companion whose
  // loss also ends the bubble.
  wavescript::bubble(root, root, wheel, astronaut, CENTRE_BUBBLE_RADIUS, FIRST_POP, SHOWN, POPPED);

  for (int i = 0; i < CLUSTERS; ++i) {
    EnemyGroup* cluster = wavescript::group(nullptr);
    // Neighbouring clusters are about 130 apart, so their bubbles of radius 50 stay clear of each
    // other, but the chick circles of radius 70 overlap slightly. More clusters or a smaller wheel
    // would close the gap between the bubbles.
    MoverSequence::placeAt(cluster->getMoverSequence(), clusterPlace(i), 0.0f, wheel);
    EnemyGroup::addMember(wheel, cluster);

    Viruvor* chicken = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, CHICKEN_FRAME, Viruvor::EYES_ON_PLAYER);
    MoverSequence::setFacingMode(chicken->getMoverSequence(), FACING_BIRD);
    // The chicken is pinned to the cluster, beside the orbit and not on it, so the whirl of the
    // chicks does not move it.
    MoverSequence::placeAt(chicken->getMoverSequence(), centre, 0.0f, cluster);
    EnemyGroup::addMember(cluster, chicken);

    EnemyGroup* orbit = wavescript::hub(cluster, ORBIT_SPIN);
    wavescript::bubble(cluster, cluster, orbit, chicken, CLUSTER_BUBBLE_RADIUS, FIRST_POP, SHOWN, POPPED);

    for (int j = 0; j < CHICKS_PER_CLUSTER; ++j) {
      Chick* chick = wavescript::chick(nullptr);
      EnemyGroup::addMember(orbit, chick);
      MoverSequence::setFacingMode(chick->getMoverSequence(), FACING_BIRD);
      // Measured from the orbit, whose spin then carries the chick round its chicken.
      MoverSequence::placeAt(chick->getMoverSequence(), chickPlace(j), 0.0f, orbit);
    }
  }
}
