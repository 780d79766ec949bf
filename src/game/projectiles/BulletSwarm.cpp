/*
 * Flies a bullet with a long trail along a curve, measuring everything as distance travelled from
 * the launch point. The launch call must come first, because each path point that follows is
 * placed by the launch position and angle. Each tick advances the distance, from which the head,
 * tail, glow and hit section are derived. On a hit the server sends the stop distance and then the
 * impact; the head halts there while the trail runs in behind it. The server deletes the bullet
 * once the trail has run in, or when its tail is outside the field after the curve's end.
 */
#include "game/projectiles/BulletSwarm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/effects/FlareSprite.h"
#include "game/quads/ScaledQuad.h"
#include "game/session/GameField.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/ImpactCall.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletSwarm, Bullet, makeRegisteredObject<BulletSwarm>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletSwarmLevel0, BulletSwarm, makeRegisteredObject<BulletSwarmLevel0>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletSwarmLevel1, BulletSwarm, makeRegisteredObject<BulletSwarmLevel1>)

namespace {

// Starting value for the nearest-contact search; a contact has to be below it to count.
constexpr float NO_HIT = 99999.0f;
constexpr int32_t SWARM_DAMAGE_KIND = 8;
// The glow sits this far behind the head.
constexpr float GLOW_BEHIND_HEAD = 10.0f;

// Falls back to detail 1 when there is no game state.
int32_t detail() { return gameState ? gameState->settings.detail : 1; }

}  // namespace

OXA_REMOTE_CALL(BulletSwarmLaunchRPC, &BulletSwarm::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, launch_arg::Heading, launch_arg::Speed)

// The server builds its curve from the rounded numbers its clients read.
OXA_REMOTE_CALL(BulletSwarmAddPathPointRPC, &BulletSwarm::local_addPathPoint, CallKind::Replicated, arg::Point<"point">,
                arg::Point<"handle">)
OXA_REMOTE_CALL(BulletSwarmSetStopDistanceRPC, &BulletSwarm::local_setStopDistance, CallKind::Replicated,
                arg::SharedHalf<"distance">)
OXA_IMPACT_CALL(BulletSwarmImpactRPC, BulletSwarm)

void BulletSwarm::launch(BulletSwarm* bullet, PlayerInfo* owner, Vector3 at, float heading, float speed) {
  BulletSwarmLaunchRPC::send(bullet, owner, at, heading, speed);
}

void BulletSwarm::addPathPoint(BulletSwarm* bullet, Vector3 point, Vector3 handle) {
  BulletSwarmAddPathPointRPC::send(bullet, point, handle);
}

// Every peer, the server included, takes the stop from this call, so trails end at the same
// distance.
void BulletSwarm::setStopDistance(BulletSwarm* bullet, float distance) {
  BulletSwarmSetStopDistanceRPC::send(bullet, distance);
}

void BulletSwarm::impact(BulletSwarm* bullet, HitSphere* sphere, Vector3 at) {
  BulletSwarmImpactRPC::send(bullet, sphere, at);
}

BulletSwarm::BulletSwarm() {
  damageKind = SWARM_DAMAGE_KIND;
  damage = 1;
  // The bullet has to outlive its hit so that the trail can shrink into the hit point; tick
  // deletes it afterwards.
  bDieOnImpact = false;
  bCountsAsShot = true;
  bSkipVisibility = true;
  glow.bSkipVisibility = true;
  // The trail is vertices on the device; a role without one (tools, headless tests) flies and
  // hits the bullet by its trail sprite's size alone.
  if (hasGraphicsDevice()) {
    strip = new ScaledQuad(detail() != 0 ? 8 : 4);
    // The strip reads the bullet's own curve through this pointer, so points added later show up
    // without another call.
    strip->path = &path;
    strip->widthScale = trailScale;
    if (detail() >= 1) strip->taper = 1.0f;
    setSkin(strip);
    bOwnsSkin = true;
  }
}

BulletSwarm::~BulletSwarm() = default;

void BulletSwarm::setLook(const char* trailName, const char* glowName) {
  trailSprite = findSkin(trailName);
  // Without a device there is no strip, but trailSprite is still kept: its width sets the trail
  // length used for flight and hits.
  if (auto* frame = dynamic_cast<Quad*>(trailSprite); strip && frame) strip->setSource(frame);
  glow.setSkin(findSkin(glowName));
  glow.updateXform();
}

// Without a sprite the length is 0, and the tail then coincides with the head.
float BulletSwarm::trailLength() const { return trailSprite ? trailSprite->width : 0.0f; }

// After a hit travelled keeps growing, while the head is held at the stop distance.
float BulletSwarm::headDistance() const { return std::min(travelled, stopDistance); }

// With a trail of 100 and a stop at 250, travelled 40 gives tail 0, 300 gives tail 200 and head
// 250, and from 350 on both are 250.
float BulletSwarm::tailDistance() const {
  return std::min(std::max(travelled - trailLength(), 0.0f), headDistance());
}

// Only the front part of the trail can hit: with a fraction of 0.5, a trail of 100 and travelled
// 300, testing starts at 250 unless the stop is nearer.
float BulletSwarm::hitStartDistance() const {
  return std::min(std::max(travelled - hitLengthFraction * trailLength(), 0.0f), headDistance());
}

float BulletSwarm::stopOnChord(float hitStart, float head, float chordLength, float contact) {
  // A frame without time has no chord: what touches it touches the chord's start.
  if (!(chordLength > 0.0f)) return hitStart;
  // Turns a contact along the straight chord into a distance along the curve by proportion. From
  // 200 to 300 on the curve with a chord of 80, a contact at 40 lies halfway and gives 250.
  return hitStart + (head - hitStart) * contact / chordLength;
}

Vector3 BulletSwarm::pathAt(float distance, bool bBefore) const {
  // A curve that never came (a stream or a state copy without its points) leaves the bullet at
  // its launch point.
  if (!path.firstSegment()) return launchPosition;
  Vector3 p;
  path.evaluate(&p, distance, nullptr, true, bBefore);
  return p;
}

void BulletSwarm::local_launch(PlayerInfo* owner, Vector3 at, float heading, float newSpeed) {
  setShooter(owner);
  // Remembered as a flag at launch, since hitTest uses it to choose between enemy and player
  // spheres.
  bFromPlayer = playerOwner.get() != nullptr;
  launchPosition = at;
  setAngle(heading);
  speed = newSpeed;
}

// Points arrive relative to the launch, with x along the heading. At a heading of pi / 2 the point
// (10, 0) becomes (0, 10) before the launch position is added. The handle is turned but not
// shifted, as it is an offset and not a place.
void BulletSwarm::local_addPathPoint(Vector3 point, Vector3 handle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const Vector3 p(point.x * c - point.y * s, point.x * s + point.y * c, point.z);
  const Vector3 h(handle.x * c - handle.y * s, handle.x * s + handle.y * c, handle.z);
  path.addPoint(p + launchPosition, h);
}

void BulletSwarm::local_setStopDistance(float distance) {
  stopDistance = distance;
  // Ends hit testing for good, so one bullet scores at most one hit.
  bHasHit = true;
  glow.bDontRender = true;
}

void BulletSwarm::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  GameField* gc = GameField::current();
  if (!gc || !gc->topEffectLayer || !glow.pSkin) return;
  // The flare borrows the glow's skin and so matches the bullet's kind; without that skin there is
  // no flare.
  BasicLink::append(new FlareSprite(glow.pSkin, at.x, at.y, at.z, 0xFFFFFFFF, 1.0f, 4.0), gc->topEffectLayer);
}

void BulletSwarm::updateLook() {
  const float head = headDistance();
  // The trail grows out of the launch point and, after a hit, shrinks into the hit point.
  if (strip && strip->source && path.firstSegment()) strip->followPath(travelled - trailLength(), travelled, 0.0f, head);
  if (bHasHit) return;
  // The glow trails the head but stays within the visible trail: at travelled 6 the lag of 10
  // would give -4, so it sits at 0.
  glow.position = pathAt(std::min(std::max(travelled - GLOW_BEHIND_HEAD, tailDistance()), head));
  glow.updateXform();
  // A new random scale each frame makes the glow flicker; a fraction of 0.5 gives 0.875.
  glow.setScaleXY(0.75f + 0.25f * gameRandomFraction());
}

void BulletSwarm::tick(double, double dt) {
  travelled += speed * static_cast<float>(dt);
  const float length = trailLength();
  const float head = headDistance();
  const Vector3 tail = pathAt(tailDistance());
  {
    ClientOnlyBlock only;
    if (only.runs()) updateLook();
  }
  // The trail is laid out from its rear.
  position = tail;
  updateXform();
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // The field is checked only once the whole curve has been travelled, so a curve may swing
  // outside and come back.
  if (travelled > path.totalLength) {
    GameRules* rules = GameRules::current();
    const EdgeRect field = rules ? rules->getPlayfieldRect() : EdgeRect{0, 0, 0, 0};
    // Judged by the tail, so the head may be well outside already. The edges are half open: a tail
    // exactly on the left or top edge is still inside, one on the right or bottom edge is out.
    if (rules && (tail.x < field.left || tail.x >= field.right || tail.y > field.top || tail.y <= field.bottom))
      bDeleted = true;
  }
  // With a stop at 250 and a trail of 100 the bullet goes once travelled passes 350, when the tail
  // has reached the hit point and nothing is left to draw.
  if (bHasHit && travelled > stopDistance + length) bDeleted = true;
  if (!bHasHit) hitTest(head);
}

// Tests the front section of the trail as one straight chord from its start to the head, and keeps
// the sphere met earliest along it. Without rules there are no sphere lists and nothing is hit.
void BulletSwarm::hitTest(float head) {
  GameRules* rules = GameRules::current();
  if (!rules) return;
  const float from = hitStartDistance();
  const Vector3 start = pathAt(from);
  const Vector3 v = pathAt(head) - start;
  const float chord = v.length();
  const float chordAngle = std::atan2(v.y, v.x);
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  HitSphere* best = nullptr;
  float bestContact = NO_HIT;
  OxaBase* list = bFromPlayer ? rules->getEnemySpheres() : rules->getPlayerSpheres();
  forEachSphereNear(list, SphereArea::along(start, chordAngle, chord, 0.0f), [&](HitSphere* s) {
    float contact = 0.0f;
    if (!s->testSwept(start, chordAngle, chord, 0.0f, false, &contact, nullptr)) return false;
    // Strictly nearer only: on equal distances the earlier sphere of the list keeps the hit.
    if (contact < bestContact) {
      bestContact = contact;
      best = s;
    }
    return false;
  });
  if (!best) return;
  const float stop = stopOnChord(from, head, chord, bestContact);
  setStopDistance(this, stop);
  // The reported point is taken from the curve at the stop distance, where the trail will end, and
  // not from the chord, which cuts across bends.
  impact(this, best, pathAt(stop, false));
}

void BulletSwarm::render() {
  GameObject::render();
  // At detail 0 the glow is not drawn; after a hit bDontRender hides it at any detail.
  if (detail() >= 1 && !glow.bDontRender && glow.pSkin) glow.render();
}

void BulletSwarm::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  // A copy into a bullet that has its curve already replaces it.
  if (!packet->bWriting) path.clear();
  // Reading and writing share this sequence, so a change of order or type here must reach all
  // peers together.
  path.serializeState(packet);
  packet->doBool(bHasHit);
  packet->doHalfFloat(stopDistance);
  packet->doHalfFloat(travelled);
  packet->doHalfFloat(launchPosition.x);
  packet->doHalfFloat(launchPosition.y);
  launchPosition.z = 0.0f;
  packet->doHalfFloat(speed);
}

BulletSwarmLevel0::BulletSwarmLevel0() {
  damage = 100;
  // The base constructor has built the strip by now, which setLook needs in order to give it the
  // sprite.
  setLook("bulletSwarm:0", "flareMy:2");
}

BulletSwarmLevel1::BulletSwarmLevel1() {
  damage = 150;
  setLook("bulletSwarm:1", "flareMy:1");
}
