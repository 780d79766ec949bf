/*
 * Builds three formations, each on a pair of anchors: a wanderer that drifts and a centre that
 * rides on it. makeAnchorPairs has to run first, because the chicks' movers are parented to the
 * centres and the chickens' to the wanderers. All 48 chicks and 12 chickens are made at once, and
 * queues that let through one entry at a time decide when they appear, so at most 12 chicks and 3
 * chickens are out together. Starts are in field coordinates; only the second mover ties an enemy
 * to its formation.
 */
#include "game/waves/classic/WaveViruvorsNChicks.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/classic/WaveCircus.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveViruvorsNChicks, Wave, makeRegisteredObject<WaveViruvorsNChicks>)

// The class's own createWave message; the stubs send the base's, which runs the same body.
OXA_REMOTE_CALL(WaveViruvorsNChicksCreateWaveRPC, &WaveViruvorsNChicks::local_createWave, CallKind::Replicated)

namespace {
constexpr float UPRIGHT = 1.5707964f;
constexpr int32_t FACING_NONE = 0;
constexpr int32_t BLEND_LINEAR = 1;
constexpr int32_t BLEND_SINE = 6;
constexpr float BLEND_RATE = 0.5f;  // two seconds into place
}  // namespace

WaveViruvorsNChicks::WaveViruvorsNChicks() { titleText = tid::WAVEVIRUVORSNCHICKS; }

float WaveViruvorsNChicks::centreOf(int j) { return -0.5f + 0.5f * float(j); }

// gc is used unchecked, so a caller has to rule out null first, as local_createWave does. The two
// arrays share their index: centre[j] rides on wanderer[j].
WaveViruvorsNChicks::AnchorPairs WaveViruvorsNChicks::makeAnchorPairs(GameField* gc, float width) {
  AnchorPairs pairs{};
  for (int j = 0; j < FORMATIONS; ++j) {
    const float c = centreOf(j);
    auto* a = spawn<EnemyAnchor>(gc->enemyLayer, [&](EnemyAnchor* o) { Enemy::construct(o); });
    // The start point is used once; after it the random drift repeats.
    MoverSequence::setLoopMode(a->getMoverSequence(), MoverSequence::LOOP_AFTER_START);
    MoverSequence::placeAt(a->getMoverSequence(), Vector3(c * width / 2.0f, 0.0f, 0.0f), 0.0f, nullptr);
    auto* drift = spawn<MoverRandomCurve>(nullptr, [&](MoverRandomCurve* o) {
      // Each band is half a half width across: -0.75 to -0.25, -0.25 to 0.25 and 0.25 to 0.75, so
      // neighbouring bands meet but do not overlap.
      MoverRandomCurve::setup(o, 100.0f, false, c - 0.25f, 0.8f, c + 0.25f, -0.2f, 200.0f);
    });
    MoverSequence::addMover(a->getMoverSequence(), drift);
    pairs.wanderer[j] = a;

    auto* b = spawn<EnemyAnchor>(gc->enemyLayer, [&](EnemyAnchor* o) { Enemy::construct(o); });
    MoverSequence::setFacingMode(b->getMoverSequence(), FACING_NONE);
    // Parented to the wanderer at zero offset, the centre shares its position throughout.
    MoverSequence::placeAt(b->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, a);
    pairs.centre[j] = b;
  }
  return pairs;
}

void WaveViruvorsNChicks::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  // Everything streams in from above the upper-left corner.
  const Vector3 entry(-width / 2.0f, 1.15f * height / 2.0f, 0.0f);

  // One ring path for all formations, centred on whatever each chick's mover is parented to.
  NetBezierPath* ring = WaveCircus::makeCircularTrack(gc->lowerEnemyLayer, RING_RADIUS, 0, 0.5f, 0.0f);
  const AnchorPairs anchors = makeAnchorPairs(gc, width);
  EnemyAnchor* const* wanderer = anchors.wanderer;
  EnemyAnchor* const* centre = anchors.centre;

  for (int j = 0; j < FORMATIONS; ++j) {
    // A queue of queues: its members are whole rings, and the cap of 1 keeps the next ring back
    // until the current one is shot empty.
    auto* rings = spawn<EnemyGroupCappedQueue>(
        gc->enemyLayer, [&](EnemyGroupCappedQueue* o) { EnemyGroupCappedQueue::construct(o, 1); });
    for (int g = 0; g < RINGS; ++g) {
      // Made without a layer, since it joins the outer queue on the next step.
      auto* chicks = spawn<EnemyGroupTimedQueue>(
          nullptr, [&](EnemyGroupTimedQueue* o) { EnemyGroupTimedQueue::construct(o, 1.0, 0.25, 0.25); });
      EnemyGroupCappedQueue::addMember(rings, chicks);
      for (int k = 0; k < CHICKS_PER_RING; ++k) {
        auto* chick = spawn<Chick>(nullptr, [&](Chick* o) { Chick::construct(o); });
        EnemyGroupTimedQueue::addMember(chicks, chick);
        MoverSequence::placeAt(chick->getMoverSequence(), entry, 0.0f, nullptr);
        // The slots are 0, -0.1, -0.2 and -0.3 of a lap, so the four chicks follow each other
        // closely over less than a third of the ring and are not spread evenly round it.
        auto* slot = spawn<MoverNetPathPoint>(
            nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, ring, chickSlot(k)); });
        // The parent is what sets the formations apart: the path is the same for all three, and a
        // chick circles whichever centre its mover names.
        Mover::setParent(slot, centre[j]);
        Mover::setBlendIn(slot, BLEND_LINEAR, BLEND_RATE);
        Mover::setLifetime(slot, 6.0);
        MoverSequence::addMover(chick->getMoverSequence(), slot);
      }
    }

    // A second queue, independent of the rings: a dead chicken is replaced even while its ring is
    // whole, and the other way round.
    auto* chickens = spawn<EnemyGroupCappedQueue>(
        gc->enemyLayer, [&](EnemyGroupCappedQueue* o) { EnemyGroupCappedQueue::construct(o, 1); });
    for (int k = 0; k < CHICKENS; ++k) {
      auto* chicken = spawn<Viruvor>(nullptr, [&](Viruvor* o) { Viruvor::construct(o); });
      EnemyGroupCappedQueue::addMember(chickens, chicken);
      // The frames are 12, 16, 20 and 24, so each replacement looks different from the one before.
      Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, chickenVariant(k));
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      MoverSequence* sequence = chicken->getMoverSequence();
      MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
      MoverSequence::placeAt(sequence, entry, UPRIGHT, nullptr);
      // Offset zero from the wanderer puts the chicken in the middle of the ring, as the centre
      // lies on the same point.
      auto* seat = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, 0.0f, UPRIGHT); });
      // The chicken eases along a sine where the chicks glide linearly, but both take the same two
      // seconds.
      Mover::setBlendIn(seat, BLEND_SINE, BLEND_RATE);
      Mover::setParent(seat, wanderer[j]);
      MoverSequence::addMover(sequence, seat);
    }
  }
}
