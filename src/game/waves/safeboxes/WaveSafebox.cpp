#include "game/waves/safeboxes/WaveSafebox.h"

#include <algorithm>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Safebox.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/safeboxes/WaveSafeboxIntroduction.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSafebox, Wave, makeRegisteredObject<WaveSafebox>)

// The class's own lifecycle message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveSafeboxCreateWaveRPC, &WaveSafebox::local_createWave, CallKind::Replicated)

WaveSafebox::WaveSafebox() {
  headerText = tid::WAVESAFEBOX1;
  titleText = tid::WAVESAFEBOX2;
}

int WaveSafebox::boxesOf(int32_t variant) { return std::clamp(variant, 0, MAX_VARIANT) + 1; }

int WaveSafebox::sideOf(int k, int s) { return k % 2 == 0 ? s : -s; }

float WaveSafebox::edgeX(int side, int crossing, float hw) {
  const float away = crossing % 2 == 0 ? -1.1f * float(side) : 1.1f * float(side);
  return 1.1f * hw * away;
}

float WaveSafebox::lowestOf(int crossing) { return crossing < 2 ? 0.25f : -0.25f; }

std::string WaveSafebox::reminderTip() { return WaveSafeboxIntroduction::satelliteFireTip(tid::TIPSATELLITEFIREREMINDER); }

// Every value comes from the replicated generator in one order: the first box's side, then
// box by box its spin (two draws of its construction), its start height and the height of each
// crossing.
void WaveSafebox::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  if (gc->planet == REMINDER_PLANET) GameField::showTutorialTip(gc, 0, reminderTip(), TIP_SECONDS);
  if (gc->planet == REMARK_PLANET) GameField::davePlayerSay(tid::BUBBLESAFEBOX, "", 0.0);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  NetRandom& random = netRole()->random;
  auto heightIn = [&](int crossing) {
    const float lowest = lowestOf(crossing) * hh;
    return lowest + random.getF(HIGHEST * hh - lowest);
  };
  const int s = 2 * int(random.getI(2)) - 1;
  const int boxes = boxesOf(variant);
  for (int k = 0; k < boxes; ++k) {
    const int side = sideOf(k, s);
    auto* box = spawn<Safebox>(gc->enemyLayer, [](Safebox* o) { Safebox::construct(o); });
    MoverSequence* sequence = box->getMoverSequence();
    const float startY = heightIn(0);
    MoverSequence::placeAt(sequence, Vector3(edgeX(side, 0, hw), startY, 0.0f), 0.0f, nullptr);
    for (int c = 1; c <= CROSSINGS; ++c) {
      const float x = edgeX(side, c, hw);
      const float y = heightIn(c);
      auto* crossing = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, x, y, 0.0f); });
      Mover::setBlendIn(crossing, CROSSING_BLEND_STYLE, CROSSING_BLEND_RATE);
      Mover::setLifetime(crossing, CROSSING_SECONDS);
      MoverSequence::addMover(sequence, crossing);
    }
    // A box the players let through leaves without dying, and releases nothing.
    wavescript::removal(sequence);
  }
}
