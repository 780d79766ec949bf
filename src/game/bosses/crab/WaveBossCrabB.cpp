/*
 * Runs the second crab's wave in two steps: the plain boss start, then the creation step, which
 * has the ship speak and puts the crab into the enemy layer. The wave only spawns the boss;
 * BossCrabB::construct does its set-up.
 */
#include "game/bosses/crab/WaveBossCrabB.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/crab/BossCrabB.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossCrabB, Wave, makeRegisteredObject<WaveBossCrabB>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossCrabBStartWaveRPC, &WaveBossCrabB::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossCrabBCreateWaveRPC, &WaveBossCrabB::local_createWave, CallKind::Replicated)

WaveBossCrabB::WaveBossCrabB() { titleText = tid::WAVEBOSSCRABB; }

void WaveBossCrabB::local_startWave() {
  WaveStarts::startBossWave(this);
}

void WaveBossCrabB::local_createWave() {
  GameField::davePlayerSay(tid::BUBBLECRABB, "", 0.0);
  // The layer belongs to the controller, so the crab is spawned only when there is one; the speech
  // above does not depend on it.
  if (GameField* gc = controller())
    spawn<BossCrabB>(gc->enemyLayer, [](BossCrabB* boss) { BossCrabB::construct(boss); });
}
