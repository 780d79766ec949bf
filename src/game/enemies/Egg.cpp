#include "game/enemies/Egg.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/session/EnemyServices.h"
#include "game/effects/EggBreak.h"
#include "game/core/GameRules.h"
#include "game/core/CallTarget.h"
#include "game/projectiles/EnemyShotHits.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(Egg, Bullet, makeRegisteredObject<Egg>)

class EggLaunchRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EggLaunchRPC(OxaBase* t = nullptr, Vector3 a = {0, 0, 0}, float h = 0, float s = 0, bool sa = false,
                        bool sb = false)
      : RPC(true, true, false, t), at(a), heading(h), speed(s), skinA(sa ? 1 : 0), skinB(sb ? 1 : 0) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    doSharedHalfFloat(p, heading);
    doSharedHalfFloat(p, speed);
    p->doBit(skinA, 0);
    p->doBit(skinB, 0);
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &at.x);
    addFloatProperty(c, "", &heading);
    addFloatProperty(c, "", &speed);
  }
  void execute() override {
    if (auto* e = callTarget<Egg>(target, "Egg::launch")) e->local_launch(at, heading, speed, skinA != 0, skinB != 0);
  }
  Vector3 at;
  float heading, speed;
  uint8_t skinA, skinB;
};
OXA_IMPLEMENT_HIDDEN_CLASS(EggLaunchRPC, RPC, makeRegisteredMessage<EggLaunchRPC>)

class EggBreakEggRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit EggBreakEggRPC(OxaBase* t = nullptr) : RPC(false, true, false, t) {}
  void execute() override {
    if (auto* e = callTarget<Egg>(target, "Egg::breakEgg")) e->local_breakEgg();
  }
};
OXA_IMPLEMENT_HIDDEN_CLASS(EggBreakEggRPC, RPC, makeRegisteredMessage<EggBreakEggRPC>)

Egg::Egg() : breakOffset(-16.0f + 16.0f * gameRandomFraction()) { setSkin(findSkin("egg:0")); }

void Egg::launch(Egg* egg, Vector3 at, float heading, float speed, bool skinA, bool skinB) {
  EggLaunchRPC m(egg, at, heading, speed, skinA, skinB);
  RPC::call(m);
}

void Egg::breakEgg(Egg* egg) {
  EggBreakEggRPC m(egg);
  RPC::call(m);
}

void Egg::local_launch(Vector3 at, float newHeading, float speed, bool skinA, bool skinB) {
  setAngle(newHeading);
  position = at;
  updateXform();
  velocity = heading * speed;
  rotation.z = newHeading;
  updateXform();
  Texture* frames = findFrames("egg");
  const auto frame = static_cast<size_t>(frameOf(skinA, skinB));
  if (frames && frame < frames->skins.size() && frames->skins[frame] != pSkin) {
    setSkin(frames->skins[frame]);
    updateXform();
  }
}

float Egg::breakLine(float bottom, float pixelSize) const { return bottom + 12.5f * (1.0f + pixelSize) + breakOffset; }

void Egg::tick(double, double dt) {
  position = position + velocity * static_cast<float>(dt);
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  refreshVisibility();
  if (!bVisible) bDeleted = true;
  GameRules* rules = GameRules::current();
  if (!rules) return;
  if (position.y < breakLine(rules->getPlayfieldRect().bottom, enemy_services::pixelSize())) {
    breakEgg(this);
    bDeleted = true;
  }
  hitFirstPlayerSphere(this, position, 0.0f);
}

void Egg::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(velocity.x);
  packet->doHalfFloat(velocity.y);
  velocity.z = 0.0f;
}

void Egg::local_breakEgg() {
  if (OxaBase* layer = enemy_services::warningLayer())
    BasicLink::append(new EggBreak(position.x, position.y, position.z), layer);
  GameObject::playSoundRandomPitch(findSound("eggBreakSound"), position, -0.25f, 0.0f);
}
