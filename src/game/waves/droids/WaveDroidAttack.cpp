/*
 * Lays out each droid's whole flight up front, as movers queued on its own sequence: placed at an
 * entry point, a glide in, an attack, a glide back and a leave. entryOf turns the drawn side and
 * hover point into that entry point, and the same point serves as the way out. The random draws
 * come from the net role's shared generator, so changing their number or order changes every droid
 * after them.
 */
#include "game/waves/droids/WaveDroidAttack.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDroidAttack, Wave, makeRegisteredObject<WaveDroidAttack>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveDroidAttackStartWaveRPC, &WaveDroidAttack::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveDroidAttackCreateWaveRPC, &WaveDroidAttack::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t UPRIGHT = 0;
// In: fast, braking into the hover point; out: slow, speeding away.
constexpr int32_t EASE_OUT = 2;
constexpr int32_t EASE_IN = 1;
constexpr int32_t ATTACK_KIND = 0;
}  // namespace

WaveDroidAttack::WaveDroidAttack() {
  titleText = tid::WAVEDROIDATTACK1;
  subtitleText = tid::WAVEDROIDATTACK2;
  bKillBonus = true;
}

// Only the coordinate across the chosen edge is replaced; the other stays the hover point's own,
// which keeps the flight level or upright. With hw 400, x 100 and y 50, RIGHT gives (484, 50) and
// LEFT gives (-484, 50). BOTTOM is handled by the default case.
WaveDroidAttack::Point WaveDroidAttack::entryOf(int side, float x, float y, float hw, float hh) {
  switch (side) {
    case RIGHT:
      return {SIDE_OUT * hw, y};
    case TOP:
      return {x, TOP_OUT * hh};
    case LEFT:
      return {-SIDE_OUT * hw, y};
    default:
      return {x, -TOP_OUT * hh};
  }
}

void WaveDroidAttack::local_startWave() {
  Wave::local_startWave();
  GameField::davePlayerSay(tid::BUBBLEGALAXY3, "", 0.0);
  // From the logical height, whatever the window.
  Wave::showWarningStrip(this, 0.0f, RING_HEIGHT * 600.0f * zoom, 0.0f, RING_RADIUS, false);
}

void WaveDroidAttack::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  GameField::davePlayerSay(tid::BUBBLEUHOH, "", 0.0);
  NetRandom& random = netRole()->random;
  auto halfWidth = [gc] {
    const EdgeRect field = gc->getPlayfieldBounds();
    return (field.right - field.left) * 0.5f;
  };
  auto halfHeight = [gc] {
    const EdgeRect field = gc->getPlayfieldBounds();
    return (field.top - field.bottom) * 0.5f;
  };
  // With no wait before the first release, the twelfth droid goes 33 s after the first.
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
  for (int d = 0; d < DROIDS; ++d) {
    const float v = random.getF(SPEED_RANGE) + SLOWEST;
    auto* droid = spawn<DroidZapperB>(nullptr, [](DroidZapperB* o) { Droid::construct(o); });
    EnemyGroupTimedQueue::addMember(queue, droid);
    MoverSequence* sequence = droid->getMoverSequence();
    MoverSequence::setFacingMode(sequence, UPRIGHT);
    const float hw = halfWidth(), hh = halfHeight();
    const float x = -0.8f * hw + random.getF(1.6f * hw);
    // With hh 300, variant 0 hovers between -150 and 150, the other variants between 0 and 240.
    // Variant 0 draws no side, so it takes one number fewer per droid.
    const float y = variant == 0 ? -0.5f * hh + random.getF(hh) : random.getF(0.8f * hh);
    const int side = variant == 0 ? int(TOP) : int(random.getI(4));
    const Point entry = entryOf(side, x, y, hw, hh);
    MoverSequence::placeAt(sequence, Vector3(entry.x, entry.y, 0.0f), 0.0f, nullptr);
    wavescript::glideTo(sequence, v, x, y, EASE_OUT);
    wavescript::attackFor(sequence, ATTACK_KIND, FIRE_HOLD);
    wavescript::glideTo(sequence, v, entry.x, entry.y, EASE_IN);
    // Back beyond the edge the droid leaves without dying. Registered only: the removal has no
    // construction call and is not announced.
    auto* leave = new MoverIdle();
    netRole()->registerObject(leave);
    MoverSequence::addMover(sequence, leave);
  }
}
