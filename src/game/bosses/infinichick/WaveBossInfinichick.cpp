/*
 * Starts the boss wave and, in the create body, puts two bosses and then a fence into the field's
 * enemy layer. The bosses come first because the fence's construct call takes both of them. With
 * no controller to give a layer, nothing is made.
 */
#include "game/bosses/infinichick/WaveBossInfinichick.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/infinichick/BossInfinichickA.h"
#include "game/core/Spawn.h"
#include "game/enemies/Fence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossInfinichick, Wave, makeRegisteredObject<WaveBossInfinichick>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossInfinichickStartWaveRPC, &WaveBossInfinichick::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossInfinichickCreateWaveRPC, &WaveBossInfinichick::local_createWave, CallKind::Replicated)

WaveBossInfinichick::WaveBossInfinichick() { titleText = tid::WAVEBOSSINFINICHICK; }

void WaveBossInfinichick::local_startWave() { WaveStarts::startBossWaveFar(this); }

void WaveBossInfinichick::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  BossInfinichickA* twins[2] = {};
  // The index is all that tells the two apart: 0 and 1 go to the boss's start call, and the fence
  // gets them in that order.
  for (int32_t side = 0; side < 2; ++side)
    twins[side] =
        spawn<BossInfinichickA>(gc->enemyLayer, [&](BossInfinichickA* boss) { BossInfinichickA::start(boss, side); });
  spawn<Fence>(gc->enemyLayer, [&](Fence* fence) {
    Fence::construct(fence, twins[0], twins[1], FENCE_INSET, FENCE_SCALE, FENCE_ON, FENCE_OFF, FENCE_FIRST);
  });
}
