/*
 * Builds the ball as a tree of groups in one pass, with positions measured from the parent group,
 * so moving the root moves the whole ball. Under the root sit the middle enemy and a spinning hub;
 * the hub carries rings, a ring holds its own centre and another hub, and the pattern repeats down
 * to the chicks. The variant picks the counts and the kinds but not the shape of the tree.
 * local_createWave reads zoom and variant as it builds, so both must be set before it runs.
 */
#include "game/waves/classic/WaveRecursiveBall.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveRecursiveBall, Wave, makeRegisteredObject<WaveRecursiveBall>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveRecursiveBallStartWaveRPC, &WaveRecursiveBall::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveRecursiveBallCreateWaveRPC, &WaveRecursiveBall::local_createWave, CallKind::Replicated)

namespace {
constexpr float FULL_TURN = 6.2831854820251465f;
// The root and the centre stay upright; the UFOs lean a little against the way the rings carry
// them, the birds more.
constexpr int32_t FACING_NONE = 0;
constexpr int32_t FACING_UFO = 3;
constexpr int32_t FACING_BIRD = MoverSequence::FACING_BANK;

// A ring's slot relative to its hub.
Vector3 slot(float radius, float angle) { return {radius * std::cos(angle), radius * std::sin(angle), 0.0f}; }
}  // namespace

WaveRecursiveBall::WaveRecursiveBall() {
  titleText = tid::WAVERECURSIVEBALL;
  bKillBonus = true;
}

// The count must not be zero. Slot 0 lies at angle 0, to the right of the hub, and slot 1 of 4 at
// a quarter turn, straight above it.
float WaveRecursiveBall::ringAngle(int index, int count) {
  return static_cast<float>(double(index) / double(count)) * FULL_TURN;
}

void WaveRecursiveBall::local_startWave() { WaveStarts::startWaveZoomVariant1(this); }

void WaveRecursiveBall::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const float height = gc->getPlayfieldHeight();
  // Every form after the first has the larger bundle of the later kinds.
  const bool bLater = variant != 0;
  const float z = zoom;
  // The first form puts 4 UFOs, 12 chickens and 36 chicks round the bomb, 53 enemies in all; the
  // later one puts 5 barriers, 20 UFOs and 60 chicks round the astronaut, 86 in all.
  const int rings = ringsOf(variant);
  const int innerRings = innerRingsOf(variant);

  // The root starts half a field height above the top edge and glides onto its loop.
  EnemyGroup* root = spawn<EnemyGroup>(gc->enemyLayer, [](EnemyGroup* g) { Enemy::construct(g); });
  MoverSequence* rootSequence = root->getMoverSequence();
  MoverSequence::setFacingMode(rootSequence, FACING_NONE);
  MoverSequence::setLoopMode(rootSequence, MoverSequence::LOOP_AFTER_START);
  MoverSequence::placeAt(rootSequence, Vector3(0.0f, height, 0.0f), 0.0f, nullptr);
  auto* loop = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, LOOP_RATE, true); });
  // The two points lie level, 200 units apart at zoom 1, and their handles point opposite ways,
  // down and up, which opens the line between them into a loop.
  MoverPath::addPoint(loop, LOOP_HALF_WIDTH * z, height / 4.0f, 0.0f, -LOOP_HALF_WIDTH * z);
  MoverPath::addPoint(loop, -LOOP_HALF_WIDTH * z, height / 4.0f, 0.0f, LOOP_HALF_WIDTH * z);
  MoverPath::closePath(loop);
  // Without the blend the root would jump from its start point to the loop.
  Mover::setBlendIn(loop, ENTRY_BLEND_STYLE, ENTRY_BLEND_RATE);
  MoverSequence::addMover(rootSequence, loop);

  if (!bLater) {
    auto* bomb = spawn<Bomb>(nullptr, [](Bomb* o) { Bomb::construct(o, BOMB_BLAST_RADIUS); });
    // The middle enemy joins the root itself, not the hub, so the hub's spin does not carry it
    // round.
    EnemyGroup::addMember(root, bomb);
    MoverSequence::placeAt(bomb->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, root);
  } else {
    auto* astronaut = spawn<Astronaut>(nullptr, [](Astronaut* o) { Astronaut::construct(o); });
    EnemyGroup::addMember(root, astronaut);
    MoverSequence::placeAt(astronaut->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, root);
    MoverSequence::setFacingMode(astronaut->getMoverSequence(), FACING_NONE);
  }

  EnemyGroup* outerHub = wavescript::hub(root, HUB_SPIN);
  for (int i = 0; i < rings; ++i) {
    const float a = ringAngle(i, rings);
    EnemyGroup* ring = wavescript::group(nullptr);
    MoverSequence::placeAt(ring->getMoverSequence(), slot(RING_RADIUS * z, a), 0.0f, outerHub);
    EnemyGroup::addMember(outerHub, ring);
    Enemy* centre = nullptr;
    if (!bLater) {
      auto* ufo = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
      MoverSequence::setFacingMode(ufo->getMoverSequence(), FACING_UFO);
      MoverSequence::placeAt(ufo->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, ring);
      centre = ufo;
    } else {
      auto* barrier = spawn<BarrierC>(
          nullptr, [](BarrierC* o) { BarrierC::construct(o, nullptr, 1.0f, 1.0f, BARRIER_ARC, 0.0f); });
      // Turned by the slot's own angle, so the five barriers are set at 0, 72, 144, 216 and 288
      // degrees instead of sharing one heading.
      MoverSequence::placeAt(barrier->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), a, ring);
      // An optional enemy does not count toward winning, so the wave can end with barriers still
      // standing.
      Enemy::setOptional(barrier);
      centre = barrier;
    }
    EnemyGroup::addMember(ring, centre);

    // The sign is opposite to the outer hub's: a turn takes about 6.3 s this way against about
    // 12.6 s the other way.
    EnemyGroup* innerHub = wavescript::hub(ring, INNER_HUB_SPIN);
    for (int j = 0; j < innerRings; ++j) {
      EnemyGroup* innerRing = wavescript::group(nullptr);
      MoverSequence::placeAt(innerRing->getMoverSequence(), slot(INNER_RING_RADIUS * z, ringAngle(j, innerRings)),
                             0.0f, innerHub);
      EnemyGroup::addMember(innerHub, innerRing);
      EnemyGroup* chickHub = wavescript::hub(innerRing, CHICK_HUB_SPIN);
      for (int k = 0; k < CHICKS_PER_RING; ++k) {
        auto* chick = spawn<Chick>(nullptr, [](Chick* o) { Chick::construct(o); });
        EnemyGroup::addMember(chickHub, chick);
        MoverSequence::setFacingMode(chick->getMoverSequence(), FACING_BIRD);
        // At zoom 1 a chick is 150 + 75 + 45 = 270 units from the root when its three ring arms
        // line up.
        MoverSequence::placeAt(chick->getMoverSequence(),
                               slot(CHICK_RING_RADIUS * z, ringAngle(k, CHICKS_PER_RING)), 0.0f, chickHub);
      }
      Enemy* inner = nullptr;
      if (!bLater) {
        auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
        // Striped, the first frame; the eyes keep looking ahead.
        Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, 0);
        MoverSequence::setFacingMode(chicken->getMoverSequence(), FACING_BIRD);
        inner = chicken;
      } else {
        auto* ufo = spawn<UfoBomber>(nullptr, [](UfoBomber* o) { UfoBomber::construct(o); });
        MoverSequence::setFacingMode(ufo->getMoverSequence(), FACING_UFO);
        inner = ufo;
      }
      // Placed against the inner ring, not the chicks' hub, so it stays in the middle while the
      // chicks circle it.
      MoverSequence::placeAt(inner->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, innerRing);
      EnemyGroup::addMember(innerRing, inner);
    }
  }
}
