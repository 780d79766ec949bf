#include "game/waves/classic/WaveClassicComb.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicComb, Wave, makeRegisteredObject<WaveClassicComb>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassicCombCreateWaveRPC, &WaveClassicComb::local_createWave, CallKind::Replicated)

namespace {
// The UFOs bank a quarter of the heading's cosine, the chicks half.
constexpr int32_t UFO_FACING = 2;
constexpr int32_t CHICK_FACING = 1;
// The strokes run between these heights; the arch's ends stand higher.
constexpr float STROKE_TOP = 2150.0f / 11.0f;
constexpr float STROKE_FOOT = -50.0f;
constexpr float TURN = 30.0f;
constexpr float ARCH_Y = 250.0f;
constexpr float ARCH_HANDLE = 100.0f;
}  // namespace

WaveClassicComb::WaveClassicComb() { titleText = tid::WAVECLASSICCOMB; }

std::vector<WaveClassicComb::Point> WaveClassicComb::combPoints() {
  std::vector<Point> points;
  // The arch: up out of the right end, down into the left one.
  points.push_back({Vector3(300.0f, ARCH_Y, 0.0f), Vector3(0.0f, ARCH_HANDLE, 0.0f)});
  points.push_back({Vector3(-300.0f, ARCH_Y, 0.0f), Vector3(0.0f, -ARCH_HANDLE, 0.0f)});
  const float w = 600.0f / 11.0f;
  for (int i = 0; i < STROKE_PAIRS; ++i) {
    const float x = (float(2 * i) / 11.0f) * 600.0f - 300.0f;
    // The first down-stroke comes straight from the arch; the last up-stroke closes the path.
    if (i > 0) points.push_back({Vector3(x, STROKE_TOP, 0.0f), Vector3(0.0f, -TURN, 0.0f)});
    points.push_back({Vector3(x, STROKE_FOOT, 0.0f), Vector3(TURN, -TURN, 0.0f)});
    points.push_back({Vector3(x + w, STROKE_FOOT, 0.0f), Vector3(TURN, TURN, 0.0f)});
    if (i < STROKE_PAIRS - 1) points.push_back({Vector3(x + w, STROKE_TOP, 0.0f), Vector3(0.0f, TURN, 0.0f)});
  }
  return points;
}

void WaveClassicComb::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  auto* comb = spawn<NetBezierPath>(
      nullptr, [](NetBezierPath* o) { NetBezierPath::setup(o, PATH_STYLE, SCROLL_SPEED, 0.0f); });
  for (const Point& p : combPoints()) NetBezierPath::addPoint(comb, p.at.x, p.at.y, p.handle.x, p.handle.y);
  NetBezierPath::close(comb);
  OxaBase::netAddChild(gc->lowerEnemyLayer, comb);

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
  for (int n = 0; n < ENEMIES; ++n) {
    Enemy* enemy = nullptr;
    if (isUfo(n))
      enemy = spawn<UfoZapper>(nullptr, [](UfoZapper* o) { UfoZapper::construct(o); });
    else
      enemy = wavescript::chick(nullptr);
    MoverSequence* sequence = enemy->getMoverSequence();
    MoverSequence::setFacingMode(sequence, isUfo(n) ? UFO_FACING : CHICK_FACING);
    EnemyGroupTimedQueue::addMember(queue, enemy);
    const EdgeRect field = gc->getPlayfieldBounds();
    MoverSequence::placeAt(sequence, Vector3(0.0f, START_HEIGHT * (field.top - field.bottom) / 2.0f, 0.0f), 0.0f,
                           nullptr);
    auto* place = spawn<MoverNetPathPoint>(
        nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, comb, placeOf(n)); });
    Mover::setBlendIn(place, BLEND_STYLE, BLEND_RATE);
    MoverSequence::addMover(sequence, place);
  }
}
