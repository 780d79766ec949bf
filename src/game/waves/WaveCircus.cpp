/*
 * Builds the whole wave in one pass: trains of birds that cross the field, circling three pivots
 * on the way. Two tracks scroll in opposite directions and are shared by all trains; the pivots
 * give the circles their places. Each train is a timed queue of one leader and its followers, and
 * the queues are members of one capped queue. The body runs on every peer, so objects and random
 * draws must come in the same order everywhere.
 */
#include "game/waves/WaveCircus.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameController.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveCircus, Wave, makeRegisteredObject<WaveCircus>)

// The class's own createWave message; the stubs send the base's, which runs the same body.
OXA_REMOTE_CALL(WaveCircusCreateWaveRPC, &WaveCircus::local_createWave, CallKind::Replicated)

WaveCircus::WaveCircus() {
  titleText = tid::WAVECIRCUS;
  bKillBonus = true;
}

NetBezierPath* WaveCircus::makeCircularTrack(OxaBase* layer, float r, int32_t style, float scrollSpeed,
                                             float headingOffset) {
  auto* track = spawn<NetBezierPath>(
      nullptr, [&](NetBezierPath* o) { NetBezierPath::setup(o, style, scrollSpeed, headingOffset); });
  // Each handle is the counter-clockwise tangent, half the radius long.
  NetBezierPath::addPoint(track, r, 0.0f, 0.0f, r / 2.0f);
  // For a radius of 100 this is the point 0, 100 with the handle -50, 0, a quarter turn on from
  // the first.
  NetBezierPath::addPoint(track, 0.0f, r, -r / 2.0f, 0.0f);
  NetBezierPath::addPoint(track, -r, 0.0f, 0.0f, -r / 2.0f);
  NetBezierPath::addPoint(track, 0.0f, -r, r / 2.0f, 0.0f);
  NetBezierPath::close(track);
  OxaBase::netAddChild(layer, track);
  return track;
}

MoverNetPathPoint* WaveCircus::orbitStep(NetBezierPath* track, float t, OxaBase* centre) {
  auto* orbit = spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, track, t); });
  // The track is centred on 0, 0 and the parent supplies the place, which lets one track serve
  // three pivots. The value t is the bird's offset along the lap.
  Mover::setParent(orbit, centre);
  return orbit;
}

void WaveCircus::local_createWave() {
  GameController* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;
  const float sign[2] = {1.0f, -1.0f};
  const float pi = 3.14159265f;

  NetBezierPath* tracks[2];
  // The second track runs backwards, at -0.4 laps a second, and its heading is offset by half a
  // turn.
  for (int j = 0; j < 2; ++j)
    tracks[j] = makeCircularTrack(gc->lowerEnemyLayer, TRACK_RADIUS, 0, sign[j] * 0.4f, j == 0 ? 0.0f : pi);

  EnemyAnchor* pivots[2][3];
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 3; ++k) {
      auto* pivot = spawn<EnemyAnchor>(gc->enemyLayer, [&](EnemyAnchor* o) { Enemy::construct(o); });
      // For a width of 800 the pivots lie at -200, 0 and 200 for j = 0, and at 200, 0 and -200 for
      // j = 1, so that each direction meets them in its order of travel.
      const float x = sign[j] * float(k - 1) * width / 4.0f;
      // The cosine is 1 or -1, which makes a zigzag: for a height of 600, j = 0 gives 175, -25,
      // 175 and j = 1 gives -25, 175, -25.
      const float y = height / 8.0f + 100.0f * std::cos(float(k + j) * pi);
      MoverSequence::placeAt(pivot->getMoverSequence(), Vector3(x, y, 0.0f), 0.0f, nullptr);
      pivots[j][k] = pivot;
    }
  }

  auto* scheduler = spawn<EnemyGroupCappedQueue>(
      gc->enemyLayer, [&](EnemyGroupCappedQueue* o) { EnemyGroupCappedQueue::construct(o, 2); });

  for (int train = 0; train < TRAINS; ++train) {
    // Even trains cross from left to right, odd ones from right to left.
    const int j = train % 2;
    const float s = sign[j];
    auto* queue = spawn<EnemyGroupTimedQueue>(
        nullptr, [&](EnemyGroupTimedQueue* o) { EnemyGroupTimedQueue::construct(o, 0.0, 0.25, 0.25); });
    EnemyGroupCappedQueue::addMember(scheduler, queue);
    // Drawn from the role's own generator: an extra draw on one peer alone would give its trains
    // other lengths.
    const int birds = int(netRole()->random.getI(13)) + 8;
    for (int m = 0; m < birds; ++m) {
      Enemy* bird = nullptr;
      if (m == 0) {
        auto* leader = spawn<Viruvor>(nullptr, [&](Viruvor* o) { Viruvor::construct(o); });
        Viruvor::setSkinStyle(leader, 0, 0);
        Viruvor::setMode(leader, 2);
        bird = leader;
      } else {
        auto* follower = spawn<Chick>(nullptr, [&](Chick* o) { Chick::construct(o); });
        bird = follower;
      }
      EnemyGroupTimedQueue::addMember(queue, bird);
      MoverSequence* sequence = bird->getMoverSequence();
      // A tenth of a lap apart: what the track scrolls in the 0.25 s between releases, so
      // every bird joins the circle at the same point.
      MoverSequence::placeAt(sequence, Vector3(-s * 1.1f * width / 2.0f, -s * 100.0f, 0.0f), 0.0f, nullptr);
      for (int k = 0; k < 3; ++k) {
        // For s = 1 bird 3 gets -0.3, and the track scrolls 0.3 of a lap in the 0.75 s it leaves
        // after the leader. The offset is the same at all three pivots, so the bird keeps its
        // place in the lap when it changes circle.
        MoverNetPathPoint* orbit = orbitStep(tracks[j], -s * 0.1f * float(m), pivots[j][k]);
        Mover::setBlendIn(orbit, 1, 0.3f);
        Mover::setLifetime(orbit, 4.0);
        MoverSequence::addMover(sequence, orbit);
      }
      // Mirrors the start at the same height: with a width of 800 and s = 1 the bird goes from x =
      // -440 to x = 440.
      auto* exit = spawn<MoverFixed>(
          nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, s * 1.1f * width / 2.0f, -s * 100.0f, 0.0f); });
      Mover::setBlendIn(exit, 1, 0.3f);
      Mover::setLifetime(exit, 4.0);
      MoverSequence::addMover(sequence, exit);
      // Has to come last, behind three orbits and the exit of 4 s each.
      wavescript::removal(sequence);
    }
  }
}
