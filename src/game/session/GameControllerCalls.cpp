#include "game/session/GameControllerCalls.h"

#include <cmath>
#include <cstdarg>

#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyDWORD.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/GameController.h"
#include "game/session/ControllerHud.h"
#include "game/core/GameObject.h"
#include "text/Language.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerStartRPC, RPC, makeRegisteredMessage<GameControllerStartRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerStateChangeRPC, RPC, makeRegisteredMessage<GameControllerStateChangeRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerCountCheatRPC, RPC, makeRegisteredMessage<GameControllerCountCheatRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerSetMessageRPC, RPC, makeRegisteredMessage<GameControllerSetMessageRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerSetPlayerMessageRPC, RPC,
                           makeRegisteredMessage<GameControllerSetPlayerMessageRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerDamageAllEnemiesRPC, RPC,
                           makeRegisteredMessage<GameControllerDamageAllEnemiesRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerPlayMusicRPC, RPC, makeRegisteredMessage<GameControllerPlayMusicRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerStopMusicRPC, RPC, makeRegisteredMessage<GameControllerStopMusicRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerSpawnWingmanRPC, RPC, makeRegisteredMessage<GameControllerSpawnWingmanRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerRemoveWingmanRPC, RPC,
                           makeRegisteredMessage<GameControllerRemoveWingmanRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerShakeRPC, RPC, makeRegisteredMessage<GameControllerShakeRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerSetZoomRPC, RPC, makeRegisteredMessage<GameControllerSetZoomRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerSetRotationRPC, RPC, makeRegisteredMessage<GameControllerSetRotationRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerHoldObjectRPC, RPC, makeRegisteredMessage<GameControllerHoldObjectRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(GameControllerSetWaveRPC, RPC, makeRegisteredMessage<GameControllerSetWaveRPC>)

namespace {
constexpr int32_t MAX_MESSAGE_BYTES = 256;

bool reading(const Packet* p) { return !p->bWriting && p->ok(); }

// The message's text arguments: kind, text id, text, seconds.
void doMessageArgs(Packet* p, int32_t& kind, int32_t& textId, std::string& text, float& seconds) {
  p->doInt(kind);
  p->doInt(textId);
  p->doUString(text, MAX_MESSAGE_BYTES);
  p->doHalfFloat(seconds);
}
// Why a peer's message arguments cannot be shown, or the empty text.
std::string messageProblem(int32_t kind, int32_t textId) {
  if (!ControllerHud::isMessengerKind(kind)) return formatString("messenger kind %d refused", kind);
  if (textId > 0 && !Language::isTableTextId(textId)) return formatString("text id %d refused", textId);
  return "";
}
}  // namespace

GameController* GameControllerCall::controller(const char* operation) const {
  auto* gc = dynamic_cast<GameController*>(target);
  if (!gc) logWarning(operation, "the target is not the game controller; call dropped.");
  return gc;
}

void GameControllerCall::refuse(const char* function, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string why = vformatString(format, args);
  va_end(args);
  logWarning(function, "%s; call dropped.", why.c_str());
  bRefused = true;
}

void GameControllerStartRPC::execute() {
  if (GameController* gc = controller("GameController::start")) gc->local_start();
}

void GameControllerStateChangeRPC::execute() {
  GameController* gc = controller("GameController::onStateChange");
  if (!gc) return;
  // A client learns of the server's timed change only now: its clock in the state starts
  // here, as the server's did, and the change it was parked for has happened.
  gc->timeInState = 0.0;
  gc->stateGoto = gc->state;
  gc->stateLeft = 0.0;
  gc->local_onStateChange();
}

void GameControllerCountCheatRPC::execute() {
  if (GameController* gc = controller("GameController::countCheat")) ++gc->cheatCount;
}

void GameControllerSetMessageRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  doMessageArgs(p, kind, textId, text, seconds);
  if (!reading(p)) return;
  const std::string problem = messageProblem(kind, textId);
  if (!problem.empty()) refuse("GameControllerSetMessageRPC::serializeArgs", "%s", problem.c_str());
}
void GameControllerSetMessageRPC::describeArgs(PropertyContainer* c) {
  addIntProperty(c, "", &kind);
  addIntProperty(c, "", &textId);
  addStringProperty(c, "", &text);
  addFloatProperty(c, "", &seconds);
}
void GameControllerSetMessageRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::setMessage")) gc->local_setMessage(kind, textId, text, seconds);
}

void GameControllerSetPlayerMessageRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doRaw(hostId);
  doMessageArgs(p, kind, textId, text, seconds);
  if (!reading(p)) return;
  const std::string problem = messageProblem(kind, textId);
  if (!problem.empty()) refuse("GameControllerSetPlayerMessageRPC::serializeArgs", "%s", problem.c_str());
}
void GameControllerSetPlayerMessageRPC::describeArgs(PropertyContainer* c) {
  c->add(new PropertyDWORD("", 0, &hostId));
  addIntProperty(c, "", &kind);
  addIntProperty(c, "", &textId);
  addStringProperty(c, "", &text);
  addFloatProperty(c, "", &seconds);
}
void GameControllerSetPlayerMessageRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::setPlayerMessage"))
    gc->local_setPlayerMessage(hostId, kind, textId, text, seconds);
}

void GameControllerDamageAllEnemiesRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doPointer2(attacker);
  p->doInt(damage);
  p->doInt(kind);
  p->doHalfFloat(x);
  p->doHalfFloat(y);
  if (reading(p) && attacker && !dynamic_cast<GameObject*>(attacker))
    refuse("GameControllerDamageAllEnemiesRPC::serializeArgs", "attacker %d is not a game object",
           attacker->objectUID);
}
void GameControllerDamageAllEnemiesRPC::describeArgs(PropertyContainer* c) {
  addPointerProperty(c, "", &attacker);
  addIntProperty(c, "", &damage);
  addIntProperty(c, "", &kind);
  addFloatProperty(c, "", &x);
  addFloatProperty(c, "", &y);
}
void GameControllerDamageAllEnemiesRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::damageAllEnemies"))
    gc->local_damageAllEnemies(dynamic_cast<GameObject*>(attacker), damage, kind, Vector3(x, y, 0.0f));
}

void GameControllerPlayMusicRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doInt(track);
  if (reading(p) && (track < 0 || track >= MUSIC_TRACK_COUNT))
    refuse("GameControllerPlayMusicRPC::serializeArgs", "music track %d refused", track);
}
void GameControllerPlayMusicRPC::describeArgs(PropertyContainer* c) { addIntProperty(c, "", &track); }
void GameControllerPlayMusicRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::playMusic")) gc->local_playMusic(track);
}

void GameControllerStopMusicRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doHalfFloat(seconds);
}
void GameControllerStopMusicRPC::describeArgs(PropertyContainer* c) { addFloatProperty(c, "", &seconds); }
void GameControllerStopMusicRPC::execute() {
  if (GameController* gc = controller("GameController::stopMusic")) gc->local_stopMusic(seconds);
}

void GameControllerSpawnWingmanRPC::execute() {
  if (GameController* gc = controller("GameController::spawnWingman")) gc->local_spawnWingman();
}

void GameControllerRemoveWingmanRPC::execute() {
  if (GameController* gc = controller("GameController::removeWingman")) gc->local_removeWingman();
}

void GameControllerShakeRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doHalfFloat(strength);
  p->doHalfFloat(seconds);
}
void GameControllerShakeRPC::describeArgs(PropertyContainer* c) {
  addFloatProperty(c, "", &strength);
  addFloatProperty(c, "", &seconds);
}
void GameControllerShakeRPC::execute() {
  if (GameController* gc = controller("GameController::shake")) gc->local_shake(strength, seconds);
}

void GameControllerSetZoomRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doRaw(zoom);
  // The server glides at the rate its clients read, so the peers' views stay in step.
  doSharedHalfFloat(p, rate);
  if (reading(p) && !(std::isfinite(zoom) && zoom > 0.0f))
    refuse("GameControllerSetZoomRPC::serializeArgs", "zoom %g refused", double(zoom));
}
void GameControllerSetZoomRPC::describeArgs(PropertyContainer* c) {
  addFloatProperty(c, "", &zoom);
  addFloatProperty(c, "", &rate);
}
void GameControllerSetZoomRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::setZoom")) gc->local_setZoom(zoom, rate);
}

void GameControllerSetRotationRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doRaw(angle);
  // The heading of play turns at the same rate on every peer: ships read it.
  doSharedHalfFloat(p, rate);
  if (reading(p) && !std::isfinite(angle))
    refuse("GameControllerSetRotationRPC::serializeArgs", "an angle that is not a number");
}
void GameControllerSetRotationRPC::describeArgs(PropertyContainer* c) {
  addFloatProperty(c, "", &angle);
  addFloatProperty(c, "", &rate);
}
void GameControllerSetRotationRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::setRotation")) gc->local_setRotation(angle, rate);
}

void GameControllerHoldObjectRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doPointer2(object);
  if (reading(p) && object && object->getParent())
    refuse("GameControllerHoldObjectRPC::serializeArgs", "object %d already has a parent", object->objectUID);
}
void GameControllerHoldObjectRPC::describeArgs(PropertyContainer* c) { addPointerProperty(c, "", &object); }
void GameControllerHoldObjectRPC::execute() {
  // The object may have died on its way here.
  if (bRefused || !object) return;
  if (GameController* gc = controller("GameController::holdObject")) gc->local_holdObject(object);
}

void GameControllerSetWaveRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doInt(wave);
  if (reading(p) && (wave < 0 || wave > GameController::LAST_WAVE))
    refuse("GameControllerSetWaveRPC::serializeArgs", "wave %d refused", wave);
}
void GameControllerSetWaveRPC::describeArgs(PropertyContainer* c) { addIntProperty(c, "", &wave); }
void GameControllerSetWaveRPC::execute() {
  if (bRefused) return;
  if (GameController* gc = controller("GameController::setWave")) gc->local_setWave(wave);
}
