#include "game/projectiles/BulletDroppings.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/CallTarget.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/projectiles/BulletLaunchCall.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletDroppings, Bullet, makeRegisteredObject<BulletDroppings>)

class BulletDroppingsLaunchRPC : public BulletLaunchRPC {
  OXA_DECLARE_CLASS()
  explicit BulletDroppingsLaunchRPC(OxaBase* t = nullptr, Vector3 a = {0, 0, 0}, float h = 0, float s = 0)
      : BulletLaunchRPC(t, a, h, s) {}
  void execute() override {
    if (auto* b = callTarget<BulletDroppings>(target, "BulletDroppings::launch")) b->local_launch(at, heading, speed);
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(BulletDroppingsLaunchRPC, RPC, makeRegisteredMessage<BulletDroppingsLaunchRPC>)

BulletDroppings::BulletDroppings() : frames(findFrames("bulletDroppings")), animationPhase(gameRandomFraction()) {
  setSkin(findSkin("debugGroup:0"));
}

void BulletDroppings::launch(BulletDroppings* droppings, Vector3 at, float heading, float speed) {
  BulletDroppingsLaunchRPC m(droppings, at, heading, speed);
  RPC::call(m);
}

void BulletDroppings::local_launch(Vector3 at, float newHeading, float newSpeed) {
  setShooter(nullptr);
  position = at;
  updateXform();
  setAngle(newHeading);
  rotation.z = newHeading;
  updateXform();
  speed = newSpeed;
}

void BulletDroppings::tick(double, double dt) {
  position = position + heading * (speed * static_cast<float>(dt));
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      hitFirstPlayerSphere(this, position, HIT_RADIUS);
      if (!bDeleted && removeWhenOutOfView()) return;
    }
  }
  ClientOnlyBlock only;
  if (!only.runs() || !frames || frames->skins.empty()) return;
  animationPhase += static_cast<float>(dt);
  while (animationPhase < 0.0f) animationPhase += 1.0f;
  while (animationPhase >= 1.0f) animationPhase -= 1.0f;
  Skin* frame = frames->skins[static_cast<size_t>(frameOfPhase(animationPhase, static_cast<int>(frames->skins.size())))];
  if (frame != pSkin) {
    setSkin(frame);
    updateXform();
  }
}

void BulletDroppings::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(speed);
}
