#include "game/bosses/eggcity/WaveBossEggCity.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/eggcity/BossEggCity.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossEggCity, Wave, makeRegisteredObject<WaveBossEggCity>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossEggCityStartWaveRPC, &WaveBossEggCity::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossEggCityCreateWaveRPC, &WaveBossEggCity::local_createWave, CallKind::Replicated)

WaveBossEggCity::WaveBossEggCity() { titleText = tid::WAVEBOSSEGGCITY; }

void WaveBossEggCity::local_startWave() {
  WaveStarts::startBossWave(this);
  // Set after the base start: the controller takes them once the start is done.
  viewAngle = VIEW_ANGLE;
  zoom = ZOOM;
}

void WaveBossEggCity::local_createWave() {
  if (GameField* gc = controller())
    spawn<BossEggCity>(gc->enemyLayer, [](BossEggCity* boss) { BossEggCity::construct(boss); });
}
