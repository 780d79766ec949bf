#include "game/waves/classic/WaveClassicFlag.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/GameField.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicFlag, Wave, makeRegisteredObject<WaveClassicFlag>)

// The class's own createWave message; the stubs send the base's, which runs the same body.
OXA_REMOTE_CALL(WaveClassicFlagCreateWaveRPC, &WaveClassicFlag::local_createWave, CallKind::Replicated)

WaveClassicFlag::WaveClassicFlag() { titleText = tid::WAVECLASSICFLAG; }

void WaveClassicFlag::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  GameField::davePlayerSay(tid::BUBBLEFEATHERSFLY, "", 0.0);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float height = field.top - field.bottom;

  // The main anchor circles an oval just below the middle, once in 16 s.
  auto* main = spawn<EnemyAnchor>(gc->enemyLayer, [&](EnemyAnchor* o) { Enemy::construct(o); });
  MoverSequence::setFacingMode(main->getMoverSequence(), 2);
  MoverSequence::setLoopMode(main->getMoverSequence(), 1);
  auto* loop = spawn<MoverPath>(nullptr, [&](MoverPath* o) { MoverProgress::setSpeed(o, 0.0625f, true); });
  MoverPath::addPoint(loop, 100.0f, -10.0f, 0.0f, 75.0f);
  MoverPath::addPoint(loop, -100.0f, -10.0f, 0.0f, -75.0f);
  MoverPath::closePath(loop);
  MoverSequence::addMover(main->getMoverSequence(), loop);

  for (int i = 0; i < COLUMNS; ++i) {
    const float x = float(i) / float(COLUMNS - 1) * 500.0f - 250.0f;
    // The column anchor waits in place, then bobs between its two slots in the main frame
    // for ever (loop mode 3 drops the start and the wait once done).
    auto* column = spawn<EnemyAnchor>(gc->enemyLayer, [&](EnemyAnchor* o) { Enemy::construct(o); });
    MoverSequence* columnSequence = column->getMoverSequence();
    MoverSequence::setFacingMode(columnSequence, 5);
    MoverSequence::setLoopMode(columnSequence, 3);
    MoverSequence::placeAt(columnSequence, Vector3(x, 25.0f, 0.0f), 0.0f, main);
    auto* wait = spawn<MoverWait>(nullptr, [&](MoverWait* o) { MoverWait::setDuration(o, double(i + 1) * 0.25); });
    MoverSequence::addMover(columnSequence, wait);
    for (float y : {-25.0f, 25.0f}) {
      auto* slot = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, x, y, 0.0f); });
      Mover::setBlendIn(slot, 6, 1.0f);
      Mover::setLifetime(slot, 1.0);
      Mover::setParent(slot, main);
      MoverSequence::addMover(columnSequence, slot);
    }

    for (int j = 0; j < ROWS; ++j) {
      const float y = 220.0f - float(j) / float(ROWS - 1) * 200.0f;
      auto* chick = spawn<Chick>(gc->enemyLayer, [&](Chick* o) { Chick::construct(o); });
      MoverSequence::setFacingMode(chick->getMoverSequence(), 1);
      // In from above the top edge, three times wider than the flag, dipping into its slot.
      auto* entry = spawn<MoverPath>(nullptr, [&](MoverPath* o) { MoverProgress::setSpeed(o, 0.25f, true); });
      MoverPath::addPoint(entry, 2.0f * x, y + 1.15f * height / 2.0f, 0.0f, -300.0f);
      MoverPath::addPoint(entry, 0.0f, y, x, 300.0f);
      MoverProgress::setEasing(entry, 2);
      Mover::setParent(entry, column);
      MoverSequence::addMover(chick->getMoverSequence(), entry);
    }
  }
}
