#include "game/bosses/eggcannon/WaveBossMotherRuz4.h"

#include "engine/core/RemoteCall.h"
#include "game/bosses/eggcannon/BossEggCannonA.h"
#include "game/bosses/motherhen/BossMotherRuz4A.h"
#include "game/core/Spawn.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBossMotherRuz4, Wave, makeRegisteredObject<WaveBossMotherRuz4>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveBossMotherRuz4StartWaveRPC, &WaveBossMotherRuz4::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossMotherRuz4CreateWaveRPC, &WaveBossMotherRuz4::local_createWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveBossMotherRuz4OnStateChangeRPC, &WaveBossMotherRuz4::local_onStateChange, CallKind::Replicated)

// The stages as the wave plays them.
const Stage<WaveBossMotherRuz4> WaveBossMotherRuz4::STAGES[] = {
    {BEFORE_EGG, "the egg cannon"},
    {EGG, "the mother-hen egg", &WaveBossMotherRuz4::sendEgg, BANNER, BANNER_AFTER},
    {BANNER, "the second banner", &WaveBossMotherRuz4::announce, FIGHT, 0.0},
    {FIGHT, "fight"},
};

WaveBossMotherRuz4::WaveBossMotherRuz4() : stages(this, STAGES) { titleText = tid::WAVEBOSSMOTHERHEN4; }

void WaveBossMotherRuz4::local_startWave() { WaveStarts::startEggCannonWave(this); }

void WaveBossMotherRuz4::local_createWave() {
  GameField::davePlayerSay(tid::BUBBLEEGGCANNONA, "", 0.0);
  if (GameField* gc = controller())
    spawn<BossEggCannonA>(gc->enemyLayer, [](BossEggCannonA* cannon) { BossEggCannonA::construct(cannon); });
  stages.go(EGG, EGG_AFTER);
}

void WaveBossMotherRuz4::tick(double t, double dt) {
  stages.frame(dt, [&] { OxaBase::tick(t, dt); });
  // The last stage has no timetable: its clock stays at 0 on every peer, since the controller
  // may end the wave in the very frame the stage begins, before a client ticks it again.
  if (stages.in(LAST_STAGE)) timeInState = 0.0;
}

bool WaveBossMotherRuz4::isFinished() { return stages.in(LAST_STAGE) && Wave::isFinished(); }

void WaveBossMotherRuz4::local_onStateChange() { stages.enter(); }

void WaveBossMotherRuz4::sendEgg() {
  GameField::davePlayerSay(tid::BUBBLECOMEBACK, "", 0.0);
  if (GameField* gc = controller())
    spawn<BossMotherRuz4A>(gc->enemyLayer, [](BossMotherRuz4A* egg) { Enemy::construct(egg); });
}

void WaveBossMotherRuz4::announce() {
  GameField* gc = controller();
  if (!gc) return;
  GameField::setMessage(gc, 1, tid::WAVEBOSSMOTHERHEN4REVISION1, "", BANNER_SECONDS);
  GameField::setMessage(gc, 2, tid::WAVEBOSSMOTHERHEN4REVISION2, "", BANNER_SECONDS);
  GameField::setZoom(gc, FIGHT_ZOOM, ZOOM_RATE);
}

void WaveBossMotherRuz4::serializeState(Packet* packet) {
  Wave::serializeState(packet);
  stages.serialize(packet, "WaveBossMotherRuz4::serializeState");
}
