#include "game/waves/droids/WaveDroidRows.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/classic/VendingAnchor.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDroidRows, Wave, makeRegisteredObject<WaveDroidRows>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveDroidRowsStartWaveRPC, &WaveDroidRows::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveDroidRowsCreateWaveRPC, &WaveDroidRows::local_createWave, CallKind::Replicated)

namespace {
// The droids keep upright.
constexpr int32_t DROID_FACING = 0;
}  // namespace

WaveDroidRows::WaveDroidRows() { titleText = tid::WAVEDROIDROWS; }

void WaveDroidRows::local_startWave() {
  Wave::local_startWave();
  GameField::davePlayerSay(tid::BUBBLEGALAXY5, "", 0.0);
}

void WaveDroidRows::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The bounds are asked again at every use, as the zoom may move them.
  auto width = [gc] {
    const EdgeRect field = gc->getPlayfieldBounds();
    return field.right - field.left;
  };
  auto height = [gc] {
    const EdgeRect field = gc->getPlayfieldBounds();
    return field.top - field.bottom;
  };
  EnemyAnchor* anchor = VendingAnchor::make(gc, ANCHOR_FACING, ANCHOR_LOOP);
  MoverSequence::placeAt(anchor->getMoverSequence(), Vector3(0.0f, ANCHOR_START * height(), 0.0f), 0.0f, nullptr);
  VendingAnchor::sway(anchor, SWAY_RADIUS, SWAY_BLEND, SWAY_BLEND_RATE);

  for (int r = 0; r < LANES; ++r) {
    const float sign = laneSign(r);
    const float y = laneHeight(r);
    NetBezierPath* lane = wavescript::sharedPath(gc, LANE_STYLE, LANE_SCROLL, 0.0f);
    // A droid carried past the lane's end comes back at its start, beyond the other edge.
    NetBezierPath::setLooping(lane, true);
    NetBezierPath::addPoint(lane, -LANE_REACH * width() * sign, y, LANE_HANDLE * sign, 0.0f);
    NetBezierPath::addPoint(lane, LANE_REACH * width() * sign, y, LANE_HANDLE * sign, 0.0f);
    for (int c = 0; c < DROIDS_PER_LANE; ++c) {
      Droid* droid = nullptr;
      if (isZapper(r, c))
        droid = spawn<DroidZapper>(gc->enemyLayer, [](DroidZapper* o) { Droid::construct(o); });
      else
        droid = spawn<DroidDrone>(gc->enemyLayer, [](DroidDrone* o) { Droid::construct(o); });
      MoverSequence* sequence = droid->getMoverSequence();
      MoverSequence::setFacingMode(sequence, DROID_FACING);
      auto* ride = spawn<MoverNetPathPoint>(
          nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, lane, placeOf(c)); });
      // The lane is taken in the anchor's frame, so the rows sway with it.
      Mover::setParent(ride, anchor);
      MoverSequence::addMover(sequence, ride);
    }
  }
}
