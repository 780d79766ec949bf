#include "game/waves/WaveCircus.h"

#include <cmath>

#include "engine/core/RPC.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverRemove.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameController.h"
#include "game/waves/WaveScript.h"
#include "text/TextId.h"

using wavescript::announce;
using wavescript::registered;

OXA_IMPLEMENT_HIDDEN_CLASS(WaveCircus, Wave, makeRegisteredObject<WaveCircus>)

// The class's own createWave message; the stubs send the base's, which runs the same body.
class WaveCircusCreateWaveRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveCircusCreateWaveRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* w = dynamic_cast<WaveCircus*>(target)) w->local_createWave();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(WaveCircusCreateWaveRPC, RPC, makeRegisteredMessage<WaveCircusCreateWaveRPC>)

WaveCircus::WaveCircus() {
  titleText = tid::WAVECIRCUS;
  bKillAllBonus = true;
}

NetBezierPath* WaveCircus::makeCircularTrack(OxaBase* layer, float r, int32_t style, float scrollSpeed,
                                             float headingOffset) {
  auto* track = registered<NetBezierPath>();
  NetBezierPath::setup(track, style, scrollSpeed, headingOffset);
  announce(track);
  // Each handle is the counter-clockwise tangent, half the radius long.
  NetBezierPath::addPoint(track, r, 0.0f, 0.0f, r / 2.0f);
  NetBezierPath::addPoint(track, 0.0f, r, -r / 2.0f, 0.0f);
  NetBezierPath::addPoint(track, -r, 0.0f, 0.0f, -r / 2.0f);
  NetBezierPath::addPoint(track, 0.0f, -r, r / 2.0f, 0.0f);
  NetBezierPath::close(track);
  OxaBase::netAddChild(layer, track);
  return track;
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
  for (int j = 0; j < 2; ++j)
    tracks[j] = makeCircularTrack(gc->lowerEnemyLayer, TRACK_RADIUS, 0, sign[j] * 0.4f, j == 0 ? 0.0f : pi);

  EnemyAnchor* pivots[2][3];
  for (int j = 0; j < 2; ++j) {
    for (int k = 0; k < 3; ++k) {
      auto* pivot = registered<EnemyAnchor>();
      Enemy::construct(pivot);
      announce(pivot);
      OxaBase::netAddChild(gc->enemyLayer, pivot);
      const float x = sign[j] * float(k - 1) * width / 4.0f;
      const float y = height / 8.0f + 100.0f * std::cos(float(k + j) * pi);
      MoverSequence::placeAt(pivot->getMoverSequence(), Vector3(x, y, 0.0f), 0.0f, nullptr);
      pivots[j][k] = pivot;
    }
  }

  auto* scheduler = registered<EnemyGroupCappedQueue>();
  EnemyGroupCappedQueue::construct(scheduler, 2);
  announce(scheduler);
  OxaBase::netAddChild(gc->enemyLayer, scheduler);

  for (int train = 0; train < TRAINS; ++train) {
    const int j = train % 2;
    const float s = sign[j];
    auto* queue = registered<EnemyGroupTimedQueue>();
    EnemyGroupTimedQueue::construct(queue, 0.0, 0.25, 0.25);
    announce(queue);
    EnemyGroupCappedQueue::addMember(scheduler, queue);
    const int birds = int(static_cast<NetRole*>(THEROLE)->random.getI(13)) + 8;
    for (int m = 0; m < birds; ++m) {
      Enemy* bird = nullptr;
      if (m == 0) {
        auto* leader = registered<Viruvor>();
        Viruvor::construct(leader);
        announce(leader);
        Viruvor::setSkinStyle(leader, 0, 0);
        Viruvor::setMode(leader, 2);
        bird = leader;
      } else {
        auto* follower = registered<Chick>();
        Chick::construct(follower);
        announce(follower);
        bird = follower;
      }
      EnemyGroupTimedQueue::addMember(queue, bird);
      MoverSequence* sequence = bird->getMoverSequence();
      // A tenth of a lap apart: what the track scrolls in the 0.25 s between releases, so
      // every bird joins the circle at the same point.
      MoverSequence::placeAt(sequence, Vector3(-s * 1.1f * width / 2.0f, -s * 100.0f, 0.0f), 0.0f, nullptr);
      for (int k = 0; k < 3; ++k) {
        auto* orbit = registered<MoverNetPathPoint>();
        MoverNetPathPoint::setParams(orbit, tracks[j], -s * 0.1f * float(m));
        announce(orbit);
        Mover::setParent(orbit, pivots[j][k]);
        Mover::setBlendIn(orbit, 1, 0.3f);
        Mover::setLifetime(orbit, 4.0);
        MoverSequence::addMover(sequence, orbit);
      }
      auto* exit = registered<MoverFixed>();
      MoverFixed::setPosition(exit, s * 1.1f * width / 2.0f, -s * 100.0f, 0.0f);
      announce(exit);
      Mover::setBlendIn(exit, 1, 0.3f);
      Mover::setLifetime(exit, 4.0);
      MoverSequence::addMover(sequence, exit);
      MoverSequence::addMover(sequence, registered<MoverRemove>());
    }
  }
}
