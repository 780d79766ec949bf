#include "game/waves/WaveClassicFlag.h"

#include "engine/core/RPC.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/session/GameController.h"
#include "game/waves/WaveScript.h"
#include "text/TextId.h"

using wavescript::announce;
using wavescript::registered;

OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicFlag, Wave, makeRegisteredObject<WaveClassicFlag>)

// The class's own createWave message; the stubs send the base's, which runs the same body.
class WaveClassicFlagCreateWaveRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveClassicFlagCreateWaveRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (auto* w = dynamic_cast<WaveClassicFlag*>(target)) w->local_createWave();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(WaveClassicFlagCreateWaveRPC, RPC, makeRegisteredMessage<WaveClassicFlagCreateWaveRPC>)

WaveClassicFlag::WaveClassicFlag() { titleText = tid::WAVECLASSICFLAG; }

void WaveClassicFlag::local_createWave() {
  GameController* gc = controller();
  if (!gc) return;
  GameController::davePlayerSay(tid::BUBBLEFEATHERSFLY, "", 0.0);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float height = field.top - field.bottom;

  // The main anchor circles an oval just below the middle, once in 16 s.
  auto* main = registered<EnemyAnchor>();
  Enemy::construct(main);
  announce(main);
  OxaBase::netAddChild(gc->enemyLayer, main);
  MoverSequence::setFacingMode(main->getMoverSequence(), 2);
  MoverSequence::setLoopMode(main->getMoverSequence(), 1);
  auto* loop = registered<MoverPath>();
  MoverProgress::setSpeed(loop, 0.0625f, true);
  announce(loop);
  MoverPath::addPoint(loop, 100.0f, -10.0f, 0.0f, 75.0f);
  MoverPath::addPoint(loop, -100.0f, -10.0f, 0.0f, -75.0f);
  MoverPath::closePath(loop);
  MoverSequence::addMover(main->getMoverSequence(), loop);

  for (int i = 0; i < COLUMNS; ++i) {
    const float x = float(i) / float(COLUMNS - 1) * 500.0f - 250.0f;
    // The column anchor waits in place, then bobs between its two slots in the main frame
    // for ever (loop mode 3 drops the start and the wait once done).
    auto* column = registered<EnemyAnchor>();
    Enemy::construct(column);
    announce(column);
    OxaBase::netAddChild(gc->enemyLayer, column);
    MoverSequence* columnSequence = column->getMoverSequence();
    MoverSequence::setFacingMode(columnSequence, 5);
    MoverSequence::setLoopMode(columnSequence, 3);
    MoverSequence::placeAt(columnSequence, Vector3(x, 25.0f, 0.0f), 0.0f, main);
    auto* wait = registered<MoverWait>();
    MoverWait::setDuration(wait, double(i + 1) * 0.25);
    announce(wait);
    MoverSequence::addMover(columnSequence, wait);
    for (float y : {-25.0f, 25.0f}) {
      auto* slot = registered<MoverFixed>();
      MoverFixed::setPosition(slot, x, y, 0.0f);
      announce(slot);
      Mover::setBlendIn(slot, 6, 1.0f);
      Mover::setLifetime(slot, 1.0);
      Mover::setParent(slot, main);
      MoverSequence::addMover(columnSequence, slot);
    }

    for (int j = 0; j < ROWS; ++j) {
      const float y = 220.0f - float(j) / float(ROWS - 1) * 200.0f;
      auto* chick = registered<Chick>();
      Chick::construct(chick);
      announce(chick);
      OxaBase::netAddChild(gc->enemyLayer, chick);
      MoverSequence::setFacingMode(chick->getMoverSequence(), 1);
      // In from above the top edge, three times wider than the flag, dipping into its slot.
      auto* entry = registered<MoverPath>();
      MoverProgress::setSpeed(entry, 0.25f, true);
      announce(entry);
      MoverPath::addPoint(entry, 2.0f * x, y + 1.15f * height / 2.0f, 0.0f, -300.0f);
      MoverPath::addPoint(entry, 0.0f, y, x, 300.0f);
      MoverProgress::setEasing(entry, 2);
      Mover::setParent(entry, column);
      MoverSequence::addMover(chick->getMoverSequence(), entry);
    }
  }
}
