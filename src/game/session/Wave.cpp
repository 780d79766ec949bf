/*
 * Carries a wave's life to the peers: the static functions only send, and the local_ bodies do the
 * work where the call runs. Those bodies reach layers, enemy counts and banner through the current
 * game field, and each copes with having none. The state packet carries the view, music and bonus
 * flags, which local_startWave also sets in part.
 */
#include "game/session/Wave.h"

#include <cmath>
#include <string>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/TextUtils.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/Packet.h"
#include "game/core/GameRules.h"
#include "game/effects/WarningStrip.h"
#include "game/session/GameField.h"
#include "text/Language.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Wave, OxaBase, makeRegisteredObject<Wave>)

namespace {
// Empty rather than null without a language, because the result serves as a format for
// formatString.
const char* text(int id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }

// Seen only: the server never runs it, and the clients draw the band from their own copy; z
// never travels.
void showStrip(Wave* wave, Vector3 at, float radius, bool bSafeZone) {
  wave->local_showWarningStrip(at.x, at.y, 0.0f, radius, bSafeZone);
}
}  // namespace

OXA_REMOTE_CALL(WaveSetVariantRPC, &Wave::local_setVariant, CallKind::Replicated, arg::Int<"variant">)
OXA_REMOTE_CALL(WaveBroadcastStateChangeRPC, &Wave::local_onStateChange, CallKind::Replicated)
OXA_REMOTE_CALL(WaveShowWarningStripRPC, showStrip, CallKind::ClientEffect, arg::Point<"centre">,
                arg::Half<"radius", 0.0f>, arg::Bool<"safe zone">)
OXA_REMOTE_CALL(WaveStartWaveRPC, &Wave::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveCreateWaveRPC, &Wave::local_createWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveEndWaveRPC, &Wave::local_endWave, CallKind::Replicated)

Wave::Wave() = default;
Wave::~Wave() = default;

// Null both without rules and when the current rules are not a GameField, so the bodies below test
// the result.
GameField* Wave::controller() { return dynamic_cast<GameField*>(GameRules::current()); }

void Wave::setVariant(Wave* wave, int32_t v) { WaveSetVariantRPC::send(wave, v); }
void Wave::broadcastStateChange(Wave* wave) { WaveBroadcastStateChangeRPC::send(wave); }
void Wave::showWarningStrip(Wave* wave, float x, float y, float, float radius, bool bSafeZone) {
  WaveShowWarningStripRPC::send(wave, Vector3(x, y, 0.0f), radius, bSafeZone);
}
void Wave::startWave(Wave* wave) { WaveStartWaveRPC::send(wave); }
void Wave::createWave(Wave* wave) { WaveCreateWaveRPC::send(wave); }
void Wave::endWave(Wave* wave) { WaveEndWaveRPC::send(wave); }

void Wave::onStateChange() {
  // The state goes first so that local_onStateChange, which switches on it, finds the new stage on
  // a client.
  netSetState(this, state);
  broadcastStateChange(this);
}

void Wave::local_startWave() {
  GameField* gc = controller();
  const int32_t waveInPlanet = gc ? gc->waveInPlanet : 0;
  // A subclass sets bBoss and its own track before it calls this body, as WaveBossSuperchick does;
  // set afterwards, they would miss this choice.
  if (bBoss) {
    starfieldSpeed = 0.0f;
    if (musicTrack == MUSIC_NONE) musicTrack = BOSS_MUSIC;
  } else {
    // The count starts at 0: the first wave of a planet scrolls at 25, the fourth at 100.
    starfieldSpeed = float(waveInPlanet + 1) * 25.0f;
  }
  if (!gc) return;
  // setMessage runs on the clients only, each from its own copy of this body.
  if (headerText != 0)
    GameField::setMessage(gc, 1, headerText, "", 3.0f);
  else
    GameField::setMessage(gc, 1, 0, formatString(text(tid::WAVEX), gc->wave + 1), 3.0f);
  if (titleText != 0) GameField::setMessage(gc, 2, titleText, "", 3.0f);
  if (subtitleText != 0) GameField::setMessage(gc, 3, subtitleText, "", 3.0f);
}

// Not pure virtual, because Wave itself is registered with a maker and so has to be constructible.
void Wave::local_createWave() { OXA_ERROR("Attempt to create abstract wave."); }

void Wave::local_showWarningStrip(float x, float y, float z, float radius, bool bSafeZone) {
  GameField* gc = controller();
  // A peer without a picture (a headless client) has nothing to draw the band with.
  if (!gc || !gc->effectLayer || !oxa || !oxa->pOxaGraphics) return;
  // The centre loses its fraction towards zero: 12.7 becomes 12 and -12.7 becomes -12. The radius
  // is passed on unchanged.
  const float px = std::trunc(x), py = std::trunc(y);
  WarningStrip* strip = bSafeZone ? WarningStrip::makeSafeZone(px, py, z, radius)
                                  : WarningStrip::makeDangerZone(px, py, z, radius);
  gc->effectLayer->addChild(strip);
}

void Wave::local_endWave() {
  GameField* gc = controller();
  if (!gc) return;
  if (gc->lowerEnemyLayer) gc->lowerEnemyLayer->destroyChildren();
  if (gc->enemyLayer) gc->enemyLayer->destroyChildren();
}

bool Wave::isFinished() {
  const GameField* gc = controller();
  // Without a field the answer is false, so a wave outside a game never reports its end.
  return gc && gc->primaryEnemies == 0 && gc->secondaryEnemies == 0;
}

// The same body writes and reads, so the order of these calls is the packet's layout. Subclasses
// call it first and append their own fields.
void Wave::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  packet->doInt(variant);
  packet->doRaw(zoom);
  packet->doHalfFloat(starfieldSpeed);
  packet->doRaw(viewAngle);
  packet->doInt(musicTrack);
  packet->doBool(bBoss);
  packet->doBool(bKillBonus);
  packet->doBool(bKillBonusVoid);
  if (packet->bWriting || !packet->ok()) return;
  // A bad track costs only the music: the packet stays valid and reading goes on, unlike a bad
  // stage in WaveBossSuperchick, which fails the packet.
  if (musicTrack < 0 || musicTrack >= MUSIC_TRACK_COUNT) {
    logWarning("Wave::serializeState", "music track %d refused; the wave keeps the music.", musicTrack);
    musicTrack = MUSIC_NONE;
  }
}
