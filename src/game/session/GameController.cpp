#include "game/session/GameController.h"

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ContextBlender.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/GameCamera.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Starfield.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/session/GameControllerCalls.h"
#include "game/session/GameHud.h"
#include "game/session/GameObject.h"
#include "game/session/GameOverlayBlender.h"
#include "game/session/HitSphere.h"
#include "engine/core/ObjectRefNode.h"
#include "game/session/Wave.h"
#include "platform/audio/Audio.h"
#include "text/Language.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameController, Context, makeRegisteredObject<GameController>)

namespace {
constexpr float HALF_PI = 1.5707964f;

NetRole* netRole() { return static_cast<NetRole*>(THEROLE); }
bool onServer() { return THEROLE && THEROLE->isServer(); }

// Registers a new object of the controller's start on this peer, in step with the others.
template <class T>
T* makeRegistered() {
  T* object = new T();
  netRole()->registerObject(object);
  return object;
}

// A reference of the state copy: written as it is; read only when it names an object of the
// expected class, since the controller's code relies on each one's kind.
template <class T>
void doReference(Packet* p, T*& field, const char* name) {
  OxaBase* o = field;
  p->doPointer2(o);
  if (p->bWriting || !p->ok()) return;
  T* typed = dynamic_cast<T*>(o);
  if (o && !typed) {
    logWarning("GameController::serializeState", "%s is object %d of another class; the reference is kept.", name,
               o->objectUID);
    return;
  }
  field = typed;
}
template <class T>
void doReferenceAs(Packet* p, ObjectRef& ref, const char* name) {
  T* o = static_cast<T*>(ref.get());
  doReference(p, o, name);
  if (!p->bWriting) ref.setTarget(o);
}
}  // namespace

GameController::GameController() { viewAngle.setTarget(HALF_PI, 0); }

GameController::~GameController() {
  for (ObjectRef* ref : {&wingman, &currentWave, &holdingContainer}) {
    OxaBase* o = ref->get();
    ref->setTarget(nullptr);
    if (o) o->destroy();
  }
  // The game's music ends with it; the menus start their own.
  if (oxa && oxa->pOxaAudio && oxa->pOxaAudio->pMusic) {
    platform::audio::channelStop(oxa->pOxaAudio->pMusic->pStream);
    oxa->pOxaAudio->pMusic = nullptr;
  }
  if (rulesRole) GameRules::leave(rulesRole, this);
}

Wave* GameController::getCurrentWave() const { return static_cast<Wave*>(currentWave.get()); }

GameController* GameController::current() { return dynamic_cast<GameController*>(GameRules::current()); }

SmoothCamera* GameController::gameCamera() const {
  return viewBlender ? static_cast<SmoothCamera*>(viewBlender->camera) : nullptr;
}
SmoothCamera* GameController::backgroundCamera() const {
  return overlayBlender ? static_cast<SmoothCamera*>(overlayBlender->camera) : nullptr;
}

void GameController::local_start() {
  if (gameState) {
    const ProfileData& profile = gameState->profiles.current();
    difficulty = profile.difficulty;
    for (int i = 0; i < UNLOCKABLE_COUNT; ++i) unlockables[i] = profile.unlockableOn[i] != 0;
  }
  bWingmanAllowed = netRole()->gameType == NetRole::GAME_LOCAL && gameState && gameState->settings.bAllowWingman;
  setWave(this, 0);

  overlayBlender = makeRegistered<GameOverlayBlender>();
  netAddChild(this, overlayBlender);
  viewBlender = makeRegistered<ContextBlender>();
  netAddChild(this, viewBlender);
  hud = makeRegistered<GameHud>();
  netAddChild(this, hud);
  holdingContainer.setTarget(makeRegistered<OxaBase>());
  for (OxaBase** layer : {&effectLayer, &collectibleLayer, &enemyShotLayer, &lowerEnemyLayer, &enemyLayer,
                          &playerShotLayer, &flareLayer, &wingmanLayer, &satelliteLayer, &shipLayer, &topEffectLayer}) {
    *layer = makeRegistered<OxaBase>();
    netAddChild(viewBlender, *layer);
  }
  rulesRole = THEROLE;
  GameRules::enter(rulesRole, this);
  netGotoState(this, 1, 0.0);
}

void GameController::serializeState(Packet* packet) {
  Context::serializeState(packet);
  packet->doInt(state);
  float inState = float(timeInState);
  packet->doHalfFloat(inState);
  if (!packet->bWriting) timeInState = inState;
  doReference(packet, overlayBlender, "overlayBlender");
  doReference(packet, viewBlender, "viewBlender");
  doReference(packet, hud, "hud");
  doReferenceAs<OxaBase>(packet, holdingContainer, "holdingContainer");
  doReference(packet, enemyShotLayer, "enemyShotLayer");
  doReference(packet, collectibleLayer, "collectibleLayer");
  doReference(packet, effectLayer, "effectLayer");
  doReference(packet, lowerEnemyLayer, "lowerEnemyLayer");
  doReference(packet, enemyLayer, "enemyLayer");
  doReference(packet, playerShotLayer, "playerShotLayer");
  doReference(packet, flareLayer, "flareLayer");
  doReference(packet, wingmanLayer, "wingmanLayer");
  doReference(packet, satelliteLayer, "satelliteLayer");
  doReference(packet, shipLayer, "shipLayer");
  doReference(packet, topEffectLayer, "topEffectLayer");
  doReferenceAs<OxaBase>(packet, wingman, "wingman");
  doReferenceAs<Wave>(packet, currentWave, "currentWave");
  packet->doRaw(zoom);
  viewAngle.serializeState(packet);
  for (bool& u : unlockables) packet->doBool(u);
  packet->doBool(bWingmanAllowed);
  packet->doBool(bRestoredFromSavegame);
  packet->doInt(wave);
  packet->doInt(planet);
  packet->doInt(waveInPlanet);
  packet->doInt(difficulty);
  packet->doRaw(campaignProgress);
  packet->doRaw(planetProgress);
  packet->doInt(musicTrack);
  packet->doInt(cheatCount);
  packet->doInt(waveStats.progressTotal);
  packet->doInt(waveStats.progressDone);
  if (packet->bWriting || !packet->ok()) return;
  // A copy is outside data: what indexes tables or scales the view is brought into range.
  if (wave < 0 || wave > LAST_WAVE || planet != wave / 10 || waveInPlanet != wave % 10) {
    logWarning("GameController::serializeState", "wave %d (planet %d, %d) refused; wave 0 is used.", wave, planet,
               waveInPlanet);
    wave = planet = waveInPlanet = 0;
  }
  if (difficulty < 0 || difficulty > 2) {
    logWarning("GameController::serializeState", "difficulty %d refused; 0 is used.", difficulty);
    difficulty = 0;
  }
  if (musicTrack < 0 || musicTrack >= MUSIC_TRACK_COUNT) {
    logWarning("GameController::serializeState", "music track %d refused; no music.", musicTrack);
    musicTrack = MUSIC_NONE;
  }
  if (!(std::isfinite(zoom) && zoom > 0.0f)) {
    logWarning("GameController::serializeState", "zoom %g refused; 1 is used.", double(zoom));
    zoom = 1.0f;
  }
}

void GameController::netPostReplicate() {
  const float w = float(LOGICAL_WIDTH);
  if (SmoothCamera* c = backgroundCamera()) c->basePoint = Vector3(0, 0, -((zoom + 1.0f) / 2.0f) * w / 2.0f);
  if (SmoothCamera* c = gameCamera()) c->basePoint = Vector3(0, 0, -zoom * w / 2.0f);
  // A client that joined late has the rules from here on.
  if (THEROLE && rulesRole != THEROLE) {
    if (rulesRole) GameRules::leave(rulesRole, this);
    rulesRole = THEROLE;
    GameRules::enter(rulesRole, this);
  }
  if (onServer() || !THEROLE) return;
  local_playMusic(musicTrack);
  if (overlayBlender && overlayBlender->backStarfield)
    overlayBlender->backStarfield->setStyle(PlanetData::getStarfieldStyle(planet));
}

EdgeRect GameController::getPlayfieldBounds() const {
  const float hw = float(LOGICAL_WIDTH / 2), hh = float(LOGICAL_HEIGHT / 2);
  return {-hw * zoom, hh * zoom, hw * zoom, -hh * zoom};
}

bool GameController::isProgressIndicatorShown() const {
  const Wave* w = getCurrentWave();
  return state == 7 && waveStats.progressTotal > 0 && ((w && w->bBoss) || unlockables[3]);
}

bool GameController::isTutorialEnabled() { return gameState && gameState->settings.bTutorial; }

void GameController::gotoState(int32_t newState, double delay) { netGotoState(this, newState, delay); }

void GameController::onStateChange() {
  netSetState(this, state);
  GameControllerStateChangeRPC m(this);
  RPC::call(m);
}

void GameController::local_onStateChange() {}

void GameController::tickContents(double t, double dt) { OxaBase::tick(t, dt); }

void GameController::renderContents() { OxaBase::render(); }

void GameController::countEnemy(bool bPrimary) { ++(bPrimary ? primaryEnemies : secondaryEnemies); }

bool GameController::rollKeyCarrier() { return false; }

Wave* GameController::createWaveObject() { return nullptr; }

// The stubs.

void GameController::start(GameController* gc) {
  GameControllerStartRPC m(gc);
  RPC::call(m);
}
void GameController::setMessage(GameController* gc, int32_t kind, int32_t textId, const std::string& text,
                                float seconds) {
  GameControllerSetMessageRPC m(gc, kind, textId, text, seconds);
  RPC::call(m);
}
void GameController::setPlayerMessage(GameController* gc, uint32_t hostId, int32_t kind, int32_t textId,
                                      const std::string& text, float seconds) {
  GameControllerSetPlayerMessageRPC m(gc, hostId, kind, textId, text, seconds);
  RPC::call(m);
}
void GameController::damageAllEnemies(GameController* gc, GameObject* attacker, int32_t damage, int32_t kind,
                                      Vector3 at) {
  GameControllerDamageAllEnemiesRPC m(gc, attacker, damage, kind, at.x, at.y);
  RPC::call(m);
}
void GameController::playMusic(GameController* gc, MusicTrack track) {
  GameControllerPlayMusicRPC m(gc, track);
  RPC::call(m);
}
void GameController::stopMusic(GameController* gc, float seconds) {
  GameControllerStopMusicRPC m(gc, seconds);
  RPC::call(m);
}
void GameController::spawnWingman(GameController* gc) {
  GameControllerSpawnWingmanRPC m(gc);
  RPC::call(m);
}
void GameController::removeWingman(GameController* gc) {
  GameControllerRemoveWingmanRPC m(gc);
  RPC::call(m);
}
void GameController::shake(GameController* gc, float strength, float seconds) {
  GameControllerShakeRPC m(gc, strength, seconds);
  RPC::call(m);
}
void GameController::setZoom(GameController* gc, float newZoom, float rate) {
  GameControllerSetZoomRPC m(gc, newZoom, rate);
  RPC::call(m);
}
void GameController::setRotation(GameController* gc, float angle, float rate) {
  GameControllerSetRotationRPC m(gc, angle, rate);
  RPC::call(m);
}
void GameController::holdObject(GameController* gc, OxaBase* object) {
  GameControllerHoldObjectRPC m(gc, object);
  RPC::call(m);
}
void GameController::setWave(GameController* gc, int32_t newWave) {
  GameControllerSetWaveRPC m(gc, newWave);
  RPC::call(m);
}

// The bodies.

void GameController::local_setMessage(int32_t kind, int32_t textId, const std::string& text, float seconds) {
  ChildGroup* messenger = hud ? hud->messenger(kind) : nullptr;
  if (!messenger && !GameHud::isMessengerKind(kind)) OXA_ERROR("Unknown messenger.");
  if (!messenger) return;
  const std::string shown = textId > 0 && oxa && oxa->pLanguage ? std::string(oxa->pLanguage->getText(textId)) : text;
  if (messenger->font) messenger->build(shown, seconds);
}

void GameController::local_setPlayerMessage(uint32_t hostId, int32_t kind, int32_t textId, const std::string& text,
                                            float seconds) {
  if (netRole()->hostUID == hostId) local_setMessage(kind, textId, text, seconds);
}

void GameController::local_damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kind, Vector3 at) {
  ServerOnlyBlock serverPart;
  if (!serverPart.runs()) return;
  GameObject* previous = nullptr;
  for (ChildIterator it(&enemySpheres); !it.bEnd; it.advance()) {
    auto* sphere = dynamic_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
    if (!sphere || !sphere->bEnabled || !sphere->bInBounds || !sphere->owner || sphere->owner->bIntangible) continue;
    if (sphere->owner == previous) continue;
    previous = sphere->owner;
    HitSphere::damageOwner(sphere, attacker, damage, kind, at.x, at.y, 0.0f);
  }
}

void GameController::local_playMusic(MusicTrack track) {
  musicTrack = track;
  if (onServer() || !THEROLE || netRole()->bSilent) return;
  if (!gameState || !gameState->settings.bInGameMusic || !oxa || !oxa->pOxaAudio) return;
  OxaAudio& audioService = *oxa->pOxaAudio;
  SoundStream* stream = PlanetData::musicEnum2SoundStream(track);
  if (stream == audioService.pMusic) return;
  if (audioService.pMusic) platform::audio::channelStop(audioService.pMusic->pStream);
  audioService.pMusic = stream;
  if (stream) stream->play();
}

void GameController::local_stopMusic(float seconds) {
  musicTrack = MUSIC_NONE;
  if (onServer() || !THEROLE || netRole()->bSilent || !oxa || !oxa->pOxaAudio) return;
  OxaAudio& audioService = *oxa->pOxaAudio;
  if (!audioService.pMusic) return;
  audioService.pMusic->setVolume(0.0f, seconds);
  audioService.pMusic = nullptr;
}

void GameController::local_spawnWingman() {
  // The wingman's ship class is not part of the game yet: no ship is made.
}

void GameController::local_removeWingman() {
  OxaBase* ship = wingman.get();
  wingman.setTarget(nullptr);
  if (ship) ship->destroy();
}

void GameController::local_shake(float strength, float seconds) {
  for (SmoothCamera* c : {backgroundCamera(), gameCamera()}) {
    if (!c) continue;
    c->shakeStrength = strength;
    c->shakeDuration = seconds;
    c->shakeTime = 0.0;
  }
}

void GameController::local_setZoom(float newZoom, float rate) {
  zoom = newZoom;
  const float w = float(LOGICAL_WIDTH);
  const double duration = rate > 0.0f ? 1.0 / double(rate) : 0.0;
  const struct {
    SmoothCamera* camera;
    float z;
  } moves[] = {{backgroundCamera(), -((newZoom + 1.0f) / 2.0f) * w * 0.5f}, {gameCamera(), -newZoom * w * 0.5f}};
  for (const auto& m : moves) {
    if (!m.camera) continue;
    auto* key = new GameCamera(0, 0, m.z);
    key->duration = duration;
    m.camera->addChild(key);
  }
}

void GameController::local_setRotation(float angle, float rate) {
  viewAngle.rate = rate;
  viewAngle.setTarget(angle, 0);
  if (overlayBlender) GameOverlayBlender::setStarfieldAngle(overlayBlender, angle);
}

void GameController::local_holdObject(OxaBase* object) {
  netAddChild(getHoldingContainer(), object);
  if (auto* g = dynamic_cast<GameObject*>(object)) GameObject::setIntangible(g, true);
}

void GameController::local_setWave(int32_t newWave) {
  wave = newWave < 0 ? 0 : (newWave > LAST_WAVE ? LAST_WAVE : newWave);
  planet = wave / 10;
  waveInPlanet = wave % 10;
  OXA_ASSERT(planet <= NUMPLANETS);
}
