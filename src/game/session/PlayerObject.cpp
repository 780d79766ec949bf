#include "game/session/PlayerObject.h"
#include "game/session/PlayerObjectCalls.h"

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/GameController.h"
#include "game/session/GameLayer.h"
#include "game/session/GameOverlayBlender.h"
#include "game/session/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/session/ShipSteering.h"
#include "engine/core/Easing.h"
#include "engine/media/FontQuad.h"
#include "engine/media/LabelDrawable.h"
#include "engine/media/Sound.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/GameState.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/OxaGraphics.h"
#include "game/session/ShipWeapon.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObject, GameObject, makeRegisteredObject<PlayerObject>)

namespace {

constexpr float HALF_PI = 1.5707964f;
// A role without its own update interval (tools) glides at the networked games' rate.
constexpr double DEFAULT_UPDATE_INTERVAL = 0.05;
constexpr int UNLOCKABLE_HENSOLO_SHIP = 12;
// The game controller's state while a wave is being played.
constexpr int32_t CONTROLLER_PLAYING = 7;

NetRole* currentRole() { return static_cast<NetRole*>(THEROLE); }

PlayerObject* shipTarget(OxaBase* target, const char* where) {
  auto* ship = dynamic_cast<PlayerObject*>(target);
  if (!ship) logWarning(where, "the target is not a player's ship; call dropped.");
  return ship;
}

}  // namespace

class PlayerObjectConstructRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectConstructRPC(OxaBase* t = nullptr, OxaBase* o = nullptr) : RPC(true, true, false, t), owner(o) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    if (p->bWriting || !p->ok() || !owner || dynamic_cast<PlayerInfo*>(owner)) return;
    logWarning("PlayerObjectConstructRPC::serializeArgs", "the owner is not a player record; call refused.");
    p->fail("ship owner is not a player record");
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &owner); }
  void execute() override {
    if (PlayerObject* ship = shipTarget(target, "PlayerObject::construct"))
      ship->local_construct(dynamic_cast<PlayerInfo*>(owner));
  }
  OxaBase* owner;
};
OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectConstructRPC, RPC, makeRegisteredMessage<PlayerObjectConstructRPC>)

class PlayerObjectSyncPositionRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectSyncPositionRPC(OxaBase* t = nullptr, float ax = 0, float ay = 0, bool f = false)
      : RPC(false, true, false, t), x(ax), y(ay), bForce(f) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doHalfFloat(x);
    p->doHalfFloat(y);
    p->doBool(bForce);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &x);
    addFloatProperty(c, "", &y);
    addBoolProperty(c, "", &bForce);
  }
  void execute() override {
    if (PlayerObject* ship = shipTarget(target, "PlayerObject::syncPosition"))
      ship->local_syncPosition(Vector3(x, y, 0.0f), bForce);
  }
  float x, y;
  bool bForce;
};
OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectSyncPositionRPC, RPC, makeRegisteredMessage<PlayerObjectSyncPositionRPC>)

class PlayerObjectTeleportRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PlayerObjectTeleportRPC(OxaBase* t = nullptr, float ax = 0, float ay = 0)
      : RPC(true, true, false, t), x(ax), y(ay) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    // The server stands its ship where the clients read it.
    doSharedHalfFloat(p, x);
    doSharedHalfFloat(p, y);
  }
  void describeArgs(PropertyContainer* c) override {
    addFloatProperty(c, "", &x);
    addFloatProperty(c, "", &y);
  }
  void execute() override {
    if (PlayerObject* ship = shipTarget(target, "PlayerObject::teleport")) ship->local_teleport(Vector3(x, y, 0.0f));
  }
  float x, y;
};
OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectTeleportRPC, RPC, makeRegisteredMessage<PlayerObjectTeleportRPC>)

OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectSetWeaponRPC, RPC, makeRegisteredMessage<PlayerObjectSetWeaponRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectSetHeatRPC, RPC, makeRegisteredMessage<PlayerObjectSetHeatRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectSetOverheatedRPC, RPC, makeRegisteredMessage<PlayerObjectSetOverheatedRPC>)
OXA_IMPLEMENT_HIDDEN_CLASS(PlayerObjectRecoilRPC, RPC, makeRegisteredMessage<PlayerObjectRecoilRPC>)

void PlayerObjectSetWeaponRPC::execute() {
  PlayerObject* ship = shipTarget(target, "PlayerObject::setWeapon");
  if (!ship) return;
  // A type outside the weapon table would index past it.
  if (type < 0 || type >= ShipWeapon::TYPE_COUNT) {
    logWarning("PlayerObject::setWeapon", "weapon type %d is outside 0-%d; call dropped.", type,
               ShipWeapon::TYPE_COUNT - 1);
    return;
  }
  ship->local_setWeapon(type, level);
}

void PlayerObjectSetHeatRPC::execute() {
  if (PlayerObject* ship = shipTarget(target, "PlayerObject::setHeat")) ship->local_setHeat(value);
}

void PlayerObjectSetOverheatedRPC::execute() {
  if (PlayerObject* ship = shipTarget(target, "PlayerObject::setOverheated")) ship->local_setOverheated(flag);
}

void PlayerObjectRecoilRPC::execute() {
  if (PlayerObject* ship = shipTarget(target, "PlayerObject::recoil")) ship->local_recoil(strength, rate);
}

PlayerObject::PlayerObject()
    : attachments(this),
      docks(this),
      primaryWeapon(this),
      positionSmoother(0, static_cast<float>(1.0 / (currentRole() && currentRole()->stepPeriod > 0.0
                                                         ? currentRole()->stepPeriod
                                                         : DEFAULT_UPDATE_INTERVAL))) {
  if (oxa && oxa->pResourceManager)
    predictorMarker.setSkin(static_cast<Skin*>(oxa->pResourceManager->find("networkPredictor:0", true)));
  model.updateSkin(SpaceshipModel::STYLE_CLASSIC);
  model.owner = this;
}

// The containers go through the network's deletion like every registered object.
PlayerObject::~PlayerObject() {
  for (ObjectRef* ref : {&attachments, &docks, &primaryWeapon}) {
    OxaBase* container = ref->get();
    ref->setTarget(nullptr);
    if (container && container->isValidUID()) container->destroy();
  }
}

PlayerInfo* PlayerObject::owner() const { return dynamic_cast<PlayerInfo*>(playerOwner.get()); }

bool PlayerObject::isLocalShip() const {
  NetRole* role = currentRole();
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
  PlayerObjectSetWeaponRPC m(ship, type, level);
  RPC::call(m);
}

void PlayerObject::setHeat(PlayerObject* ship, float value) {
  PlayerObjectSetHeatRPC m(ship, value);
  RPC::call(m);
}

void PlayerObject::setOverheated(PlayerObject* ship, bool flag) {
  PlayerObjectSetOverheatedRPC m(ship, flag);
  RPC::call(m);
}

void PlayerObject::recoil(PlayerObject* ship, float strength, float rate) {
  PlayerObjectRecoilRPC m(ship, strength, rate);
  RPC::call(m);
}

void PlayerObject::local_setWeapon(int32_t type, int32_t level) {
  if (OxaBase* old = primaryWeapon.get()) {
    primaryWeapon.setTarget(nullptr);
    old->destroy();
  }
  if (!ShipWeapon::maker) OXA_ERROR("No weapons in this program.");
  ShipWeapon* w = ShipWeapon::maker(type);
  currentRole()->registerObject(w);
  primaryWeapon.setTarget(w);
  w->sendOwner(owner());
  netCallPostReplicate(w);
  netCallPostSpawn(w);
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
    return;
  }
  if (!packet->ok()) return;
  // A savegame is the user's file: a type or level it should not hold is mended, not fatal.
  if (type < 0 || type >= ShipWeapon::TYPE_COUNT) {
    logWarning("PlayerObject::restoreFromSavegame", "weapon type %d is outside 0-%d; the machine gun is used.", type,
               ShipWeapon::TYPE_COUNT - 1);
    type = ShipWeapon::TYPE_MACHINE_GUN;
  }
  if (level < 0) {
    logWarning("PlayerObject::restoreFromSavegame", "weapon level %d is below 0; level 0 is used.", level);
    level = 0;
  }
  if (savegameType == SAVEGAME_WAVE && profile) level = std::min(level, std::max(profile->savedWeaponLevel, 0));
  setWeapon(this, type, level);
}

void PlayerObject::construct(PlayerObject* ship, PlayerInfo* owner) {
  PlayerObjectConstructRPC m(ship, owner);
  RPC::call(m);
}

void PlayerObject::syncPosition(PlayerObject* ship, Vector3 p, bool bForce) {
  PlayerObjectSyncPositionRPC m(ship, p.x, p.y, bForce);
  RPC::call(m);
}

void PlayerObject::teleport(PlayerObject* ship, Vector3 p) {
  PlayerObjectTeleportRPC m(ship, p.x, p.y);
  RPC::call(m);
}

void PlayerObject::local_construct(PlayerInfo* newOwner) {
  NetRole* role = currentRole();
  GameObject::setPlayerOwner(this, newOwner);
  for (ObjectRef* ref : {&attachments, &docks}) {
    auto* container = new GameLayer();
    role->registerObject(container);
    ref->setTarget(container);
  }
  HitSphere* sphere = HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
  HitSphere::setPrimary(sphere, true);
  // Spheres count from the ship's entry on.
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance()) HitSphere::setEnabled(static_cast<HitSphere*>(it.current), false);
  OxaBase::netGotoState(this, STATE_WAITING, 0.0);
}

void PlayerObject::local_syncPosition(Vector3 p, bool bForce) {
  NetRole* role = currentRole();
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
  tickRespawnOnFire();
  OxaBase::tick(t, dt);
  tickServer(t, dt);
  {
    ServerOnlyBlock only;
    if (only.runs()) tickOverheat();
  }
  tickClient(t, dt);
  tickCommon(t, dt);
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
  if (currentRole()->bStepThisFrame) syncPosition(this, basePosition, player->bResync);
  HitSphere* primary = static_cast<HitSphere*>(hitSpheres.getFirstChild());
  if (primary && !primary->bPrimary) ::fatalAssertion("primary->bPrimary", "PlayerObject::tick", __FILE__, __LINE__);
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
}

void PlayerObject::tickCommon(double t, double dt) {
  model.position = position;
  model.rotation = rotation;
  model.updateXform();
  recoilOffset.tick(t, dt);
  heat = ShipSteering::cooledHeat(heat, coolingRate, dt);
  if (OxaBase* a = attachments.get()) a->tick(t, dt);
  if (OxaBase* d = docks.get()) d->tick(t, dt);
  if (OxaBase* w = primaryWeapon.get()) w->tick(t, dt);
}

void PlayerObject::render() {
  if (state != STATE_ENTERING && state != STATE_ALIVE) return;
  NetRole* role = currentRole();
  const bool bClient = role && role->isClient();
  if (OxaBase* d = docks.get(); bClient && d) d->render();
  GameObject::render();
  if (role && role->gameType == NetRole::GAME_INTERNET && isLocalShip()) predictorMarker.render();
  if (OxaBase* w = primaryWeapon.get()) w->render();
  model.render();
  if (OxaBase* a = attachments.get()) a->render();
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
  packet->doPointer2(w);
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
  basePosition.z = 0.0f;
}

void PlayerObject::netPostReplicate() {
  GameController* gc = GameController::current();
  if (gc) collectChildRefs(&gc->playerSpheres, this);
  if (gc && gc->unlockables[UNLOCKABLE_HENSOLO_SHIP]) model.updateSkin(SpaceshipModel::STYLE_HENSOLO);
  else model.updateSkin(SpaceshipModel::STYLE_CLASSIC);
  if (PlayerInfo* player = owner()) model.colorizeExhaust(player->playerID, player->playerID2color());
  positionSmoother.setValue(basePosition);
}
