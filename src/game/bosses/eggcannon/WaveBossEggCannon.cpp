#include "game/bosses/eggcannon/WaveBossEggCannon.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/eggcannon/BossEggCannonB.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossEggCannon, Wave, makeRegisteredObject<WaveBossEggCannon>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossEggCannonStartWaveRPC, &WaveBossEggCannon::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossEggCannonCreateWaveRPC, &WaveBossEggCannon::local_createWave, CallKind::Replicated)

WaveBossEggCannon::WaveBossEggCannon() { titleText = tid::WAVEBOSSEGGCANNON; }

void WaveBossEggCannon::local_startWave() { WaveStarts::startEggCannonWave(this); }

void WaveBossEggCannon::local_createWave() {
  GameField::davePlayerSay(tid::BUBBLEEGGCANNONB, "", 0.0);
  // The base's construct runs the last cannon's own through the virtual operation.
  if (GameField* gc = controller())
    spawn<BossEggCannonB>(gc->enemyLayer, [](BossEggCannonB* cannon) { BossEggCannon::construct(cannon); });
}
