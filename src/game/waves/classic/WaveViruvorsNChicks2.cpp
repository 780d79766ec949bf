#include "game/waves/classic/WaveViruvorsNChicks2.h"

#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/classic/WaveCircus.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "game/waves/classic/WaveViruvorsNChicks.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveViruvorsNChicks2, Wave, makeRegisteredObject<WaveViruvorsNChicks2>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveViruvorsNChicks2StartWaveRPC, &WaveViruvorsNChicks2::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveViruvorsNChicks2CreateWaveRPC, &WaveViruvorsNChicks2::local_createWave, CallKind::Replicated)

namespace {
constexpr float UPRIGHT = 1.5707964f;
constexpr int32_t BLEND_LINEAR = 1;
constexpr int32_t BLEND_SINE = 6;
constexpr float BLEND_RATE = 0.5f;  // two seconds into place
// A released group lets its first member go after a second, then one every quarter second.
constexpr double FIRST_RELEASE = 1.0;
constexpr double RELEASE_BEAT = 0.25;

EnemyGroupTimedQueue* groupIn(EnemyGroupCappedQueue* queue) {
  EnemyGroupTimedQueue* group = wavescript::timedQueue(nullptr, FIRST_RELEASE, RELEASE_BEAT, RELEASE_BEAT);
  EnemyGroupCappedQueue::addMember(queue, group);
  return group;
}
}  // namespace

WaveViruvorsNChicks2::WaveViruvorsNChicks2() { titleText = tid::WAVEVIRUVORSNCHICKS; }

void WaveViruvorsNChicks2::local_startWave() { WaveStarts::startWaveZoomed(this); }

// Chicks, then per formation its chickens and its saucers: the chickens' draws from the
// replicated generator (and the chicks') follow this order on every peer.
void WaveViruvorsNChicks2::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  const float aboveTop = float(1.15 * height / 2.0);
  const float chickensAbove = float(1.15 * 1.1 * height / 2.0);

  // The chickens' ring, and the chicks' wider one running backwards, its heading turned round
  // to point the way they travel.
  NetBezierPath* chickenRing = WaveCircus::makeCircularTrack(gc->lowerEnemyLayer, CHICKEN_RING_RADIUS, 0, RING_RATE, 0.0f);
  NetBezierPath* chickRing =
      WaveCircus::makeCircularTrack(gc->lowerEnemyLayer, CHICK_RING_RADIUS, 0, -RING_RATE, std::numbers::pi_v<float>);
  const WaveViruvorsNChicks::AnchorPairs anchors = WaveViruvorsNChicks::makeAnchorPairs(gc, width);

  // One group of chicks out at a time; each chick stays on every formation's ring in turn,
  // round and round once its start is behind it.
  EnemyGroupCappedQueue* swarm = wavescript::cappedQueue(gc->enemyLayer, 1);
  for (int g = 0; g < CHICK_GROUPS; ++g) {
    EnemyGroupTimedQueue* group = groupIn(swarm);
    for (int i = 0; i < CHICKS_PER_GROUP; ++i) {
      Chick* chick = wavescript::chick(nullptr);
      EnemyGroupTimedQueue::addMember(group, chick);
      MoverSequence* sequence = chick->getMoverSequence();
      MoverSequence::placeAt(sequence, Vector3(0.0f, aboveTop, 0.0f), 0.0f, nullptr);
      MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
      for (int m = 0; m < FORMATIONS; ++m) {
        auto* stay = spawn<MoverNetPathPoint>(
            nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, chickRing, chickSlot(i)); });
        Mover::setParent(stay, anchors.centre[m]);
        Mover::setBlendIn(stay, BLEND_LINEAR, CHICK_BLEND_RATE);
        Mover::setLifetime(stay, CHICK_STAY);
        MoverSequence::addMover(sequence, stay);
      }
    }
  }

  for (int j = 0; j < FORMATIONS; ++j) {
    const float entryX = entryOf(j) * width / 2.0f;
    EnemyGroupCappedQueue* chickens = wavescript::cappedQueue(gc->enemyLayer, 1);
    for (int q = 0; q < CHICKEN_GROUPS; ++q) {
      EnemyGroupTimedQueue* group = groupIn(chickens);
      for (int k = 0; k < CHICKENS_PER_GROUP; ++k) {
        Viruvor* chicken =
            wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, chickenFrame(j, q, k), Viruvor::EYES_ON_PLAYER);
        EnemyGroupTimedQueue::addMember(group, chicken);
        MoverSequence* sequence = chicken->getMoverSequence();
        MoverSequence::placeAt(sequence, Vector3(entryX, chickensAbove, 0.0f), 0.0f, nullptr);
        auto* seat = spawn<MoverNetPathPoint>(
            nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, chickenRing, chickenSlot(k)); });
        Mover::setParent(seat, anchors.centre[j]);
        Mover::setBlendIn(seat, BLEND_LINEAR, BLEND_RATE);
        Mover::setLifetime(seat, 6.0);
        MoverSequence::addMover(sequence, seat);
      }
    }

    // The saucer rides the wandering anchor, at the centre of its formation's chicken ring.
    EnemyGroupCappedQueue* saucers = wavescript::cappedQueue(gc->enemyLayer, 1);
    for (int u = 0; u < SAUCERS; ++u) {
      auto* ufo = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
      EnemyGroupCappedQueue::addMember(saucers, ufo);
      MoverSequence* sequence = ufo->getMoverSequence();
      MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
      MoverSequence::placeAt(sequence, Vector3(entryX, aboveTop, 0.0f), UPRIGHT, nullptr);
      auto* seat = spawn<MoverFixed>(nullptr, [](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, 0.0f, UPRIGHT); });
      Mover::setBlendIn(seat, BLEND_SINE, BLEND_RATE);
      Mover::setParent(seat, anchors.wanderer[j]);
      MoverSequence::addMover(sequence, seat);
    }
  }
}
