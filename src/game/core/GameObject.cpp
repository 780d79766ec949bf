/*
 * Gives game objects their shared behaviour: an owner, an angle with its heading, hit spheres that
 * follow the transform, and replicated calls. Static functions send such a call, and the local_
 * bodies are what it runs. The server tests the object's spheres against the enemies' and
 * announces crashes by that route. After reading a snapshot, a peer rebuilds the heading, the
 * transform and the sphere positions from it.
 */
#include "game/core/GameObject.h"

#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "engine/core/ObjectRefNode.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameObject, Renderable, makeRegisteredObject<GameObject>)

namespace {
void setPlayerOwnerOf(GameObject* o, OxaBase* owner) { o->playerOwner.setTarget(owner); }
}  // namespace

OXA_REMOTE_CALL(GameObjectSetPlayerOwnerRPC, &setPlayerOwnerOf, CallKind::Replicated,
                arg::Object<OxaBase, "player owner">)
OXA_REMOTE_CALL(GameObjectSetIntangibleRPC, &GameObject::local_setIntangible, CallKind::Replicated,
                arg::Bool<"intangible">)
OXA_REMOTE_CALL(GameObjectAnnounceStateChangeRPC, &GameObject::local_onStateChange, CallKind::Replicated)
// A sphere may have died on its way here (none).
OXA_REMOTE_CALL(GameObjectOnCrashRPC, &GameObject::local_onCrash, CallKind::Replicated,
                arg::Object<HitSphere, "own sphere">, arg::Object<HitSphere, "other sphere">)

GameObject::GameObject() : playerOwner(this) {}

// The spheres go with the object; the controller's lists prune their nodes.
GameObject::~GameObject() { hitSpheres.destroyChildren(); }

void GameObject::render() {
  if (bRenderChildrenFirst) {
    OxaBase::render();
    Renderable::render();
  } else {
    Renderable::render();
    OxaBase::render();
  }
}

void GameObject::updateXform() {
  // The spheres follow: their memory is fetched while the transform is worked out.
  if (hitSpheres.firstChild) __builtin_prefetch(hitSpheres.firstChild);
  Renderable::updateXform();
  // The spheres are updated after the object's own transform, since they take their place from it.
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance()) static_cast<HitSphere*>(it.current)->update();
}

void GameObject::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  OxaBase* owner = playerOwner.get();
  packet->doPointer2(owner);
  packet->doHalfFloat(position.x);
  packet->doHalfFloat(position.y);
  packet->doHalfFloat(rotation.z);
  packet->doHalfFloat(scale.x);
  packet->doHalfFloat(scale.y);
  // The angle travels through a local copy because the reader must pass it to setAngle, which also
  // rebuilds the heading.
  float a = angle;
  packet->doHalfFloat(a);
  packet->doBool(bIntangible);
  hitSpheres.serializeState(packet);
  if (packet->bWriting) return;
  // Every peer takes the list for spheres alone: a list that brings another object is
  // refused, and that object leaves it again (a refused snapshot takes it back).
  for (BasicLink* l = hitSpheres.firstChild; l;) {
    auto* child = static_cast<OxaBase*>(l);
    l = l->next;
    if (child->getRuntimeClass()->isKindOf(HitSphere::staticRuntimeClass())) continue;
    if (packet->ok())
      logWarning("GameObject::serializeState", "object %d of class '%s' in the hit sphere list; state refused.",
                 child->objectUID, child->getRuntimeClass()->name.c_str());
    packet->fail("a hit sphere list with another class");
    hitSpheres.removeChild(child);
  }
  // The play field is flat: no height, pitch or yaw, and depth scale 1.
  playerOwner.setTarget(owner);
  position.z = 0;
  rotation.x = rotation.y = 0;
  scale.z = 1.0f;
  setAngle(a);
  // The order counts: the transform moves the spheres first, and only then is previousPosition set
  // equal to position. Otherwise a sphere would sweep from its old place to the new one and could
  // crash into things along the jump.
  updateXform();
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance()) {
    auto* sphere = static_cast<HitSphere*>(it.current);
    sphere->previousPosition = sphere->position;
    sphere->placeInLists();
  }
}

void GameObject::onStateChange() {
  // The state is set before the change is announced, so that local_onStateChange finds the new
  // value when it runs.
  netSetState(this, state);
  announceStateChange(this);
}

int32_t GameObject::calcPoints() {
  static constexpr int32_t FACTOR[] = {1, 3, 9};
  GameRules* rules = GameRules::current();
  // Without rules the lowest difficulty counts. The factor triples per step: 100 base points give
  // 100, 300 or 900.
  const int32_t difficulty = rules ? rules->getDifficulty() : 0;
  if (difficulty < 0 || difficulty > 2) ::fatalAssertion("GC->difficulty<=2", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  return basePoints * FACTOR[difficulty];
}

int32_t GameObject::takeDamage(GameObject*, int32_t, int32_t, Vector3, HitSphere*) { return 0; }

void GameObject::local_setIntangible(bool value) { bIntangible = value; }

void GameObject::local_onCrash(HitSphere*, HitSphere*) {}

void GameObject::setPlayerOwner(GameObject* object, OxaBase* owner) {
  GameObjectSetPlayerOwnerRPC::send(object, owner);
}

void GameObject::setIntangible(GameObject* object, bool value) { GameObjectSetIntangibleRPC::send(object, value); }

void GameObject::announceStateChange(GameObject* object) { GameObjectAnnounceStateChangeRPC::send(object); }

void GameObject::onCrash(GameObject* object, HitSphere* own, HitSphere* other) {
  GameObjectOnCrashRPC::send(object, own, other);
}

OxaBase* GameObject::getPlayerOwner() {
  OxaBase* owner = playerOwner.get();
  if (!owner) ::fatalAssertion("playerOwner!=NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  return owner;
}

void GameObject::setAngle(float newAngle) {
  // Angle and heading must change together: at a quarter turn the heading is (0, 1, 0). Writing
  // angle alone would leave the old direction in place.
  angle = newAngle;
  heading = {std::cos(newAngle), std::sin(newAngle), 0.0f};
}

void GameObject::refreshVisibility() {
  if (bDontRender) return;
  const int32_t frame = oxa ? oxa->frameCount : 0;
  // A second request in the same frame returns here. An object that is not rendered leaves before
  // the frame is stamped, so it is calculated afresh once rendering is back on.
  if (visibilityFrame == frame) return;
  calcVisibility();
  visibilityFrame = frame;
}

void GameObject::checkCrashCollisions(GameObject* object) {
  if (!onServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  GameRules* rules = GameRules::current();
  if (!rules) return;
  OxaBase* enemies = rules->getEnemySpheres();
  for (ChildIterator own(&object->hitSpheres); !own.bEnd; own.advance()) {
    auto* mine = static_cast<HitSphere*>(own.current);
    if (!mine->bEnabled) continue;
    // The search covers the path swept by the sphere, not just its present place, so a fast one is
    // not lost between two frames. Several spheres of one object may announce a crash in the same
    // call.
    forEachSphereNear(enemies, SphereArea::sweptBy(*mine), [&](HitSphere* other) {
      if (!mine->testAgainstSphere(*other)) return false;
      onCrash(object, mine, other);
      return true;
    });
  }
}

void GameObject::playSoundRandomPitch(Sound* sound, Vector3 at, float low, float high) {
  // Silent peers leave before the draw, so gameRandom can advance differently from peer to peer
  // and shared results must not depend on it.
  if (!onClient() || netRole()->bSilent) return;
  const float u = static_cast<float>(gameRandom()) / 65536.0f;
  // The channel object may go at once: the playback goes on without it.
  SoundChannel channel(sound);
  SoundChannel::setPanFromPosition(&channel, at.x, at.y, at.z);
  // With low -0.25 and high 0.25, a draw of 32768 gives u 0.5 and a factor of 1.0.
  channel.setFrequency(1.0f + low + (high - low) * u, 0.0);
  channel.play();
}

HitSphere* GameObject::findMarkedHitSphere() {
  for (ChildIterator it(&hitSpheres); !it.bEnd; it.advance())
    if (auto* sphere = dynamic_cast<HitSphere*>(static_cast<OxaBase*>(it.current)); sphere && sphere->bPrimary)
      return sphere;
  return nullptr;
}

namespace {
bool holdsRefTo(OxaBase* list, const OxaBase* target) {
  for (ChildIterator it(list); !it.bEnd; it.advance())
    if (static_cast<ObjectRefNode*>(it.current)->get() == target) return true;
  return false;
}
}  // namespace

void collectChildRefs(OxaBase* list, GameObject* object, bool bOnce) {
  // A SphereList has its own add functions; another list gets an ObjectRefNode per sphere. With
  // bOnce such a list is searched from the start for each sphere, and must hold nothing but
  // ObjectRefNodes, because holdsRefTo casts without a check.
  auto* spheres = dynamic_cast<SphereList*>(list);
  for (ChildIterator it(&object->hitSpheres); !it.bEnd; it.advance()) {
    auto* sphere = static_cast<HitSphere*>(it.current);
    if (spheres) {
      if (bOnce) spheres->addOnce(sphere);
      else spheres->add(sphere);
    } else if (!bOnce || !holdsRefTo(list, sphere)) {
      BasicLink::append(new ObjectRefNode(sphere), list);
    }
  }
}

void playSoundGlobal(Sound* sound) {
  if (onClient()) sound->play();
}

// The stream must not be null on a client, and bSilent is not looked at here; playJingle tests
// both before it calls.
void playSoundOnce(SoundStream* stream) {
  if (onClient()) stream->play();
}
