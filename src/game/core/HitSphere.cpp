#include "game/core/HitSphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontGDI.h"
#include "engine/media/Skin.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/GameObject.h"
#include "game/core/GameRules.h"

OXA_IMPLEMENT_HIDDEN_CLASS(HitSphere, OxaBase, makeRegisteredObject<HitSphere>)

namespace {

float lengthSquared(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

int32_t currentFrame() { return oxa ? oxa->frameCount : 0; }

HitSphere* sphereTarget(OxaBase* target, const char* where) {
  auto* sphere = dynamic_cast<HitSphere*>(target);
  if (!sphere) logWarning(where, "the target is not a hit sphere; call dropped.");
  return sphere;
}

// Reading a peer's call: a value no sphere can use refuses the whole message.
void refuseUnless(Packet* p, bool good, const char* function, const char* what) {
  if (p->bWriting || !p->ok() || good) return;
  logWarning(function, "%s; call refused.", what);
  p->fail(what);
}

bool isGameObjectOrNone(OxaBase* o) { return !o || dynamic_cast<GameObject*>(o); }

// The signed distance of d from the line through the origin along (c, s), positive to the left.
float perpendicular(const Vector3& d, float c, float s) { return -d.x * s + d.y * c; }

}  // namespace

class HitSphereAttachRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit HitSphereAttachRPC(OxaBase* t = nullptr, OxaBase* o = nullptr, float ax = 0, float ay = 0, float r = 0)
      : RPC(true, true, false, t), owner(o), x(ax), y(ay), radius(r) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    doSharedHalfFloat(p, x);
    doSharedHalfFloat(p, y);
    doSharedHalfFloat(p, radius);
    const char* where = "HitSphereAttachRPC::serializeArgs";
    refuseUnless(p, isGameObjectOrNone(owner), where, "the owner is not a game object");
    refuseUnless(p, radius >= 0.0f, where, "a negative radius");
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &owner);
    addFloatProperty(c, "", &x);
    addFloatProperty(c, "", &y);
    addFloatProperty(c, "", &radius);
  }
  void execute() override {
    if (HitSphere* sphere = sphereTarget(target, "HitSphere::attach"))
      sphere->local_attach(dynamic_cast<GameObject*>(owner), x, y, 0.0f, radius);
  }
  OxaBase* owner;
  float x, y, radius;
};
OXA_IMPLEMENT_HIDDEN_CLASS(HitSphereAttachRPC, RPC, makeRegisteredMessage<HitSphereAttachRPC>)

class HitSphereSetEnabledRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit HitSphereSetEnabledRPC(OxaBase* t = nullptr, bool v = false) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doBool(value);
  }
  void describeArgs(PropertyContainer* c) override { addBoolProperty(c, "", &value); }
  void execute() override {
    if (HitSphere* s = sphereTarget(target, "HitSphere::setEnabled")) s->bEnabled = value;
  }
  bool value;
};
OXA_IMPLEMENT_HIDDEN_CLASS(HitSphereSetEnabledRPC, RPC, makeRegisteredMessage<HitSphereSetEnabledRPC>)

class HitSphereSetPrimaryRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit HitSphereSetPrimaryRPC(OxaBase* t = nullptr, bool v = false) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doBool(value);
  }
  void describeArgs(PropertyContainer* c) override { addBoolProperty(c, "", &value); }
  void execute() override {
    if (HitSphere* s = sphereTarget(target, "HitSphere::setPrimary")) s->bPrimary = value;
  }
  bool value;
};
OXA_IMPLEMENT_HIDDEN_CLASS(HitSphereSetPrimaryRPC, RPC, makeRegisteredMessage<HitSphereSetPrimaryRPC>)

class HitSphereSetParamRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit HitSphereSetParamRPC(OxaBase* t = nullptr, float v = 0) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, value);
  }
  void describeArgs(PropertyContainer* c) override { addFloatProperty(c, "", &value); }
  void execute() override {
    if (HitSphere* s = sphereTarget(target, "HitSphere::setParam")) s->damageFactor = value;
  }
  float value;
};
OXA_IMPLEMENT_HIDDEN_CLASS(HitSphereSetParamRPC, RPC, makeRegisteredMessage<HitSphereSetParamRPC>)

class HitSphereDamageOwnerRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit HitSphereDamageOwnerRPC(OxaBase* t = nullptr, OxaBase* a = nullptr, int32_t d = 0, int32_t k = 0,
                                   float ax = 0, float ay = 0)
      : RPC(true, true, false, t), attacker(a), damage(d), kind(k), x(ax), y(ay) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(attacker);
    p->doInt(damage);
    p->doInt(kind);
    doSharedHalfFloat(p, x);
    doSharedHalfFloat(p, y);
    const char* where = "HitSphereDamageOwnerRPC::serializeArgs";
    refuseUnless(p, isGameObjectOrNone(attacker), where, "the attacker is not a game object");
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &attacker);
    addIntProperty(c, "", &damage);
    addIntProperty(c, "", &kind);
    addFloatProperty(c, "", &x);
    addFloatProperty(c, "", &y);
  }
  void execute() override {
    HitSphere* s = sphereTarget(target, "HitSphere::damageOwner");
    if (!s) return;
    if (!s->owner) {
      logWarning("HitSphere::damageOwner", "sphere %d has no owner; call dropped.", s->objectUID);
      return;
    }
    s->owner->takeDamage(dynamic_cast<GameObject*>(attacker), damage, kind, Vector3(x, y, 0.0f), s);
  }
  OxaBase* attacker;
  int32_t damage, kind;
  float x, y;
};
OXA_IMPLEMENT_HIDDEN_CLASS(HitSphereDamageOwnerRPC, RPC, makeRegisteredMessage<HitSphereDamageOwnerRPC>)

void HitSphere::attach(HitSphere* sphere, GameObject* owner, float x, float y, float, float radius) {
  HitSphereAttachRPC m(sphere, owner, x, y, radius);
  RPC::call(m);
}

void HitSphere::setEnabled(HitSphere* sphere, bool value) {
  HitSphereSetEnabledRPC m(sphere, value);
  RPC::call(m);
}

void HitSphere::setPrimary(HitSphere* sphere, bool value) {
  HitSphereSetPrimaryRPC m(sphere, value);
  RPC::call(m);
}

void HitSphere::setParam(HitSphere* sphere, float value) {
  HitSphereSetParamRPC m(sphere, value);
  RPC::call(m);
}

void HitSphere::damageOwner(HitSphere* sphere, GameObject* attacker, int32_t damage, int32_t kind, float x, float y,
                            float) {
  HitSphereDamageOwnerRPC m(sphere, attacker, damage, kind, x, y);
  RPC::call(m);
}

HitSphere* HitSphere::create(GameObject* owner, float x, float y, float radius) {
  auto* sphere = new HitSphere();
  static_cast<NetRole*>(THEROLE)->registerObject(sphere);
  attach(sphere, owner, x, y, 0.0f, radius);
  netCallPostReplicate(sphere);
  netCallPostSpawn(sphere);
  return sphere;
}

void HitSphere::local_attach(GameObject* newOwner, float x, float y, float z, float newRadius) {
  localRadius = newRadius;
  radius = newRadius;
  owner = newOwner;
  localOffset = Vector3(x, y, z);
  // Every peer runs the attach, so the container holds the same spheres in the same order.
  if (owner && !getParent()) owner->hitSpheres.addChild(this);
  update();
}

void HitSphere::update() {
  const int32_t frame = currentFrame();
  if (frame != lastUpdateFrame) {
    previousPosition = position;
    lastUpdateFrame = frame;
  }
  if (!owner) return;
  owner->local2world(&position, &localOffset);
  radius = owner->scale.x * localRadius;
  GameRules* rules = GameRules::current();
  if (!rules) return;
  const EdgeRect field = rules->getPlayfieldRect();
  const float x = position.x, y = position.y, r = radius;
  bInBounds = x + r >= field.left && x - r <= field.right && y - r <= field.top && y + r >= field.bottom;
}

bool HitSphere::overlaps(Vector3 p, float r2) const {
  const float reach = radius + r2;
  return lengthSquared(p - position) < reach * reach;
}

bool HitSphere::testAgainstPoint(Vector3 p, float r2) const {
  const Vector3 d = previousPosition - position;
  const float r = radius;
  // Every sample lies on the path: a target clear of the path's box cannot be reached. Most
  // pairs of a frame end here, without the square root of the sample count.
  const float reach = r + r2;
  if (p.x + reach < std::min(position.x, previousPosition.x) || p.x - reach > std::max(position.x, previousPosition.x) ||
      p.y + reach < std::min(position.y, previousPosition.y) || p.y - reach > std::max(position.y, previousPosition.y))
    return false;
  const float moved2 = lengthSquared(d);
  if (moved2 < (2.0f * r) * (2.0f * r)) return overlaps(p, r2);
  if (r == 0.0f) return false;
  const int n = std::max(1, static_cast<int>(1.0f + std::sqrt(moved2) / (2.0f * r)));
  const float step = 1.0f / static_cast<float>(n);
  const float reach2 = reach * reach;
  // From the current centre back toward the previous one, which the last frame tested.
  for (int i = 0; i < n; ++i) {
    const Vector3 q = position + d * (step * static_cast<float>(i));
    if (lengthSquared(p - q) < reach2) return true;
  }
  return false;
}

bool HitSphere::testAgainstSphere(const HitSphere& other) const {
  return testAgainstPoint(other.position, other.radius);
}

bool HitSphere::testSwept(Vector3 origin, float beamAngle, float length, float halfWidth, bool crossing,
                          float* outDistance, float* outAngle) const {
  const float c = std::cos(beamAngle), s = std::sin(beamAngle);
  const Vector3 d = position - origin;
  const float r = radius;
  const float along = d.x * c + d.y * s;
  const float perp = perpendicular(d, c, s);
  if (along < -r || along > length + r) return false;
  if (along < r && lengthSquared(d) < r * r) {
    if (outDistance) *outDistance = 0.0f;
    if (outAngle) *outAngle = std::atan2(d.y, d.x) + std::numbers::pi_v<float>;
    return true;
  }
  if (along < 0.0f) return false;
  if (std::fabs(perp) < r + halfWidth) {
    if (outDistance) {
      const float k = std::clamp(std::fabs(perp) / r, 0.0f, 1.0f);
      *outDistance = (along - r) + r * k * k;
      if (*outDistance > length) return false;
      if (outAngle) {
        const float hx = origin.x + c * *outDistance, hy = origin.y + s * *outDistance;
        *outAngle = std::atan2(hy - position.y, hx - position.x);
      }
    }
    return true;
  }
  if (!crossing) return false;
  const Vector3 before = previousPosition - origin;
  const float perpBefore = perpendicular(before, c, s);
  if (perp * perpBefore >= 0.0f) return false;
  if (outDistance) {
    const float now = std::sqrt(lengthSquared(d)), then = std::sqrt(lengthSquared(before));
    *outDistance = then + (now - then) * std::fabs(perpBefore) / (std::fabs(perp) + std::fabs(perpBefore));
  }
  if (outAngle) *outAngle = beamAngle + std::numbers::pi_v<float>;
  return true;
}

bool HitSphere::testHelper(Vector3 origin, float coneAngle, float spread, bool crossing) const {
  const float c = std::cos(coneAngle), s = std::sin(coneAngle);
  const Vector3 d = position - origin;
  const float along = d.x * c + d.y * s;
  const float perp = perpendicular(d, c, s);
  if (along < 0.0f) return false;
  if (std::fabs(perp) - radius < along * std::sin(spread / 2.0f)) return true;
  if (!crossing) return false;
  const Vector3 before = previousPosition - origin;
  if (before.x * c + before.y * s < 0.0f) return false;
  return perp * perpendicular(before, c, s) < 0.0f;
}

void HitSphere::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  OxaBase* o = owner;
  packet->doPointer2(o);
  packet->doBool(bEnabled);
  packet->doBool(bPrimary);
  packet->doHalfFloat(localOffset.x);
  packet->doHalfFloat(localOffset.y);
  packet->doHalfFloat(radius);
  packet->doRaw(damageFactor);
  packet->doHalfFloat(position.x);
  packet->doHalfFloat(position.y);
  if (packet->bWriting) return;
  auto* copied = dynamic_cast<GameObject*>(o);
  if (o && !copied) logWarning("HitSphere::serializeState", "the owner is not a game object; left without one.");
  owner = copied;
  localOffset.z = 0;
  position.z = 0;
  // The owner may have been read first; either way the sphere ends where the owner puts it,
  // with no swept movement across the copy.
  // A peer that joined late never ran the attach: the local radius follows from the copy.
  if (owner && localRadius == 0.0f && owner->scale.x != 0.0f) localRadius = radius / owner->scale.x;
  if (owner) update();
  previousPosition = position;
  lastUpdateFrame = currentFrame();
}

uint32_t HitSphere::debugColor() const {
  uint32_t colour = 0xff40ff00;
  if (bPrimary) colour = 0xffffff00;
  if (damageFactor == 0.0f) colour = (currentFrame() % 2 == 0) ? 0xffff0000 : 0xffffff00;
  if (!bEnabled) colour = 0xff800000;
  if (owner && owner->bIntangible) colour = 0xff000000;
  return colour;
}

void HitSphere::renderDebug() {
  if (!oxa || !oxa->pResourceManager) return;
  auto* skin = static_cast<Skin*>(oxa->pResourceManager->find("debugCircle:0", true));
  if (!skin || skin->width <= 0.0f) return;
  Renderable circle;
  circle.setSkin(skin);
  circle.bSkipVisibility = true;
  circle.position = position;
  circle.scale = Vector3(radius / (skin->width * 0.5f), radius / (skin->width * 0.5f), 1.0f);
  circle.color = debugColor();
  circle.updateXform();
  circle.render();
  circle.setSkin(nullptr);
  if (damageFactor != 1.0f && oxa->pFontGDI)
    oxa->pFontGDI->drawText(static_cast<int32_t>(position.x), static_cast<int32_t>(position.y), "%.2lf",
                            static_cast<double>(damageFactor));
}
