/*
 * Gives the first crab's wave its title, its start and its content: an ordinary boss start, then
 * the ship's line and the crab itself. The crab goes into the field's enemy layer and is set up by
 * its own construct call, which brings its arms.
 */
#include "game/bosses/crab/WaveBossCrabA.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/BossCrabA.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossCrabA, Wave, makeRegisteredObject<WaveBossCrabA>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossCrabAStartWaveRPC, &WaveBossCrabA::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossCrabACreateWaveRPC, &WaveBossCrabA::local_createWave, CallKind::Replicated)

WaveBossCrabA::WaveBossCrabA() { titleText = tid::WAVEBOSSCRABA; }

void WaveBossCrabA::local_startWave() {
  WaveStarts::startBossWave(this);
}

void WaveBossCrabA::local_createWave() {
  GameField::davePlayerSay(tid::BUBBLECRABA, "", 0.0);
  // The ship's line has been asked for by now, so without a controller the wave still speaks but
  // no crab is spawned.
  if (GameField* gc = controller())
    spawn<BossCrabA>(gc->enemyLayer, [](BossCrabA* boss) { BossCrabA::construct(boss); });
}
