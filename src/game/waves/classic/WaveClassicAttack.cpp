#include "game/waves/classic/WaveClassicAttack.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicAttack, Wave, makeRegisteredObject<WaveClassicAttack>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassicAttackCreateWaveRPC, &WaveClassicAttack::local_createWave, CallKind::Replicated)

namespace {
// The main anchor banks a quarter into its sway; the columns keep upright; the birds bank.
constexpr int32_t SWAY_FACING = 2;
constexpr int32_t COLUMN_FACING = 5;
constexpr int32_t BIRD_FACING = 1;
constexpr int32_t LOOP_FOR_EVER = 1;
// The place and the first wait play once, the rest of the column's movers for ever.
constexpr int32_t LOOP_AFTER_FIRST_WAIT = 3;
constexpr int32_t CHICKEN_FRAME = 4;
constexpr int32_t RICOCHET_FRAME = 0;

Enemy* placeEnemy(int m) {
  if (m == 0) return wavescript::chick(nullptr);
  if (m == 1) return wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, CHICKEN_FRAME, Viruvor::EYES_ON_PLAYER);
  auto* ricochet = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
  Viruvor::setSkinStyle(ricochet, Viruvor::SKIN_METAL, RICOCHET_FRAME);
  Viruvor::setMode(ricochet, Viruvor::EYES_ON_PLAYER);
  return ricochet;
}

MoverFixed* still(MoverSequence* sequence, float x, float y, float blendRate, double seconds, OxaBase* parent) {
  auto* fixed = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, x, y, 0.0f); });
  Mover::setBlendIn(fixed, WaveClassicAttack::MOVE_BLEND_STYLE, blendRate);
  Mover::setLifetime(fixed, seconds);
  if (parent) Mover::setParent(fixed, parent);
  MoverSequence::addMover(sequence, fixed);
  return fixed;
}

// A wait that holds the column where it stands on the main anchor.
void waitOn(MoverSequence* sequence, double seconds, OxaBase* parent) {
  auto* wait = spawn<MoverWait>(nullptr, [&](MoverWait* o) { MoverWait::setDuration(o, seconds); });
  Mover::setParent(wait, parent);
  MoverSequence::addMover(sequence, wait);
}
}  // namespace

WaveClassicAttack::WaveClassicAttack() {
  headerText = tid::WAVECLASSICATTACK1;
  titleText = tid::WAVECLASSICATTACK2;
  subtitleText = tid::WAVECLASSICATTACK3;
}

float WaveClassicAttack::columnX(int i) { return 500.0f * float(i) / float(COLUMNS - 1) - 250.0f; }

float WaveClassicAttack::placeY(int k) { return 220.0f - 200.0f * float(k) / float(PLACES - 1); }

Vector3 WaveClassicAttack::entryStart(float x, float y, float hh) { return {2.0f * x, 1.15f * hh + y, 0.0f}; }

void WaveClassicAttack::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // A loop 200 units wide, 75 above the line going left and 75 below it coming back.
  EnemyAnchor* main = wavescript::anchor(gc);
  MoverSequence* mainSequence = main->getMoverSequence();
  MoverSequence::setFacingMode(mainSequence, SWAY_FACING);
  MoverSequence::setLoopMode(mainSequence, LOOP_FOR_EVER);
  auto* sway = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, SWAY_RATE, true); });
  MoverPath::addPoint(sway, 100.0f, 0.0f, 0.0f, 100.0f);
  MoverPath::addPoint(sway, -100.0f, 0.0f, 0.0f, -100.0f);
  MoverPath::closePath(sway);
  MoverSequence::addMover(mainSequence, sway);

  const EdgeRect field = gc->getPlayfieldBounds();
  const float hh = (field.top - field.bottom) / 2.0f;
  for (int i = 0; i < COLUMNS; ++i) {
    const float x = columnX(i);
    EnemyAnchor* column = wavescript::anchor(gc);
    MoverSequence* columnSequence = column->getMoverSequence();
    MoverSequence::setFacingMode(columnSequence, COLUMN_FACING);
    MoverSequence::setLoopMode(columnSequence, LOOP_AFTER_FIRST_WAIT);
    MoverSequence::placeAt(columnSequence, Vector3(x, 0.0f, 0.0f), 0.0f, main);
    waitOn(columnSequence, firstWaitOf(i), main);
    still(columnSequence, x, 0.0f, 1.0f, REST_SECONDS, main);
    // Down to the bottom edge at the column's own x wherever the main anchor is, and back to
    // the column's place on the anchor.
    still(columnSequence, x, -hh, 1.0f / float(DIVE_SECONDS), DIVE_SECONDS, nullptr);
    still(columnSequence, x, 0.0f, 1.0f / float(RETURN_SECONDS), RETURN_SECONDS, main);
    waitOn(columnSequence, LONG_WAIT, main);

    for (int k = 0; k < PLACES; ++k) {
      const float y = placeY(k);
      const Vector3 start = entryStart(x, y, hh);
      EnemyGroupCappedQueue* place = wavescript::cappedQueue(gc->enemyLayer, 1);
      for (int m = 0; m < PER_PLACE; ++m) {
        Enemy* enemy = placeEnemy(m);
        MoverSequence* sequence = enemy->getMoverSequence();
        MoverSequence::setFacingMode(sequence, BIRD_FACING);
        EnemyGroupCappedQueue::addMember(place, enemy);
        // Straight down from high above, under the place and up into it, in the column's
        // frame, so a bird let in during a dive dives with its column.
        auto* entry = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, ENTRY_RATE, true); });
        MoverPath::addPoint(entry, start.x, start.y, 0.0f, -300.0f);
        MoverPath::addPoint(entry, 0.0f, y, x, 300.0f);
        MoverProgress::setEasing(entry, ENTRY_EASING);
        Mover::setParent(entry, column);
        MoverSequence::addMover(sequence, entry);
      }
    }
  }
}
