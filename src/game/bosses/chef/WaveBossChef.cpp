/*
 * Starts the chef's wave through the shared boss-wave start and, when the wave is created, has the
 * ship speak and spawns the boss into the field's enemy layer.
 */
#include "game/bosses/chef/WaveBossChef.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/chef/BossChefA.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossChef, Wave, makeRegisteredObject<WaveBossChef>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossChefStartWaveRPC, &WaveBossChef::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossChefCreateWaveRPC, &WaveBossChef::local_createWave, CallKind::Replicated)

WaveBossChef::WaveBossChef() { titleText = tid::WAVEBOSSCHEF; }

void WaveBossChef::local_startWave() { WaveStarts::startBossWave(this); }

void WaveBossChef::local_createWave() {
  GameField::davePlayerSay(tid::BUBBLECHEF, "", 0.0);
  // The boss goes into the controller's enemy layer, so with no controller the wave is created
  // without one.
  if (GameField* gc = controller())
    spawn<BossChefA>(gc->enemyLayer, [](BossChefA* boss) { BossChefA::construct(boss); });
}
