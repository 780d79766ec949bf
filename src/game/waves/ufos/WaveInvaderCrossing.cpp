#include "game/waves/ufos/WaveInvaderCrossing.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Invader.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveInvaderCrossing, Wave, makeRegisteredObject<WaveInvaderCrossing>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveInvaderCrossingStartWaveRPC, &WaveInvaderCrossing::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveInvaderCrossingCreateWaveRPC, &WaveInvaderCrossing::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t FACING_NONE = 0;

// A value drawn in [low, high), the span and the sum each kept as a float.
float drawBetween(NetRandom& random, double low, double high) {
  return static_cast<float>(random.getF(static_cast<float>(high - low)) + low);
}
}  // namespace

WaveInvaderCrossing::WaveInvaderCrossing() {
  headerText = tid::WAVEINVADERCROSSING1;
  titleText = tid::WAVEINVADERCROSSING2;
  bKillBonus = true;
}

void WaveInvaderCrossing::local_startWave() {
  if (variant > 0) subtitleText = tid::WAVEINVADERCROSSING3;
  Wave::local_startWave();
}

void WaveInvaderCrossing::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float w = (field.right - field.left) * 0.5f;
  const float h = (field.top - field.bottom) * 0.5f;
  const auto leastSwing = static_cast<float>(0.2 * h);

  EnemyGroupTimedQueue* lines = wavescript::timedQueue(gc->enemyLayer, 0.0, LINE_SPACING, LINE_SPACING);
  for (int l = 0; l < LINES; ++l) {
    EnemyGroupTimedQueue* line = wavescript::timedQueue(nullptr, 0.0, INVADER_SPACING, INVADER_SPACING);
    EnemyGroupTimedQueue::addMember(lines, line);
    // Length, column and the two heights in this order; the second height is drawn again until
    // the swing is wide enough.
    const auto n = static_cast<int32_t>(random.getI(static_cast<uint32_t>(longestLineOf(variant)))) + 1;
    const float x = drawBetween(random, -0.8 * w, 0.8 * w);
    const float y1 = drawBetween(random, -0.5 * h, 0.9 * h);
    float y2 = 0.0f;
    do {
      y2 = drawBetween(random, -0.5 * h, 0.9 * h);
    } while (std::fabs(y1 - y2) < leastSwing);

    const int32_t kind = kindOf(l);
    const float d = directionOf(variant, l);
    const auto edge = static_cast<float>(1.1 * w * d);
    for (int32_t k = 0; k < n; ++k) {
      auto* invader = spawn<Invader>(nullptr, [&](Invader* o) { Invader::construct(o, kind); });
      EnemyGroupTimedQueue::addMember(line, invader);
      MoverSequence* sequence = invader->getMoverSequence();
      MoverSequence::setFacingMode(sequence, FACING_NONE);
      // Each invader has its own copy of the line's path, so a gap shot into the line leaves the
      // followers on their way.
      auto* path = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, CROSSING_RATE, true); });
      MoverPath::setPathStyle(path, PATH_MIXED);
      MoverPath::addPoint(path, -edge, y1, HANDLE * d, 0.0f);
      MoverPath::addPoint(path, x * d, y1, HANDLE * d, 0.0f);
      MoverPath::addPoint(path, x * d, y2, HANDLE * d, 0.0f);
      MoverPath::addPoint(path, edge, y2, HANDLE * d, 0.0f);
      MoverSequence::addMover(sequence, path);
      wavescript::removal(sequence);
    }
  }
}
