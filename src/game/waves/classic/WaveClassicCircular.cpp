#include "game/waves/classic/WaveClassicCircular.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicCircular, Wave, makeRegisteredObject<WaveClassicCircular>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveClassicCircularStartWaveRPC, &WaveClassicCircular::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveClassicCircularCreateWaveRPC, &WaveClassicCircular::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float UPRIGHT = 1.5707964f;
// The anchor banks gently into its sway and plays its one path for ever.
constexpr int32_t ANCHOR_FACING = 4;
constexpr int32_t LOOP_FOREVER = 1;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 handle(float length, float angle) { return {length * std::cos(angle), length * std::sin(angle), 0.0f}; }
}  // namespace

WaveClassicCircular::WaveClassicCircular() { titleText = tid::WAVECLASSICCIRCULAR; }

Vector3 WaveClassicCircular::slotOf(int i, int j) {
  return {250.0f - 500.0f * float(i) / float(COLUMNS - 1), 300.0f * float(j) / float(ROWS - 1) - 80.0f, 0.0f};
}

// The rows above the third (t beyond 1) start further right, swing wider and dip lower.
WaveClassicCircular::Entry WaveClassicCircular::entryOf(int j, float hw, float hh) {
  const float t = float(j) / 3.0f;
  return {Vector3(lerp(-0.9f * hw, 0.9f * hw, t), 1.15f * hh, 0.0f), Vector3(lerp(0.8f * hw, 0.9f * hw, t), 0.0f, 0.0f),
          Vector3(0.0f, lerp(-0.9f * hh, -hh, t), 0.0f), Vector3(lerp(-0.8f * hw, -0.9f * hw, t), 0.0f, 0.0f)};
}

// By the wave's own zoom, not the controller's.
Vector3 WaveClassicCircular::safeZoneCentre() const {
  return {0.0f, -(float(GameField::LOGICAL_HEIGHT) * zoom) / 4.0f, 0.0f};
}

void WaveClassicCircular::local_startWave() {
  Wave::local_startWave();
  const Vector3 centre = safeZoneCentre();
  Wave::showWarningStrip(this, centre.x, centre.y, centre.z, SAFE_ZONE_RADIUS, true);
}

void WaveClassicCircular::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  EnemyAnchor* anchor = wavescript::anchor(gc);
  MoverSequence* anchorSequence = anchor->getMoverSequence();
  MoverSequence::setFacingMode(anchorSequence, ANCHOR_FACING);
  MoverSequence::setLoopMode(anchorSequence, LOOP_FOREVER);
  // A flat loop 200 units wide, bulging 15 units below the line going left and above it coming
  // back.
  auto* sway = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, SWAY_RATE, true); });
  MoverPath::addPoint(sway, 100.0f, 0.0f, 0.0f, -20.0f);
  MoverPath::addPoint(sway, -100.0f, 0.0f, 0.0f, 20.0f);
  MoverPath::closePath(sway);
  MoverSequence::addMover(anchorSequence, sway);

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
  // Down the right side, leftward under the bottom, up the left side.
  const Vector3 d2 = handle(100.0f, -PI / 2.0f);
  const Vector3 d3 = handle(300.0f, PI);
  const Vector3 d4 = handle(200.0f, PI / 2.0f);

  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j < ROWS; ++j) {
      const Vector3 slot = slotOf(i, j);
      const EdgeRect field = gc->getPlayfieldBounds();
      const Entry e = entryOf(j, (field.right - field.left) * 0.5f, (field.top - field.bottom) * 0.5f);
      Enemy* enemy = nullptr;
      if (isChicken(i, j))
        enemy = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, bodyFrameOf(i, j), Viruvor::EYES_ON_PLAYER);
      else
        enemy = wavescript::chick(nullptr);
      EnemyGroupTimedQueue::addMember(queue, enemy);
      MoverSequence* sequence = enemy->getMoverSequence();

      auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
      const Vector3 d1 = handle(100.0f, std::atan2(e.p2.y - e.p1.y, e.p2.x - e.p1.x));
      MoverPath::addPoint(entry, e.p1.x, e.p1.y, d1.x, d1.y);
      MoverPath::addPoint(entry, e.p2.x, e.p2.y, d2.x, d2.y);
      MoverPath::addPoint(entry, e.p3.x, e.p3.y, d3.x, d3.y);
      MoverPath::addPoint(entry, e.p4.x, e.p4.y, d4.x, d4.y);
      MoverPath::addPoint(entry, slot.x, slot.y, 0.0f, 50.0f);
      Mover::setLifetime(entry, ENTRY_SECONDS);
      MoverSequence::addMover(sequence, entry);

      // The slot moves with the anchor; the enemy glides in from where its entry was cut.
      auto* holder =
          spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, slot.x, slot.y, UPRIGHT); });
      Mover::setBlendIn(holder, SLOT_BLEND_STYLE, SLOT_BLEND_RATE);
      Mover::setParent(holder, anchor);
      MoverSequence::addMover(sequence, holder);
    }
  }
}
