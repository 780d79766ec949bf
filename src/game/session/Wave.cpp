#include "game/session/Wave.h"

#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/session/GameController.h"
#include "game/session/GameRules.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Wave, OxaBase, makeRegisteredObject<Wave>)

namespace {
Wave* waveTarget(OxaBase* target, const char* where) {
  auto* wave = dynamic_cast<Wave*>(target);
  if (!wave) logWarning(where, "the target is not a wave; call dropped.");
  return wave;
}
}  // namespace

class WaveSetVariantRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveSetVariantRPC(OxaBase* t = nullptr, int32_t v = 0) : RPC(true, true, false, t), variant(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(variant);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &variant); }
  void execute() override {
    if (Wave* w = waveTarget(target, "Wave::setVariant")) w->local_setVariant(variant);
  }
  int32_t variant;
};

class WaveStartWaveRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveStartWaveRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (Wave* w = waveTarget(target, "Wave::startWave")) w->local_startWave();
  }
};

class WaveCreateWaveRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveCreateWaveRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (Wave* w = waveTarget(target, "Wave::createWave")) w->local_createWave();
  }
};

class WaveEndWaveRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveEndWaveRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (Wave* w = waveTarget(target, "Wave::endWave")) w->local_endWave();
  }
};

OXA_IMPLEMENT_HIDDEN_CLASS(WaveSetVariantRPC, RPC, makeRegisteredMessage<WaveSetVariantRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(WaveStartWaveRPC, RPC, makeRegisteredMessage<WaveStartWaveRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(WaveCreateWaveRPC, RPC, makeRegisteredMessage<WaveCreateWaveRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(WaveEndWaveRPC, RPC, makeRegisteredMessage<WaveEndWaveRPC>)

Wave::Wave() = default;
Wave::~Wave() = default;

GameController* Wave::controller() { return dynamic_cast<GameController*>(GameRules::current()); }

void Wave::setVariant(Wave* wave, int32_t v) {
  WaveSetVariantRPC m(wave, v);
  RPC::call(m);
}
void Wave::startWave(Wave* wave) {
  WaveStartWaveRPC m(wave);
  RPC::call(m);
}
void Wave::createWave(Wave* wave) {
  WaveCreateWaveRPC m(wave);
  RPC::call(m);
}
void Wave::endWave(Wave* wave) {
  WaveEndWaveRPC m(wave);
  RPC::call(m);
}

void Wave::local_startWave() {
  const GameController* gc = controller();
  const int32_t waveInPlanet = gc ? gc->waveInPlanet : 0;
  scrollSpeed = bBoss ? 0.0f : float(waveInPlanet + 1) * 25.0f;
}

void Wave::local_endWave() {
  GameController* gc = controller();
  if (!gc) return;
  if (gc->lowerEnemyLayer) gc->lowerEnemyLayer->destroyChildren();
  if (gc->enemyLayer) gc->enemyLayer->destroyChildren();
}

bool Wave::isFinished() {
  const GameController* gc = controller();
  return gc && gc->primaryEnemies == 0 && gc->secondaryEnemies == 0;
}

void Wave::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  packet->doInt(variant);
  packet->doRaw(zoom);
  packet->doHalfFloat(scrollSpeed);
  packet->doRaw(viewAngle);
  packet->doInt(musicTrack);
  packet->doBool(bBoss);
  packet->doBool(bKillAllBonus);
  packet->doBool(bNoKillAllBonus);
  if (packet->bWriting || !packet->ok()) return;
  if (musicTrack < 0 || musicTrack >= MUSIC_TRACK_COUNT) {
    logWarning("Wave::serializeState", "music track %d refused; the wave keeps the music.", musicTrack);
    musicTrack = MUSIC_NONE;
  }
}
