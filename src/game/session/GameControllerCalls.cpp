// The game controller's remote calls, declared once each, and their stubs. What a peer sends is
// checked where it is read: a messenger kind, text id, music number, wave number or view value
// the game cannot mean refuses the message it came in. The program's own bad values stay the
// bodies' fatal errors.
#include <limits>
#include <string>

#include "engine/core/RemoteCall.h"
#include "game/core/GameObject.h"
#include "game/session/ControllerHud.h"
#include "game/session/GameController.h"
#include "text/Language.h"

namespace {

constexpr int32_t MAX_MESSAGE_BYTES = 256;
// A view's zoom is a positive number.
constexpr float SMALLEST_ZOOM = std::numeric_limits<float>::denorm_min();

bool isMessengerKind(int32_t kind) { return ControllerHud::isMessengerKind(kind); }
// A text id names a text of the table; 0 or less sends the text itself.
bool isTextOrNone(int32_t textId) { return textId <= 0 || Language::isTableTextId(textId); }

// The point of the damage travels as two half floats.
void damageAllEnemiesAt(GameController* gc, GameObject* attacker, int32_t damage, int32_t kind, float x, float y) {
  gc->local_damageAllEnemies(attacker, damage, kind, Vector3(x, y, 0.0f));
}

// The object may have died on its way here.
void holdIfThere(GameController* gc, OxaBase* object) {
  if (object) gc->local_holdObject(object);
}

using MessageKind = arg::IntIf<"messenger kind", isMessengerKind>;
using MessageText = arg::IntIf<"text id", isTextOrNone>;

}  // namespace

OXA_REMOTE_CALL(GameControllerStartRPC, &GameController::local_start, CallKind::Replicated)
OXA_REMOTE_CALL(GameControllerStateChangeRPC, &GameController::local_onStateChange, CallKind::Replicated)
OXA_REMOTE_CALL(GameControllerCountCheatRPC, &GameController::local_countCheat, CallKind::Replicated)
OXA_REMOTE_CALL(GameControllerSetMessageRPC, &GameController::local_setMessage, CallKind::ClientEffect, MessageKind,
                MessageText, arg::Text<"text", MAX_MESSAGE_BYTES>, arg::Half<"seconds">)
OXA_REMOTE_CALL(GameControllerSetPlayerMessageRPC, &GameController::local_setPlayerMessage, CallKind::ClientEffect,
                arg::Dword<"host id">, MessageKind, MessageText, arg::Text<"text", MAX_MESSAGE_BYTES>,
                arg::Half<"seconds">)
OXA_REMOTE_CALL(GameControllerDamageAllEnemiesRPC, damageAllEnemiesAt, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Int<"damage">, arg::Int<"damage kind">, arg::Half<"x">,
                arg::Half<"y">)
OXA_REMOTE_CALL(GameControllerPlayMusicRPC, &GameController::local_playMusic, CallKind::Replicated,
                arg::Int<"music track", 0, MUSIC_TRACK_COUNT - 1>)
OXA_REMOTE_CALL(GameControllerStopMusicRPC, &GameController::local_stopMusic, CallKind::Replicated,
                arg::Half<"seconds">)
OXA_REMOTE_CALL(GameControllerSpawnWingmanRPC, &GameController::local_spawnWingman, CallKind::Replicated)
OXA_REMOTE_CALL(GameControllerRemoveWingmanRPC, &GameController::local_removeWingman, CallKind::Replicated)
OXA_REMOTE_CALL(GameControllerShakeRPC, &GameController::local_shake, CallKind::ClientEffect, arg::Half<"strength">,
                arg::Half<"seconds">)
// The server glides at the rate its clients read, so the peers' views stay in step; the
// heading of play turns at the same rate on every peer too: ships read it.
OXA_REMOTE_CALL(GameControllerSetZoomRPC, &GameController::local_setZoom, CallKind::Replicated,
                arg::Float<"zoom", SMALLEST_ZOOM>, arg::SharedHalf<"zoom rate">)
OXA_REMOTE_CALL(GameControllerSetRotationRPC, &GameController::local_setRotation, CallKind::Replicated,
                arg::Float<"angle">, arg::SharedHalf<"turn rate">)
OXA_REMOTE_CALL(GameControllerHoldObjectRPC, holdIfThere, CallKind::Replicated, arg::Unplaced<"held object">)
OXA_REMOTE_CALL(GameControllerSetWaveRPC, &GameController::local_setWave, CallKind::Replicated,
                arg::Int<"wave", 0, GameController::LAST_WAVE>)

// A change of stage, on the server or on every peer at once: the clients take the new stage
// number, then every peer enters the stage.
void GameController::onStateChange() {
  netSetState(this, state);
  GameControllerStateChangeRPC::send(this);
}

void GameController::start(GameController* gc) { GameControllerStartRPC::send(gc); }
// The controller is the one kind of field.
void GameField::setMessage(GameField* f, int32_t kind, int32_t textId, const std::string& text, float seconds) {
  GameControllerSetMessageRPC::send(static_cast<GameController*>(f), kind, textId, text, seconds);
}
void GameField::setPlayerMessage(GameField* f, uint32_t hostId, int32_t kind, int32_t textId, const std::string& text,
                                 float seconds) {
  GameControllerSetPlayerMessageRPC::send(static_cast<GameController*>(f), hostId, kind, textId, text, seconds);
}
void GameField::damageAllEnemies(GameField* f, GameObject* attacker, int32_t damage, int32_t kind, Vector3 at) {
  GameControllerDamageAllEnemiesRPC::send(static_cast<GameController*>(f), attacker, damage, kind, at.x, at.y);
}
void GameField::playMusic(GameField* f, MusicTrack track) {
  GameControllerPlayMusicRPC::send(static_cast<GameController*>(f), track);
}
void GameField::stopMusic(GameField* f, float seconds) {
  GameControllerStopMusicRPC::send(static_cast<GameController*>(f), seconds);
}
void GameField::spawnWingman(GameField* f) { GameControllerSpawnWingmanRPC::send(static_cast<GameController*>(f)); }
void GameField::removeWingman(GameField* f) { GameControllerRemoveWingmanRPC::send(static_cast<GameController*>(f)); }
void GameField::shake(GameField* f, float strength, float seconds) {
  GameControllerShakeRPC::send(static_cast<GameController*>(f), strength, seconds);
}
void GameField::setZoom(GameField* f, float newZoom, float rate) {
  GameControllerSetZoomRPC::send(static_cast<GameController*>(f), newZoom, rate);
}
void GameField::setRotation(GameField* f, float angle, float rate) {
  GameControllerSetRotationRPC::send(static_cast<GameController*>(f), angle, rate);
}
void GameField::holdObject(GameField* f, OxaBase* object) {
  GameControllerHoldObjectRPC::send(static_cast<GameController*>(f), object);
}
void GameField::setWave(GameField* f, int32_t newWave) {
  GameControllerSetWaveRPC::send(static_cast<GameController*>(f), newWave);
}
void GameField::countCheat(GameField* f) { GameControllerCountCheatRPC::send(static_cast<GameController*>(f)); }
