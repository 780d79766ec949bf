#include "game/waves/classic/WaveClassicSwoop.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicSwoop, Wave, makeRegisteredObject<WaveClassicSwoop>)

// The class's own createWave message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassicSwoopCreateWaveRPC, &WaveClassicSwoop::local_createWave, CallKind::Replicated)

namespace {
constexpr float UPRIGHT = 1.5707964f;
// The anchor banks only a little into its sway.
constexpr int32_t FACING_SLIGHT_BANK = 4;
constexpr int32_t LOOP_FOR_EVER = 1;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

WaveClassicSwoop::WaveClassicSwoop() { titleText = tid::WAVECLASSICSWOOP; }

Vector3 WaveClassicSwoop::slotOf(int i, int k) {
  const float u = float(i) / float(COLUMNS - 1);
  return Vector3(500.0f * u - 250.0f, 220.0f - 250.0f * float(k) / float(ROWS - 1), 0.0f);
}

float WaveClassicSwoop::swingOf(int i) { return 400.0f * float(i) / float(COLUMNS - 1) - 200.0f; }

void WaveClassicSwoop::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;

  // A flat loop 200 units wide, a little below the line on the way left and above it on the
  // way back, for ever.
  EnemyAnchor* anchor = wavescript::anchor(gc);
  MoverSequence::setFacingMode(anchor->getMoverSequence(), FACING_SLIGHT_BANK);
  MoverSequence::setLoopMode(anchor->getMoverSequence(), LOOP_FOR_EVER);
  auto* sway = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, SWAY_RATE, true); });
  MoverPath::addPoint(sway, 100.0f, 0.0f, 0.0f, -20.0f);
  MoverPath::addPoint(sway, -100.0f, 0.0f, 0.0f, 20.0f);
  MoverPath::closePath(sway);
  MoverSequence::addMover(anchor->getMoverSequence(), sway);

  // The entry's points scale with the field; the slots and handles are fixed units.
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) / 2.0f;
  const float hh = (field.top - field.bottom) / 2.0f;

  for (int i = 0; i < COLUMNS; ++i) {
    const float u = float(i) / float(COLUMNS - 1);
    EnemyGroupCappedQueue* column = wavescript::cappedQueue(gc->enemyLayer, 1);
    for (int j = 0; j < 2; ++j) {
      const bool bChicks = j == 0;
      auto* squad = spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); });
      EnemyGroupCappedQueue::addMember(column, squad);
      EnemyGroupTimedQueue* release = wavescript::timedQueue(nullptr, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
      EnemyGroup::addMember(squad, release);

      for (int k = 0; k < ROWS; ++k) {
        const Vector3 slot = slotOf(i, k);
        Enemy* enemy = bChicks ? static_cast<Enemy*>(wavescript::chick(nullptr))
                               : static_cast<Enemy*>(wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES,
                                                                         chickenFrameOf(k), Viruvor::EYES_ON_PLAYER));
        EnemyGroupTimedQueue::addMember(release, enemy);

        // Straight down from above the top edge, sideways through a point below the centre,
        // then up toward the slot; cut before its end, where the slot's holder takes over.
        auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
        MoverPath::addPoint(entry, lerp(-0.25f * hw, 0.25f * hw, u), 1.15f * hh, 0.0f, -100.0f);
        MoverPath::addPoint(entry, lerp(-0.5f * hw, 0.5f * hw, u), -0.5f * hh, swingOf(i), 0.0f);
        MoverPath::addPoint(entry, slot.x, slot.y, 0.0f, 50.0f);
        Mover::setLifetime(entry, ENTRY_LIFETIME);
        MoverSequence::addMover(enemy->getMoverSequence(), entry);

        // The slot sways with the anchor; the enemy stays in it for good.
        auto* holder =
            spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, slot.x, slot.y, UPRIGHT); });
        Mover::setBlendIn(holder, SLOT_BLEND, SLOT_BLEND_RATE);
        Mover::setParent(holder, anchor);
        MoverSequence::addMover(enemy->getMoverSequence(), holder);
      }
    }
  }
}
