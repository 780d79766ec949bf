/*
 * Carries a hit sphere along with its owner and tests it against points, other spheres, beams and
 * cones. The static setters only send remote calls, whose bodies change the sphere. update turns
 * the owner's transform into a world centre and radius, keeps the centre from before the frame's
 * first update as the start of the path, and tells the sphere lists of the move. The tests read
 * what update left, so it has to run first for them to see the frame's movement.
 */
#include "game/core/HitSphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/Renderable.h"
#include "engine/media/FontGDI.h"
#include "engine/media/Skin.h"
#include "engine/net/Packet.h"
#include "game/core/GameObject.h"
#include "game/core/GameResources.h"
#include "game/core/GameRules.h"
#include "game/core/SphereList.h"
#include "game/core/Spawn.h"

OXA_IMPLEMENT_HIDDEN_CLASS(HitSphere, OxaBase, makeRegisteredObject<HitSphere>)

namespace {

float lengthSquared(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

int32_t currentFrame() { return oxa ? oxa->frameCount : 0; }

// The signed distance of d from the line through the origin along (c, s), positive to the left.
float perpendicular(const Vector3& d, float c, float s) { return -d.x * s + d.y * c; }

// The bodies of the calls that are more than one member call. The plane has no height.
void attachTo(HitSphere* s, GameObject* owner, float x, float y, float radius) {
  s->local_attach(owner, x, y, 0.0f, radius);
}
void setEnabledOn(HitSphere* s, bool value) { s->bEnabled = value; }
void setPrimaryOn(HitSphere* s, bool value) { s->bPrimary = value; }
void setParamOn(HitSphere* s, float value) { s->damageFactor = value; }

void damageOwnerOf(HitSphere* s, GameObject* attacker, int32_t damage, int32_t kind, Vector3 at) {
  if (!s->owner) {
    logWarning("HitSphereDamageOwnerRPC::execute", "sphere %d has no owner; call dropped.", s->objectUID);
    return;
  }
  s->owner->takeDamage(attacker, damage, kind, at, s);
}

}  // namespace

OXA_REMOTE_CALL(HitSphereAttachRPC, &attachTo, CallKind::Replicated, arg::Object<GameObject, "owner">,
                arg::SharedHalf<"x">, arg::SharedHalf<"y">, arg::SharedHalf<"radius", 0.0f>)
OXA_REMOTE_CALL(HitSphereSetEnabledRPC, &setEnabledOn, CallKind::Replicated, arg::Bool<"enabled">)
OXA_REMOTE_CALL(HitSphereSetPrimaryRPC, &setPrimaryOn, CallKind::Replicated, arg::Bool<"primary">)
OXA_REMOTE_CALL(HitSphereSetParamRPC, &setParamOn, CallKind::Replicated, arg::SharedHalf<"damage factor">)
OXA_REMOTE_CALL(HitSphereDamageOwnerRPC, &damageOwnerOf, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Int<"damage">, arg::Int<"damage kind">, arg::Point<"at">)

void HitSphere::attach(HitSphere* sphere, GameObject* owner, float x, float y, float, float radius) {
  HitSphereAttachRPC::send(sphere, owner, x, y, radius);
}

void HitSphere::setEnabled(HitSphere* sphere, bool value) { HitSphereSetEnabledRPC::send(sphere, value); }

void HitSphere::setPrimary(HitSphere* sphere, bool value) { HitSphereSetPrimaryRPC::send(sphere, value); }

void HitSphere::setParam(HitSphere* sphere, float value) { HitSphereSetParamRPC::send(sphere, value); }

void HitSphere::damageOwner(HitSphere* sphere, GameObject* attacker, int32_t damage, int32_t kind, float x, float y,
                            float) {
  HitSphereDamageOwnerRPC::send(sphere, attacker, damage, kind, Vector3(x, y, 0.0f));
}

HitSphere* HitSphere::create(GameObject* owner, float x, float y, float radius) {
  // The null parent makes spawn skip its own placing, since the attach already puts the sphere in
  // the owner's container. The attach is sent from the setup step, after the sphere is registered.
  return spawn<HitSphere>(nullptr, [&](HitSphere* sphere) { attach(sphere, owner, x, y, 0.0f, radius); });
}

void HitSphere::local_attach(GameObject* newOwner, float x, float y, float z, float newRadius) {
  localRadius = newRadius;
  // Stands as the world radius only without an owner; otherwise update replaces it with the scaled
  // one.
  radius = newRadius;
  owner = newOwner;
  localOffset = Vector3(x, y, z);
  // Every peer runs the attach, so the container holds the same spheres in the same order.
  if (owner && !getParent()) owner->hitSpheres.addChild(this);
  update();
}

// forget unhooks the node and moves firstNode on to the next, which is what ends the loop. The
// nodes themselves are not deleted here; they stay with a null sphere.
HitSphere::~HitSphere() {
  while (firstNode) firstNode->list->forget(firstNode);
}

void HitSphere::placeInLists() {
  for (SphereNode* n = firstNode; n; n = n->nextOfSphere) n->list->place(n);
}

void HitSphere::update() {
  const int32_t frame = currentFrame();
  // Only the first update of a frame moves the path's start. If x was 0 and two updates in one
  // frame set it to 3 and then 5, the path runs from 0 to 5, not from 3.
  if (frame != lastUpdateFrame) {
    previousPosition = position;
    lastUpdateFrame = frame;
  }
  if (owner) {
    owner->local2world(&position, &localOffset);
    // The scale's x alone counts: a local radius of 4 at scale 1.5 gives 6.
    radius = owner->scale.x * localRadius;
  }
  // Comes before the early return below, so the lists follow the sphere even where there are no
  // rules.
  placeInLists();
  GameRules* rules = owner ? GameRules::current() : nullptr;
  if (!rules) return;
  const EdgeRect field = rules->getPlayfieldRect();
  const float x = position.x, y = position.y, r = radius;
  // Any part inside is enough, and touching counts: with left at -100 and radius 5, a centre at x
  // = -105 is still in bounds and one at -106 is not.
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
  // A move shorter than the diameter is tested at the current centre alone.
  if (moved2 < (2.0f * r) * (2.0f * r)) return overlaps(p, r2);
  // Radius 0 gets here even at rest, as no square is below 0. Returning now keeps the sample count
  // from dividing by zero.
  if (r == 0.0f) return false;
  // Keeps neighbouring samples less than a diameter apart. Radius 2 and a move of 10 give 1 + 10 /
  // 4 = 3.5, so 3 samples, at 0, 3.33 and 6.67 back from the current centre.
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

// Not symmetric: the other sphere's own path is ignored, so swapping the two can change the
// answer.
bool HitSphere::testAgainstSphere(const HitSphere& other) const {
  return testAgainstPoint(other.position, other.radius);
}

bool HitSphere::testSwept(Vector3 origin, float beamAngle, float length, float halfWidth, bool crossing,
                          float* outDistance, float* outAngle) const {
  const float c = std::cos(beamAngle), s = std::sin(beamAngle);
  const Vector3 d = position - origin;
  const float r = radius;
  // The centre in the beam's own frame: along counts from the origin in the beam's direction, perp
  // sideways from its line.
  const float along = d.x * c + d.y * s;
  const float perp = perpendicular(d, c, s);
  if (along < -r || along > length + r) return false;
  // The origin lies inside the sphere, so the beam hits at once. The angle points from the centre
  // back to the origin, outward like the one for a surface hit.
  if (along < r && lengthSquared(d) < r * r) {
    if (outDistance) *outDistance = 0.0f;
    if (outAngle) *outAngle = std::atan2(d.y, d.x) + std::numbers::pi_v<float>;
    return true;
  }
  // The centre is behind the origin and the origin is outside the sphere, so the beam leads away
  // from it.
  if (along < 0.0f) return false;
  if (std::fabs(perp) < r + halfWidth) {
    if (outDistance) {
      // Estimates the near surface without a root: a central hit lands at along - r, a grazing one
      // level with the centre. With r 4, along 20 and perp 2, k is 0.5 and the distance 16 + 1 =
      // 17.
      const float k = std::clamp(std::fabs(perp) / r, 0.0f, 1.0f);
      *outDistance = (along - r) + r * k * k;
      // The added term can carry the hit past the beam's end: with the same r and perp, along 23.5
      // gives 20.5, too far for a length of 20.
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
  // Only centres strictly on opposite sides count as a crossing, so the sum divided by below is
  // never zero.
  if (perp * perpBefore >= 0.0f) return false;
  if (outDistance) {
    // Interpolates the distance from the origin at the moment of crossing. Going from perp 6 at
    // distance 10 to perp -2 at distance 14 gives 10 + 4 x 6 / 8 = 13.
    const float now = std::sqrt(lengthSquared(d)), then = std::sqrt(lengthSquared(before));
    *outDistance = then + (now - then) * std::fabs(perpBefore) / (std::fabs(perp) + std::fabs(perpBefore));
  }
  // No surface point was struck, so the angle simply faces back along the beam.
  if (outAngle) *outAngle = beamAngle + std::numbers::pi_v<float>;
  return true;
}

bool HitSphere::testHelper(Vector3 origin, float coneAngle, float spread, bool crossing) const {
  const float c = std::cos(coneAngle), s = std::sin(coneAngle);
  const Vector3 d = position - origin;
  const float along = d.x * c + d.y * s;
  const float perp = perpendicular(d, c, s);
  if (along < 0.0f) return false;
  // The half width grows with the distance along the axis. A spread of 60 degrees gives sin 30 =
  // 0.5, so at along 10 a sphere of radius 2 is hit while its centre is less than 7 from the axis.
  if (std::fabs(perp) - radius < along * std::sin(spread / 2.0f)) return true;
  if (!crossing) return false;
  const Vector3 before = previousPosition - origin;
  // The path must start ahead of the apex too; otherwise it might cross the axis line behind it.
  if (before.x * c + before.y * s < 0.0f) return false;
  return perp * perpendicular(before, c, s) < 0.0f;
}

void HitSphere::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  // Reading fills a plain base pointer first, and only a checked cast makes it the owner.
  OxaBase* o = owner;
  packet->doPointer2(o);
  packet->doBool(bEnabled);
  packet->doBool(bPrimary);
  packet->doHalfFloat(localOffset.x);
  packet->doHalfFloat(localOffset.y);
  // The scaled world radius travels, not the local one, which a reader may have to work out from
  // it.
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
  // Marks this frame as done, so a further update in it keeps the path's start just set.
  lastUpdateFrame = currentFrame();
  // The path has changed since update placed the sphere, and without an owner update did not run
  // at all.
  placeInLists();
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
  Skin* skin = findSkin("debugCircle:0");
  // The width is a divisor below.
  if (!skin || skin->width <= 0.0f) return;
  Renderable circle;
  circle.setSkin(skin);
  circle.bSkipVisibility = true;
  circle.position = position;
  // Half the skin's width is its radius at scale 1: radius 16 on a skin 64 wide gives 0.5.
  circle.scale = Vector3(radius / (skin->width * 0.5f), radius / (skin->width * 0.5f), 1.0f);
  circle.color = debugColor();
  circle.updateXform();
  circle.render();
  circle.setSkin(nullptr);
  // oxa needs no test here, because without it findSkin gave null and the method has already
  // returned.
  if (damageFactor != 1.0f && oxa->pFontGDI)
    oxa->pFontGDI->drawText(static_cast<int32_t>(position.x), static_cast<int32_t>(position.y), "%.2lf",
                            static_cast<double>(damageFactor));
}
