#include "game/session/Wave.h"

#include <cmath>
#include <string>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/TextUtils.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/Packet.h"
#include "game/effects/WarningStrip.h"
#include "game/session/GameController.h"
#include "game/core/GameRules.h"
#include "text/Language.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Wave, OxaBase, makeRegisteredObject<Wave>)

namespace {
Wave* waveTarget(OxaBase* target, const char* where) {
  auto* wave = dynamic_cast<Wave*>(target);
  if (!wave) logWarning(where, "the target is not a wave; call dropped.");
  return wave;
}
const char* text(int id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }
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

class WaveBroadcastStateChangeRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveBroadcastStateChangeRPC(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override {
    if (Wave* w = waveTarget(target, "Wave::broadcastStateChange")) w->local_onStateChange();
  }
};

// Seen only: the server never runs it, and the clients draw the band from their own copy.
class WaveShowWarningStripRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit WaveShowWarningStripRPC(OxaBase* t = nullptr, float ax = 0, float ay = 0, float r = 0, bool safe = false)
      : RPC(false, true, false, t), x(ax), y(ay), radius(r), bSafeZone(safe) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doHalfFloat(x);
    p->doHalfFloat(y);
    p->doHalfFloat(radius);
    p->doBool(bSafeZone);
    if (p->bWriting || !p->ok()) return;
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(radius) && radius >= 0.0f)) {
      logWarning("Wave::showWarningStrip", "strip at (%g, %g) radius %g refused; none is shown.", double(x), double(y),
                 double(radius));
      radius = -1.0f;
    }
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &x);
    addFloatProperty(c, "", &radius);
    addBoolProperty(c, "", &bSafeZone);
  }
  void execute() override {
    if (radius < 0.0f) return;
    if (Wave* w = waveTarget(target, "Wave::showWarningStrip")) w->local_showWarningStrip(x, y, 0.0f, radius, bSafeZone);
  }
  // x and y side by side: the vector view binds both.
  float x;
  float y;
  float radius;
  bool bSafeZone;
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
OXA_IMPLEMENT_HIDDEN_CLASS(WaveBroadcastStateChangeRPC, RPC, makeRegisteredMessage<WaveBroadcastStateChangeRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(WaveShowWarningStripRPC, RPC, makeRegisteredMessage<WaveShowWarningStripRPC>)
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
void Wave::broadcastStateChange(Wave* wave) {
  WaveBroadcastStateChangeRPC m(wave);
  RPC::call(m);
}
void Wave::showWarningStrip(Wave* wave, float x, float y, float, float radius, bool bSafeZone) {
  WaveShowWarningStripRPC m(wave, x, y, radius, bSafeZone);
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

void Wave::onStateChange() {
  netSetState(this, state);
  broadcastStateChange(this);
}

void Wave::local_startWave() {
  GameController* gc = controller();
  const int32_t waveInPlanet = gc ? gc->waveInPlanet : 0;
  if (bBoss) {
    scrollSpeed = 0.0f;
    if (musicTrack == MUSIC_NONE) musicTrack = BOSS_MUSIC;
  } else {
    scrollSpeed = float(waveInPlanet + 1) * 25.0f;
  }
  if (!gc) return;
  // setMessage runs on the clients only, each from its own copy of this body.
  if (headerText != 0)
    GameController::setMessage(gc, 1, headerText, "", 3.0f);
  else
    GameController::setMessage(gc, 1, 0, formatString(text(tid::WAVEX), gc->wave + 1), 3.0f);
  if (titleText != 0) GameController::setMessage(gc, 2, titleText, "", 3.0f);
  if (subtitleText != 0) GameController::setMessage(gc, 3, subtitleText, "", 3.0f);
}

void Wave::local_createWave() { OXA_ERROR("Attempt to create abstract wave."); }

void Wave::local_showWarningStrip(float x, float y, float z, float radius, bool bSafeZone) {
  GameController* gc = controller();
  // A peer without a picture (a headless client) has nothing to draw the band with.
  if (!gc || !gc->effectLayer || !oxa || !oxa->pOxaGraphics) return;
  const float px = std::trunc(x), py = std::trunc(y);
  WarningStrip* strip = bSafeZone ? WarningStrip::makeSafeZone(px, py, z, radius)
                                  : WarningStrip::makeDangerZone(px, py, z, radius);
  gc->effectLayer->addChild(strip);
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
