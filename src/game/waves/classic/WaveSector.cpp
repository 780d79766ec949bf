/*
 * Hangs eight columns of four birds on curved spokes that swing with one flying anchor. For each
 * column local_createWave lays a shared path, opens a queue and fills it with birds, and gives
 * each bird the same run of movers: a start point, a wait and two slots on the spoke. They are
 * added in playing order, and the gathering slot must stay last because it is the one that
 * repeats.
 */
#include "game/waves/classic/WaveSector.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSector, Wave, makeRegisteredObject<WaveSector>)
OXA_REMOTE_CALL(WaveSectorCreateWaveRPC, &WaveSector::local_createWave, CallKind::Replicated)
// The start keeps the base's body; its own message is registered beside the create's, and the
// base's travels.
OXA_REMOTE_CALL(WaveSectorStartWaveRPC, &WaveSector::local_startWave, CallKind::Replicated)

WaveSector::WaveSector() { titleText = tid::WAVESECTOR; }

void WaveSector::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = (field.right - field.left) * 0.5f;
  const float h = (field.top - field.bottom) * 0.5f;
  constexpr float HALF_PI = 1.5707963705062866f;
  constexpr float QUARTER_PI = 0.7853981852531433f;
  constexpr float THREE_HALVES_PI = 4.71238899230957f;
  constexpr float PI = 3.1415927410125732f;

  // The fan's carrier: a closed figure-eight crossing at (0, 100), once in 8 s, tilting with
  // its heading.
  EnemyAnchor* carrier = wavescript::anchor(gc);
  MoverSequence* carrierSequence = carrier->getMoverSequence();
  MoverSequence::setFacingMode(carrierSequence, 1);
  MoverSequence::setLoopMode(carrierSequence, 1);
  auto* eight = spawn<MoverPath>(nullptr, [&](MoverPath* o) { MoverProgress::setSpeed(o, 0.125f, true); });
  MoverPath::addPoint(eight, 100.0f, 100.0f, 0.0f, -100.0f);
  MoverPath::addPoint(eight, -100.0f, 100.0f, 0.0f, -100.0f);
  MoverPath::closePath(eight);
  MoverSequence::addMover(carrierSequence, eight);

  for (int i = 0; i < COLUMNS; ++i) {
    const float t = float(i) / float(COLUMNS - 1);
    // From 225 to 315 degrees: the lower rim, never straight down.
    const float a = t * HALF_PI - QUARTER_PI + THREE_HALVES_PI;
    // Points from the rim to the circle's centre, so each spoke leaves the rim at a right angle.
    // Column 0 starts at 225 degrees and heads off at 45, with a handle of about (70.7, 70.7).
    const float back = a + PI;
    NetBezierPath* spoke = wavescript::sharedPath(gc, 0, 0.0f, 0.0f);
    NetBezierPath::addPoint(spoke, RIM_RADIUS * std::cos(a), RIM_RADIUS * std::sin(a) + RIM_HEIGHT * h,
                            100.0f * std::cos(back), 100.0f * std::sin(back));
    NetBezierPath::addPoint(spoke, -w / 3.0f + (2.0f * w / 3.0f) * t, 0.8f * h, 0.0f, 100.0f);

    // The cap equals the column's size, so it holds no bird back.
    EnemyGroupCappedQueue* column = wavescript::cappedQueue(gc->enemyLayer, ROWS);
    for (int j = 0; j < ROWS; ++j) {
      // Chickens take frames 14 and 12 in even columns, 13 and 11 in odd ones. The cast gives both
      // branches one pointer type, which the conditional needs.
      Enemy* member = (i + j) % 2 == 0
                          ? static_cast<Enemy*>(wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, 14 - j,
                                                                    Viruvor::EYES_ON_PLAYER))
                          : wavescript::chick(nullptr);
      EnemyGroupCappedQueue::addMember(column, member);
      MoverSequence* sequence = member->getMoverSequence();
      MoverSequence::setFacingMode(sequence, 1);
      // The start and the wait play once, the spread once; the gathering slot repeats.
      MoverSequence::setLoopMode(sequence, 3);
      MoverSequence::placeAt(sequence, Vector3(-w / 4.0f + (w / 2.0f) * t, RIM_HEIGHT * h, 0.0f),
                             -1.57079637050628662109375f, nullptr);
      wavescript::waitFor(sequence, 1.0);
      // Spread over the whole spoke, then gather on its outer half.
      for (float spacing : {1.0f / 3.0f, 1.0f / 6.0f}) {
        // For four birds a spacing of 1/3 gives the places 0, 1/3, 2/3 and 1 along the spoke, and
        // 1/6 gives 0, 1/6, 1/3 and 1/2.
        auto* slot = spawn<MoverNetPathSlot>(
            nullptr, [&](MoverNetPathSlot* o) { MoverNetPathSlot::setup(o, spoke, 0.0f, spacing); });
        // At 0.5 a second the blend takes 2 s, the slot's whole lifetime, so a bird reaches its
        // place just as the next slot takes over.
        Mover::setBlendIn(slot, 6, 0.5f);
        Mover::setLifetime(slot, 2.0);
        Mover::setParent(slot, carrier);
        MoverSequence::addMover(sequence, slot);
      }
    }
  }
}
