/*
 * Runs the last crab's wave: it starts as a zoomed boss wave, and its creation step has the ship
 * speak and spawns the crab into the enemy layer, where the crab's construct call sets it up.
 */
#include "game/bosses/crab/WaveBossCrabC.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/BossCrabC.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossCrabC, Wave, makeRegisteredObject<WaveBossCrabC>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossCrabCStartWaveRPC, &WaveBossCrabC::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossCrabCCreateWaveRPC, &WaveBossCrabC::local_createWave, CallKind::Replicated)

WaveBossCrabC::WaveBossCrabC() { titleText = tid::WAVEBOSSCRABC; }

void WaveBossCrabC::local_startWave() {
  // The start differs from the plain startBossWave in its zoom, which this wave's field needs.
  WaveStarts::startBossWaveZoomed(this);
}

void WaveBossCrabC::local_createWave() {
  GameField::davePlayerSay(tid::BUBBLECRABC, "", 0.0);
  // Without a controller there is no enemy layer to spawn into, and the wave is left with its
  // speech alone.
  if (GameField* gc = controller())
    spawn<BossCrabC>(gc->enemyLayer, [](BossCrabC* boss) { BossCrabC::construct(boss); });
}
