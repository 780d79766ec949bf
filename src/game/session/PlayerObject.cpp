#include "game/session/PlayerObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/MakeByName.h"
#include "game/core/Spawn.h"
#include "game/session/GameController.h"
#include "game/session/GameLayer.h"
#include "game/session/GameOverlayBlender.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/session/ShipAttachment.h"
#include "game/session/ShipDock.h"
#include "game/session/ShipSteering.h"
#include "game/session/SpecialWeapon.h"
#include "engine/media/Texture.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/Sound.h"
#include "game/effects/Effects.h"
#include "game/effects/ExhaustSpaceship.h"
#include "game/effects/ParticleBurst.h"
#include "engine/core/Easing.h"
#include "engine/media/FontQuad.h"
#include "engine/media/LabelDrawable.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "game/app/StoredRange.h"
#include "game/session/ShipWeapon.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObject, GameObject, makeRegisteredObject<PlayerObject>)

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr float PI_F = 3.14159265f;
// A role without its own update interval (tools) glides at the networked games' rate.
constexpr double DEFAULT_UPDATE_INTERVAL = 0.05;
constexpr int UNLOCKABLE_HENSOLO_SHIP = 12;
// The game controller's state while a wave is being played.
constexpr int32_t CONTROLLER_PLAYING = 7;

// Looked up where a client needs them: a sound or picture of the ship's own that is not there
// leaves it out rather than stopping the game.
template <class T>
T* resourceNamed(const char* name) {
  return oxa && oxa->pResourceManager ? oxa->pResourceManager->getOptional<T>(name) : nullptr;
}
// A framed bubble has vertices of its own: only where this machine can draw.
bool canDraw() { return oxa && oxa->pOxaGraphics && oxa->pOxaGraphics->dxDevice; }


}  // namespace

OXA_REMOTE_CALL(PlayerObjectConstructRPC, &PlayerObject::local_construct, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">)
// The server keeps the point its clients read, for a forced sync (see syncPosition).
OXA_REMOTE_CALL(PlayerObjectSyncPositionRPC, &PlayerObject::local_syncPosition, CallKind::ClientEffect,
                arg::Point<"position">, arg::Bool<"force">)
// The server stands its ship where the clients read it.
OXA_REMOTE_CALL(PlayerObjectTeleportRPC, &PlayerObject::local_teleport, CallKind::Replicated, arg::Point<"position">)
// A type outside the weapon table would index past it.
OXA_REMOTE_CALL(PlayerObjectSetWeaponRPC, &PlayerObject::local_setWeapon, CallKind::Replicated,
                arg::Int<"weapon type", 0, ShipWeapon::TYPE_COUNT - 1>, arg::Int<"weapon level">)
// The server keeps the heat its clients read, so the overheat rule sees the same number.
OXA_REMOTE_CALL(PlayerObjectSetHeatRPC, &PlayerObject::local_setHeat, CallKind::Replicated, arg::SharedHalf<"heat">)
OXA_REMOTE_CALL(PlayerObjectSetOverheatedRPC, &PlayerObject::local_setOverheated, CallKind::Replicated,
                arg::Bit<"overheated">)
OXA_REMOTE_CALL(PlayerObjectRecoilRPC, &PlayerObject::local_recoil, CallKind::Replicated, arg::SharedHalf<"strength">,
                arg::SharedHalf<"rate">)

PlayerObject::PlayerObject()
    : specialWeapon(this),
      attachments(this),
      docks(this),
      primaryWeapon(this),
      positionSmoother(0, static_cast<float>(1.0 / (netRole() && netRole()->stepPeriod > 0.0
                                                         ? netRole()->stepPeriod
                                                         : DEFAULT_UPDATE_INTERVAL))) {
  if (Skin* marker = findSkin("networkPredictor:0")) predictorMarker.setSkin(marker);
  model.updateSkin(SpaceshipModel::STYLE_CLASSIC);
  model.owner = this;
}

// The containers go through the network's deletion like every registered object.
PlayerObject::~PlayerObject() {
  for (ObjectRef* ref : {&attachments, &docks, &primaryWeapon, &specialWeapon}) {
    OxaBase* container = ref->get();
    ref->setTarget(nullptr);
    if (container && container->isValidUID()) container->destroy();
  }
}

PlayerInfo* PlayerObject::owner() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

bool PlayerObject::isLocalShip() const {
  NetRole* role = netRole();
  PlayerInfo* player = owner();
  return role && role->isClient() && player && player->hostUID == role->hostUID;
}

EdgeRect PlayerObject::currentShipBounds() {
  GameController* gc = GameController::current();
  return gc ? gc->shipBounds : EdgeRect{0, 0, 0, 0};
}

float PlayerObject::currentViewAngle() {
  GameController* gc = GameController::current();
  return gc ? gc->viewAngle.value : HALF_PI;
}

ShipWeapon* PlayerObject::weapon() const { return dynamic_cast<ShipWeapon*>(primaryWeapon.get()); }

float PlayerObject::screenPixelSize() {
  GameController* gc = GameController::current();
  SmoothCamera* camera = gc ? gc->gameCamera() : nullptr;
  if (!camera || !(gc->zoom > 0.0f)) return 1.0f;
  const int width = oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : GameController::LOGICAL_WIDTH;
  return camera->basePoint.z / (-static_cast<float>(width) / 2.0f) / gc->zoom;
}

void PlayerObject::setWeapon(PlayerObject* ship, int32_t type, int32_t level) {
  PlayerObjectSetWeaponRPC::send(ship, type, level);
}

void PlayerObject::setHeat(PlayerObject* ship, float value) { PlayerObjectSetHeatRPC::send(ship, value); }

void PlayerObject::setOverheated(PlayerObject* ship, bool flag) { PlayerObjectSetOverheatedRPC::send(ship, flag); }

void PlayerObject::recoil(PlayerObject* ship, float strength, float rate) {
  PlayerObjectRecoilRPC::send(ship, strength, rate);
}

void PlayerObject::local_setWeapon(int32_t type, int32_t level) {
  if (OxaBase* old = primaryWeapon.get()) {
    primaryWeapon.setTarget(nullptr);
    old->destroy();
  }
  const char* weaponClass = ShipWeapon::className(type);
  if (!weaponClass) OXA_ERROR("Unknown weapon type.");
  ShipWeapon* w = spawnByName<ShipWeapon>(weaponClass, nullptr, [&](ShipWeapon* made) {
    primaryWeapon.setTarget(made);
    made->sendOwner(owner());
  });
  w->sendPowerLevel(level);
  setHeat(this, 1.0f);
}

void PlayerObject::local_setHeat(float value) {
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  heat = static_cast<int32_t>(clamped * static_cast<float>(HEAT_COLD));
}

void PlayerObject::local_setOverheated(bool flag) {
  bOverheated = flag ? 1 : 0;
  ClientOnlyBlock only;
  if (!only.runs() || !flag || !oxa || !oxa->pResourceManager) return;
  GameController* gc = GameController::current();
  if (gc && gc->topEffectLayer) {
    const float p = screenPixelSize();
    const char* text = oxa->pLanguage ? oxa->pLanguage->getText(tid::OVERHEAT) : "";
    auto* label = new LabelDrawable(position.x, position.y + 20.0f, 0.0f, text,
                                    oxa->pResourceManager->get<FontQuad>("fontSmallOutline"), 0xFFFF8000, 0.0f, 64.0f,
                                    0.0f, 1.5);
    label->setScaleXY(p);
    gc->topEffectLayer->addChild(label);
  }
  playSoundRandomPitch(oxa->pResourceManager->get<Sound>("overheat"), position, 0.0f, 0.0f);
}

void PlayerObject::local_recoil(float strength, float rate) {
  if (std::fabs(strength) < std::fabs(recoilOffset.value)) return;
  recoilOffset.rate = rate;
  recoilOffset.setValue(strength);
  recoilOffset.setTarget(0.0f, 0.0f);
}

void PlayerObject::tickOverheat() {
  if (!isOverheated()) {
    if (getHeat() <= 0.0f) setOverheated(this, true);
  } else if (getHeat() >= 1.0f) {
    setHeat(this, 1.0f);
    setOverheated(this, false);
  }
}

void PlayerObject::restoreFromSavegame(int32_t savegameType, SnapshotPacket* packet) {
  packet->doObjectID(this);
  ShipWeapon* w = weapon();
  int32_t type = w ? w->type : ShipWeapon::TYPE_MACHINE_GUN;
  int32_t level = w ? w->powerLevel : 0;
  packet->doInt(type);
  packet->doInt(level);
  ProfileData* profile = gameState ? &gameState->profiles.current() : nullptr;
  if (packet->bWriting) {
    if (profile) profile->savedWeaponLevel = level;
    // Satellite docks: each dock's part after the weapon's.
    for (ShipDock* dock : dockList()) dock->serializeSavegame(savegameType, packet);
    return;
  }
  if (!packet->ok()) return;
  // A savegame is the user's file: a type or level it should not hold is mended, not fatal,
  // the level to the nearer end of its range, in either kind of savegame.
  const char* const fn = "PlayerObject::restoreFromSavegame";
  keepInRange(type, StoredNumber::WEAPON_TYPE, ShipWeapon::TYPE_MACHINE_GUN, fn);
  keepInRange(level, StoredNumber::WEAPON_LEVEL, clampStored(StoredNumber::WEAPON_LEVEL, level), fn);
  // The profile's level was checked when the profile was read.
  if (savegameType == SAVEGAME_WAVE && profile) level = std::min(level, std::max(profile->savedWeaponLevel, 0));
  setWeapon(this, type, level);
  // Satellite docks: each dock's part after the weapon's.
  for (ShipDock* dock : dockList()) dock->serializeSavegame(savegameType, packet);
}

void PlayerObject::construct(PlayerObject* ship, PlayerInfo* owner) { PlayerObjectConstructRPC::send(ship, owner); }

void PlayerObject::syncPosition(PlayerObject* ship, Vector3 p, bool bForce) {
  PlayerObjectSyncPositionRPC m(ship, Vector3(p.x, p.y, 0.0f), bForce);
  RPC::call(m);
  // A forced sync puts the owner's ship where its clients read it; the server's rests there
  // too, so the ship and what rides on it are at the same place on every peer.
  if (bForce && m.bTravelled) ship->basePosition = std::get<0>(m.values);
}

void PlayerObject::teleport(PlayerObject* ship, Vector3 p) { PlayerObjectTeleportRPC::send(ship, p); }

void PlayerObject::local_construct(PlayerInfo* newOwner) {
  GameObject::setPlayerOwner(this, newOwner);
  // Life cycle: the missile launcher.
  spawnByName<SpecialWeapon>(SpecialWeapon::LAUNCHER_CLASS, nullptr, [&](SpecialWeapon* launcher) {
    specialWeapon.setTarget(launcher);
    SpecialWeapon::setOwner(launcher, newOwner);
  });
  for (ObjectRef* ref : {&attachments, &docks}) {
    auto* container = new GameLayer();
    netRole()->registerObject(container);
    ref->setTarget(container);
  }
  makeDocks(newOwner);
  HitSphere* sphere = HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
  HitSphere::setPrimary(sphere, true);
  // Spheres count from the ship's entry on.
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance()) HitSphere::setEnabled(static_cast<HitSphere*>(it.current), false);
  OxaBase::netGotoState(this, STATE_WAITING, 0.0);
}

void PlayerObject::local_syncPosition(Vector3 p, bool bForce) {
  NetRole* role = netRole();
  if (isLocalShip()) {
    if (bForce || role->gameType == NetRole::GAME_PLAYBACK) basePosition = p;
    return;
  }
  if (PlayerInfo* player = owner()) player->movementStep = p - basePosition;
  positionSmoother.setTarget(p);
}

void PlayerObject::local_teleport(Vector3 p) {
  basePosition = p;
  positionSmoother.setValue(p);
}

void PlayerObject::clampToPlayfield() { basePosition = ShipSteering::clampToBounds(basePosition, currentShipBounds()); }

int PlayerObject::getViewQuadrant() const { return ShipSteering::viewQuadrant(angle); }

void PlayerObject::placeShip() {
  setAngle(currentViewAngle());
  position = basePosition + heading * recoilOffset.value;
  updateXform();
  rotation.z = angle;
  updateXform();
}

void PlayerObject::tick(double t, double dt) {
  // Before the state clock runs: the clients take the change before they tick this frame, so
  // the new state's clock starts in the same frame everywhere.
  const int32_t changesBefore = stateChanges;
  tickRespawnOnFire();
  OxaBase::tick(t, dt);
  tickServer(t, dt);
  {
    ServerOnlyBlock only;
    if (only.runs()) tickOverheat();
  }
  tickClient(t, dt);
  tickCommon(t, dt);
  // A change in the server's own tick (a timed one, a crash) reaches a client before its tick
  // of the frame, which then counts the whole frame in the new state; the server's clock says
  // the same.
  if (onServer() && stateChanges != changesBefore) timeInState = dt;
}

void PlayerObject::tickServer(double, double) {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  PlayerInfo* player = owner();
  // Before its construct call or after its record has gone the ship has no input to follow.
  if (!player) return;
  basePosition = basePosition + player->serverMovement;
  basePosition.z = 0.0f;
  clampToPlayfield();
  placeShip();
  if (netRole()->bStepThisFrame) syncPosition(this, basePosition, player->bResync);
  HitSphere* primary = static_cast<HitSphere*>(hitSpheres.getFirstChild());
  if (primary && !primary->bPrimary) ::fatalAssertion("primary->bPrimary", "PlayerObject::tick", __FILE__, __LINE__);
  // Life cycle: a living ship behind no shield crashes into what it touches.
  if (state == STATE_ALIVE && !isProtected()) GameObject::checkCrashCollisions(this);
}

void PlayerObject::tickRespawnOnFire() {
  ServerOnlyBlock only;
  if (!only.runs()) return;
  PlayerInfo* player = owner();
  GameController* gc = GameController::current();
  if (state == STATE_OUT && player && gc && gc->state == CONTROLLER_PLAYING && player->bFirePressed)
    OxaBase::netGotoState(this, STATE_WAITING, 0.0);
}

void PlayerObject::tickClient(double t, double dt) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  PlayerInfo* player = owner();
  if (!player) return;
  const bool bLocal = isLocalShip();
  if (bLocal) {
    basePosition = basePosition + player->movementStep;
    basePosition.z = 0.0f;
    clampToPlayfield();
    predictorMarker.position = basePosition + (player->rawPointer - player->delayedPointer);
    predictorMarker.updateXform();
  } else {
    positionSmoother.tick(t, dt);
    basePosition = positionSmoother.value;
  }
  placeShip();
  const int quadrant = getViewQuadrant();
  tilt = ShipSteering::bankAfter(tilt, ShipSteering::lateralComponent(quadrant, player->movementStep), dt);
  model.setTilt(tilt);
  GameController* gc = GameController::current();
  const float s = 1.0f + 7.0f * (gc && gc->overlayBlender ? gc->overlayBlender->frontOpacity.value : 0.0f);
  // Only the owner's client knows the velocity; elsewhere it stays 0.
  const Vector3 velocity = bLocal ? player->normalizedVelocity : Vector3(0, 0, 0);
  model.updateExhaust(ShipSteering::thrustFor(quadrant, s, velocity));
  model.tick(t, dt);
  if (speechBubble) {
    placeSpeechBubble();
    speechBubble->tick(t, dt);
  }
}

void PlayerObject::placeModel() {
  model.position = position;
  model.rotation = rotation;
  model.updateXform();
}

void PlayerObject::tickCommon(double t, double dt) {
  placeModel();
  heat = ShipSteering::cooledHeat(heat, coolingRate, dt);
  if (OxaBase* a = attachments.get()) a->tick(t, dt);
  updateDocks();
  if (OxaBase* d = docks.get()) d->tick(t, dt);
  if (OxaBase* w = primaryWeapon.get()) w->tick(t, dt);
  if (OxaBase* w = specialWeapon.get()) w->tick(t, dt);
  // After the guns: the server's kick comes from their fire in this tick, a client's from the
  // call taken before it, and both ease back from this frame on.
  recoilOffset.tick(t, dt);
}

void PlayerObject::render() {
  if (state != STATE_ENTERING && state != STATE_ALIVE) return;
  NetRole* role = netRole();
  const bool bClient = role && role->isClient();
  if (OxaBase* d = docks.get(); bClient && d) d->render();
  GameObject::render();
  if (role && role->gameType == NetRole::GAME_INTERNET && isLocalShip()) predictorMarker.render();
  renderAttachments(true);
  if (OxaBase* w = primaryWeapon.get()) w->render();
  if (OxaBase* w = specialWeapon.get()) w->render();
  model.render();
  renderAttachments(false);
  if (bClient && speechBubble) speechBubble->render();
}

void PlayerObject::renderAttachments(bool bBehind) {
  OxaBase* container = attachments.get();
  if (!container) return;
  for (ChildIterator it(container); !it.bEnd; it.advance()) {
    auto* a = dynamic_cast<ShipAttachment*>(it.current);
    if (a && a->bDrawnBehind == bBehind) a->render();
  }
}

void PlayerObject::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  int32_t lifeState = state;
  packet->doInt(lifeState);
  float inState = static_cast<float>(timeInState);
  packet->doHalfFloat(inState);
  OxaBase* a = attachments.get();
  OxaBase* d = docks.get();
  OxaBase* w = primaryWeapon.get();
  packet->doPointer2(a);
  packet->doPointer2(d);
  OxaBase* special = specialWeapon.get();
  packet->doPointer2(w);
  packet->doPointer2(special);
  packet->doHalfFloat(basePosition.x);
  packet->doHalfFloat(basePosition.y);
  packet->doInt(heat);
  packet->doInt(coolingRate);
  packet->doInt(bOverheated);
  if (packet->bWriting) return;
  state = lifeState;
  timeInState = inState;
  attachments.setTarget(a);
  docks.setTarget(d);
  primaryWeapon.setTarget(dynamic_cast<ShipWeapon*>(w));
  specialWeapon.setTarget(dynamic_cast<SpecialWeapon*>(special));
  basePosition.z = 0.0f;
}

void PlayerObject::netPostReplicate() {
  GameController* gc = GameController::current();
  if (gc) collectChildRefs(&gc->playerSpheres, this);
  if (gc && gc->unlockables[UNLOCKABLE_HENSOLO_SHIP]) model.updateSkin(SpaceshipModel::STYLE_HENSOLO);
  else model.updateSkin(SpaceshipModel::STYLE_CLASSIC);
  if (PlayerInfo* player = owner()) model.colorizeExhaust(player->playerID, player->playerID2color());
  positionSmoother.setValue(basePosition);
  // A copy that joins a paused game is drawn before its first tick.
  placeModel();
}

// --- Life cycle: damage, explosion, re-entry, speech ---

namespace {

void changeState(PlayerObject* ship) {
  // A client learns of the server's timed change only now: its clock in the state starts
  // here, as the server's did, and the change it was parked for has happened.
  if (!onServer()) {
    ship->timeInState = 0.0;
    ship->stateGoto = ship->state;
    ship->stateLeft = 0.0;
  }
  ship->local_onStateChange();
}

}  // namespace

// The id indexes the text table on this machine: one outside it is a bad call.
OXA_REMOTE_CALL(PlayerObjectSayRPC, &PlayerObject::local_say, CallKind::ClientEffect,
                arg::Int<"text id", 0, TEXT_COUNT - 1>, arg::Text<"text", PlayerObject::SAY_LIMIT>, arg::Half<"duration">)
OXA_REMOTE_CALL(PlayerObjectStateChangeRPC, &changeState, CallKind::Replicated)
// The ship's own crash message, in the wire form of the game object's. The crash test sends the
// game object's, which reaches the same body through the virtual operation.
OXA_REMOTE_CALL(PlayerObjectOnCrashRPC, &PlayerObject::local_onCrash, CallKind::Replicated,
                arg::Object<HitSphere, "own sphere">, arg::Object<HitSphere, "other sphere">)

void PlayerObject::onStateChange() {
  ++stateChanges;
  netSetState(this, state);
  PlayerObjectStateChangeRPC::send(this);
}

void PlayerObject::say(PlayerObject* ship, int32_t textId, const std::string& text, double duration) {
  PlayerObjectSayRPC::send(ship, textId, text.substr(0, SAY_LIMIT), static_cast<float>(duration));
}

void PlayerObject::local_say(int32_t textId, const std::string& text, double duration) {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const bool bById = textId > 0 && textId < TEXT_COUNT && oxa && oxa->pLanguage;
  lastSaid = bById ? std::string(oxa->pLanguage->getText(textId)) : text;
  if (!speechBubble && canDraw()) {
    speechBubble = std::make_unique<SpeechBubble>(0, false);
    // The ship keeps its bubble for every line it says.
    speechBubble->bRemoveWhenDone = false;
  }
  if (speechBubble) speechBubble->show(lastSaid, 0.0f, duration);
  if (Sound* beep = resourceNamed<Sound>("speechBeep"); beep && !netRole()->bSilent) playSoundGlobal(beep);
}

bool PlayerObject::isProtected() const {
  OxaBase* container = attachments.get();
  if (!container) return false;
  for (ChildIterator it(container); !it.bEnd; it.advance())
    if (auto* a = dynamic_cast<ShipAttachment*>(it.current); a && a->bProtectsShip && !a->bDeleted) return true;
  return false;
}

int32_t PlayerObject::levelAfterDeath(int32_t level) { return std::max(level - 5, level / 2); }

namespace {

// How far the ray from p in direction d runs before it leaves the rectangle: per axis the
// edge ahead of it, and the nearer of the two ends it. 0 for a ray without direction.
float exitDistance(Vector3 p, Vector3 d, const EdgeRect& r) {
  constexpr float TINY = 1e-6f;
  float best = -1.0f;
  auto ahead = [&best](float s) {
    if (best < 0.0f || s < best) best = s;
  };
  if (d.x > TINY) ahead((r.right - p.x) / d.x);
  if (d.x < -TINY) ahead((r.left - p.x) / d.x);
  if (d.y > TINY) ahead((r.top - p.y) / d.y);
  if (d.y < -TINY) ahead((r.bottom - p.y) / d.y);
  return std::max(best, 0.0f);
}

}  // namespace

PlayerObject::Reentry PlayerObject::reentryFor(Vector3 from, float viewAngle, const EdgeRect& outer,
                                               const EdgeRect& playfield) {
  const float back = viewAngle + PI_F;
  // Directions along an axis stay exactly on it: a ship at x = 0 looking up comes back at x = 0.
  auto axisClean = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
  const Vector3 behind(axisClean(std::cos(back)), axisClean(std::sin(back)), 0.0f);
  const Vector3 forward(axisClean(std::cos(viewAngle)), axisClean(std::sin(viewAngle)), 0.0f);
  const float halfW = (playfield.right - playfield.left) / 2.0f;
  const float halfH = (playfield.top - playfield.bottom) / 2.0f;
  const float d = 0.25f * std::sqrt(halfW * halfW + halfH * halfH);
  Reentry r;
  r.start = from + behind * exitDistance(from, behind, outer) + forward * d;
  r.start.z = 0.0f;
  r.edge = from + behind * exitDistance(from, behind, playfield);
  r.edge.z = 0.0f;
  const Vector3 gap = r.edge - r.start;
  r.recoil = -(std::sqrt(gap.x * gap.x + gap.y * gap.y) + 50.0f);
  return r;
}

int32_t PlayerObject::takeDamage(GameObject*, int32_t damage, int32_t, Vector3, HitSphere*) {
  if (state != STATE_ALIVE || isProtected()) return 0;
  OxaBase::netGotoState(this, STATE_EXPLODING, 0.0);
  explodeOnClient();
  return damage;
}

void PlayerObject::explodeOnClient() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  GameController* gc = GameController::current();
  if (!gc || !gc->topEffectLayer) return;
  const Vector3 p = position;
  constexpr float PI2 = 2.0f * PI_F;
  // Effects are this machine's own; each removes itself once it has played out.
  OxaBase* layer = gc->topEffectLayer;
  if (detailIsHigh()) {
    layer->addChild(Effects::spawnSmokeTrail(resourceNamed<Texture>("debrisPanel"), 5, p.x, p.y, p.z, HALF_PI, 1.5f * PI_F,
                                             200.0f, 400.0f, 0.5f, 1.0f, 0, 1.0, 0.125));
    layer->addChild(Effects::spawnDebris(10, 6, p.x, p.y, p.z, HALF_PI, 1.5f * PI_F, 100.0f, 300.0f, 1.0f, 1.0f, false,
                                         1.0, 0.0));
  }
  layer->addChild(
      Effects::spawnSparks(10, resourceNamed<Skin>("sparkB:0"), p.x, p.y, p.z, 0.0f, PI2, 200.0f, 800.0f, 0.5f, 1.0f, 1.0));
  layer->addChild(
      ParticleBurst::createExplosion(10, p.x, p.y, p.z, 10.0f, 100.0f, 0.0f, PI2, 3.0f, 4.0f, 0xFFFFFFFF, 0.3, 0.6));
  if (Sound* bang = resourceNamed<Sound>("explosionPlayer")) GameObject::playSoundRandomPitch(bang, p, 0.0f, 0.0f);
  // Code of this client only: the shake stays here.
  gc->local_shake(0.05f, 1.5f);
}

void PlayerObject::local_onCrash(HitSphere* own, HitSphere* other) {
  if (!own || !other || !own->owner || !other->owner) return;
  GameObject* enemy = other->owner;
  own->owner->takeDamage(enemy, CRASH_DAMAGE, CRASH_KIND, other->position, own);
  enemy->takeDamage(this, CRASH_DAMAGE, CRASH_KIND, position, other);
}

void PlayerObject::local_onStateChange() {
  switch (state) {
    case STATE_WAITING: enterWaiting(); break;
    case STATE_ENTERING: enterEntering(); break;
    case STATE_EXPLODING: enterExploding(); break;
    case STATE_OUT: enterOutOfLives(); break;
    default: break;
  }
}

void PlayerObject::enterWaiting() {
  OxaBase::netGotoState(this, STATE_ENTERING, 1.0);
  if (OxaBase* a = attachments.get()) OxaBase::netDestroyChildren(a);
}

void PlayerObject::enterEntering() {
  GameController* gc = GameController::current();
  model.exhaust.randomizeParticles();
  {
    // The server's copy decides where the ship comes back (the owner's copy runs ahead of
    // it) and tells the clients, whose copies all stand there then.
    ServerOnlyBlock only;
    if (only.runs() && gc) {
      const Reentry r = reentryFor(basePosition, angle, gc->shipBoundsOuter, gc->playfieldBounds);
      teleport(this, r.start);
      recoil(this, r.recoil, 1.0f);
    }
  }
  setHeat(this, 1.0f);
  if (OxaBase* container = attachments.get()) {
    spawnByName<ShipAttachment>(ShipAttachment::CORONA_CLASS, container,
                                [&](ShipAttachment* corona) { corona->sendStart(owner(), CORONA_SECONDS); });
  }
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance()) HitSphere::setEnabled(static_cast<HitSphere*>(it.current), true);
  OxaBase::netGotoState(this, STATE_ALIVE, 1.0);
}

void PlayerObject::enterExploding() {
  if (OxaBase* a = attachments.get()) OxaBase::netDestroyChildren(a);
  // Satellite docks: every held satellite is let go, free for any ship to dock again.
  for (ShipDock* dock : dockList()) dock->sendInstallSatellite(nullptr);
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance())
    HitSphere::setEnabled(static_cast<HitSphere*>(it.current), false);
  if (ShipWeapon* w = weapon()) {
    const int32_t kept = levelAfterDeath(w->powerLevel);
    setWeapon(this, w->type, kept);
    // A continued wave savegame gives back no level lost here, down to none: the weapon keeps
    // only levels above 0 for it, since every new weapon starts at 0.
    ServerOnlyBlock only;
    if (only.runs() && netRole()->gameType == NetRole::GAME_LOCAL && gameState)
      gameState->profiles.current().savedWeaponLevel = kept;
  }
  PlayerInfo* player = owner();
  if (!player) return;
  PlayerInfo::setLives(player, player->lives - 1);
  if (GameController* gc = GameController::current()) gc->waveStats.livesLost += 1;
  if (!player->bOutOfGame) OxaBase::netGotoState(this, STATE_WAITING, 1.0);
  else if (netRole()->gameType != NetRole::GAME_LOCAL) OxaBase::netGotoState(this, STATE_OUT, 1.0);
  // A local game's last ship rests here, unseen; the controller ends the game.
}

void PlayerObject::enterOutOfLives() {
  GameController* gc = GameController::current();
  PlayerInfo* player = owner();
  if (!gc || !player || gc->state != CONTROLLER_PLAYING) return;
  GameController::setPlayerMessage(gc, player->hostUID, 9, tid::TIPZOMBIE, "", 10.0f);
}

void PlayerObject::placeSpeechBubble() {
  speechBubble->position = position + Vector3(10.0f, 10.0f, 0.0f);
  GameController* gc = GameController::current();
  SmoothCamera* camera = gc ? gc->gameCamera() : nullptr;
  const int halfWidth = oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->screenWidth / 2 : 0;
  if (camera && halfWidth > 0) {
    const float pixel = camera->position.z / static_cast<float>(-halfWidth) / gc->debugViewFactor;
    speechBubble->setScaleXY(pixel);
  }
  speechBubble->updateXform();
}
// --- end of the life cycle ---

// --- Satellite docks ---

namespace {
// In the plane of play: the docks and satellites lie at z = 0.
float planeDistanceSquared(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

const PlayerObject::DockPlace PlayerObject::DOCK_PLACES[DOCK_COUNT] = {
    {-20.0f, 50.0f, 0, -1},   // 1
    {-40.0f, 90.0f, 1, 8},    // 2: "UNLOCKABLEDOCKLEFT"
    {-20.0f, -50.0f, 0, -1},  // 3
    {-40.0f, -90.0f, 3, 9},   // 4: "UNLOCKABLEDOCKRIGHT"
    {-70.0f, 25.0f, 0, 10},   // 5: "UNLOCKABLEDOCKREARLEFT"
    {-70.0f, -25.0f, 0, 11},  // 6: "UNLOCKABLEDOCKREARRIGHT"
};

void PlayerObject::makeDocks(PlayerInfo* newOwner) {
  OxaBase* container = docks.get();
  if (!container) return;
  GameController* gc = GameController::current();
  std::vector<ShipDock*> made;
  for (const DockPlace& place : DOCK_PLACES) {
    ShipDock* before = place.prerequisite > 0 ? made[static_cast<size_t>(place.prerequisite - 1)] : nullptr;
    ShipDock* dock = spawnByName<ShipDock>(ShipDock::DOCK_CLASS, container, [&](ShipDock* d) {
      d->sendConstruct(DOCK_KIND, newOwner, before, Vector3(place.x, place.y, 0.0f));
    });
    if (place.unlockable >= 0 && !(gc && gc->unlockables[place.unlockable])) dock->sendSetLocked(true);
    made.push_back(dock);
  }
}

std::vector<ShipDock*> PlayerObject::dockList() const {
  std::vector<ShipDock*> all;
  OxaBase* container = docks.get();
  if (!container) return all;
  for (ChildIterator it(container); !it.bEnd; it.advance())
    if (auto* dock = dynamic_cast<ShipDock*>(it.current)) all.push_back(dock);
  return all;
}

bool PlayerObject::hasActiveAttachment() const {
  for (ShipDock* dock : dockList())
    if (dock->heldSatellite()) return true;
  return false;
}

ShipDock* PlayerObject::findNearestFreeDock(OxaBase* satellite, float* distance) const {
  auto* drawn = dynamic_cast<Renderable*>(satellite);
  ShipDock* best = nullptr;
  float bestDistance = 0.0f;
  if (drawn)
    for (ShipDock* dock : dockList()) {
      if (!dock->isFreeFor(satellite)) continue;
      const float d = planeDistanceSquared(dock->position, drawn->position);
      if (!best || d < bestDistance) best = dock, bestDistance = d;
    }
  if (distance) *distance = best ? bestDistance : 0.0f;
  return best;
}

void PlayerObject::updateDocks() {
  const std::vector<ShipDock*> all = dockList();
  for (ShipDock* dock : all) dock->setDisplayState(ShipDock::DISPLAY_IDLE);
  GameController* gc = GameController::current();
  if (state != STATE_ALIVE || !gc || !gc->satelliteLayer) return;
  // The satellite nearest to a dock that can take it; of equals, the earlier one.
  Renderable* chosen = nullptr;
  float chosenDistance = DOCKING_REACH_SQUARED;
  for (ChildIterator it(gc->satelliteLayer); !it.bEnd; it.advance()) {
    float d = 0.0f;
    auto* candidate = dynamic_cast<Renderable*>(it.current);
    if (candidate && findNearestFreeDock(candidate, &d) && d < chosenDistance) chosen = candidate, chosenDistance = d;
  }
  if (!chosen) return;
  ShipDock* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (ShipDock* dock : all) {
    if (!dock->isFreeFor(chosen)) continue;
    dock->setDisplayState(ShipDock::DISPLAY_AVAILABLE);
    const float d = planeDistanceSquared(dock->position, chosen->position);
    if (!nearest || d < nearestDistance) nearest = dock, nearestDistance = d;
  }
  if (!nearest) return;
  nearest->setDisplayState(ShipDock::DISPLAY_SELECTED);
  ServerOnlyBlock only;
  if (only.runs() && nearest->isPointInsideCollisionBounds(chosen->position)) nearest->sendInstallSatellite(chosen);
}
// --- end of the satellite docks ---
