#include "game/session/PlayerObject.h"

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

PlayerObject::PlayerObject()
    : attachments(this),
      docks(this),
      positionSmoother(0, static_cast<float>(1.0 / (currentRole() && currentRole()->stepPeriod > 0.0
                                                         ? currentRole()->stepPeriod
                                                         : DEFAULT_UPDATE_INTERVAL))) {
  predictorMarker.setSkin(static_cast<Skin*>(oxa->pResourceManager->find("networkPredictor:0", true)));
  model.updateSkin(SpaceshipModel::STYLE_CLASSIC);
  model.owner = this;
}

// The containers go through the network's deletion like every registered object.
PlayerObject::~PlayerObject() {
  for (ObjectRef* ref : {&attachments, &docks}) {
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
}

void PlayerObject::render() {
  if (state != STATE_ENTERING && state != STATE_ALIVE) return;
  NetRole* role = currentRole();
  const bool bClient = role && role->isClient();
  if (OxaBase* d = docks.get(); bClient && d) d->render();
  GameObject::render();
  if (role && role->gameType == NetRole::GAME_INTERNET && isLocalShip()) predictorMarker.render();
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
  packet->doPointer2(a);
  packet->doPointer2(d);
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
