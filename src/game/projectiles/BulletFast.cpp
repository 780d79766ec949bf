/*
 * Flies a streak forward and finds what it strikes. Every peer moves the bullet from its launch
 * values, while the server alone sweeps a segment behind the front against the opposing side's
 * spheres. A hit goes out as two remote calls, the stop distance and then the impact, and the
 * bullet stays alive until its whole streak has run past the stop. Clients turn the distance
 * travelled and the stop distance into the pixels to crop. The kinds set their values in
 * constructors and add a client-side effect after the base's impact.
 */
#include "game/projectiles/BulletFast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "game/effects/ParticleBurst.h"
#include "engine/media/Quad.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/quads/CroppedQuad.h"
#include "game/effects/Effects.h"
#include "game/effects/FlareSprite.h"
#include "game/session/GameField.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/ImpactCall.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletFast, Bullet, makeRegisteredObject<BulletFast>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletThickLaserRed, BulletFast, makeRegisteredObject<BulletThickLaserRed>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletMicrogun, BulletFast, makeRegisteredObject<BulletMicrogun>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletMachineGun, BulletFast, makeRegisteredObject<BulletMachineGun>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletMachineGunLevel0, BulletMachineGun, makeRegisteredObject<BulletMachineGunLevel0>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletMachineGunLevel1, BulletMachineGun, makeRegisteredObject<BulletMachineGunLevel1>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletMachineGunLevel2, BulletMachineGun, makeRegisteredObject<BulletMachineGunLevel2>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletMachineGunAlt, BulletFast, makeRegisteredObject<BulletMachineGunAlt>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletGatling, BulletFast, makeRegisteredObject<BulletGatling>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletGatlingLevel1, BulletGatling, makeRegisteredObject<BulletGatlingLevel1>)
OXA_IMPLEMENT_HIDDEN_CLASS(BulletGatlingLevel2, BulletGatling, makeRegisteredObject<BulletGatlingLevel2>)

namespace {

constexpr int UNLOCKABLE_HENSOLO_SHIP = 12;
// Starting value in the search for the nearest sphere; a hit has to be closer than this to count.
constexpr float NO_HIT = 99999.0f;

// Without a game state there are no settings to ask, and the detail counts as high.
bool highDetail() { return !gameState || gameState->settings.detail >= 1; }

}  // namespace

OXA_REMOTE_CALL(BulletFastLaunchRPC, &BulletFast::local_launch, CallKind::Replicated, launch_arg::Owner, launch_arg::At,
                launch_arg::Heading, launch_arg::Speed)
OXA_REMOTE_CALL(BulletFastSetStopDistanceRPC, &BulletFast::local_setStopDistance, CallKind::Replicated,
                arg::SharedHalf<"distance">)

// The skins with a hit effect of their own each have their copy of the hit call; hits are sent
// as the base's.
OXA_IMPACT_CALL(BulletThickLaserRedImpactRPC, BulletThickLaserRed)
OXA_IMPACT_CALL(BulletMicrogunImpactRPC, BulletMicrogun)
OXA_IMPACT_CALL(BulletMachineGunImpactRPC, BulletMachineGun)
OXA_IMPACT_CALL(BulletMachineGunAltImpactRPC, BulletMachineGunAlt)
OXA_IMPACT_CALL(BulletGatlingImpactRPC, BulletGatling)

BulletFast::BulletFast() {
  // The bullet has to outlive its hit so that the streak can run into the target; tick deletes it
  // later.
  bDieOnImpact = false;
  // The streak is vertices on the device; a role without one (tools, headless tests) flies
  // and hits the bullet by its sprite's size alone.
  if (oxa && oxa->pOxaGraphics) {
    strip = new CroppedQuad();
    setSkin(strip);
    bOwnsSkin = true;
  }
}

BulletFast::~BulletFast() = default;

// The sprite is kept even when there is no strip to show it, because the hit length and the cuts
// are worked out from its width. It can be called again on a living bullet, as netPostReplicate
// does to change the look.
void BulletFast::attachSprite(const char* name) {
  sprite = findSkin(name);
  auto* frame = dynamic_cast<Quad*>(sprite);
  if (!strip || !frame) return;
  strip->attachSource(frame);
  strip->crop(0.0f, 0.0f);
  updateXform();
}

float BulletFast::spriteWidth() const { return sprite ? sprite->width : 0.0f; }

// Close to the muzzle the distance travelled is the limit. A sprite 64 pixels wide at scale 3
// gives 0.8 * 3 * 64 = 153.6 units, but after 100 units of flight the result is 100.
float BulletFast::hitLength() const { return std::min(travelled, hitLengthFraction * spriteScale * spriteWidth()); }

// Travelled units are divided by the scale to get sprite pixels. With a width of 64, a scale of 2
// and 40 units flown, 20 pixels are out of the muzzle and 44 are cut; from 128 units on nothing is
// cut. The scale test also keeps the division away from zero.
float BulletFast::rearCut() const {
  if (!bClipBehindMuzzle || !(spriteScale > 0.0f)) return 0.0f;
  return std::clamp(spriteWidth() - travelled / spriteScale, 0.0f, spriteWidth());
}

// Measures how far the front has run past the stop. With a stop at 200, 230 units flown and a
// scale of 2, 15 pixels are cut. While the stop is still NO_STOP the difference is negative and
// clamps to 0.
float BulletFast::frontCut() const {
  if (!bClipPastStop || !(spriteScale > 0.0f)) return 0.0f;
  return std::clamp((travelled - stopDistance) / spriteScale, 0.0f, spriteWidth());
}

// Without a game field the answer is no, and the bullets keep their ordinary look.
bool BulletFast::shipLookSwapped() {
  GameField* gc = GameField::current();
  return gc && gc->unlockables[UNLOCKABLE_HENSOLO_SHIP];
}

void BulletFast::launch(BulletFast* bullet, PlayerInfo* owner, Vector3 at, float heading, float speed) {
  BulletFastLaunchRPC::send(bullet, owner, at, heading, speed);
}

void BulletFast::setStopDistance(BulletFast* bullet, float distance) {
  BulletFastSetStopDistanceRPC::send(bullet, distance);
}

void BulletFast::local_launch(PlayerInfo* owner, Vector3 at, float newHeading, float newSpeed) {
  setShooter(owner);
  // Settled once from the owner just stored. It picks the list of spheres for the whole flight, so
  // the bullet doesn't change sides if its player goes away later.
  bFromPlayer = playerOwner.get() != nullptr;
  setAngle(newHeading);
  position = at;
  updateXform();
  speed = newSpeed;
  // Built from the heading, so the angle has to be set before this.
  velocity = heading * newSpeed;
  rotation.z = newHeading;
  updateXform();
  // Thickness squeezes the y axis alone: at 0.5 the streak is half as high and just as long. The
  // hit test doesn't use it; its width comes from hitWidth.
  scale = Vector3(spriteScale, spriteScale * thickness, spriteScale);
  updateXform();
}

void BulletFast::tick(double, double dt) {
  const float step = static_cast<float>(dt);
  travelled += speed * step;
  position = position + velocity * step;
  updateXform();
  {
    // The guard has a scope of its own, so it is gone before the client's guard below is made.
    ServerOnlyBlock only;
    if (only.runs()) {
      if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
      removeWhenOutOfView();
      // The front flies on after a hit. With a stop at 200 and a streak 128 units long, the rear
      // passes the stop at 328, and the bullet goes on the first tick beyond that.
      if (bHasHit && travelled > stopDistance + drawnLength()) bDeleted = true;
      GameRules* rules = GameRules::current();
      if (!bHasHit && rules) {
        const float length = hitLength();
        // The segment runs from here forward to the position. Segments of successive ticks join up
        // as long as the hit length is at least one step, which is 50 units at a speed of 3000 and
        // 60 ticks a second.
        const Vector3 start = position - heading * length;
        const float halfWidth = hitWidth * spriteScale * 0.5f;
        HitSphere* best = nullptr;
        float bestDistance = NO_HIT;
        // A player's bullet looks for enemies; one without a player owner looks for players.
        OxaBase* list = bFromPlayer ? rules->getEnemySpheres() : rules->getPlayerSpheres();
        forEachSphereNear(list, SphereArea::along(start, angle, length, halfWidth), [&](HitSphere* s) {
          float distance = 0.0f;
          if (!s->testSwept(start, angle, length, halfWidth, false, &distance, nullptr)) return false;
          // The list isn't sorted by distance, so each candidate is compared and none ends the
          // search. At equal distances the first one found stays.
          if (distance < bestDistance) {
            bestDistance = distance;
            best = s;
          }
          return false;
        });
        if (best) {
          // Turns a distance along the segment into one from the launch point: 500 units flown, a
          // segment of 100 and a contact 30 along it give a stop at 430.
          setStopDistance(this, travelled - length + bestDistance);
          impact(this, best, start + heading * bestDistance);
          // Keeps the bullet to one hit. The flag isn't part of the state copy; clients need only
          // the stop distance.
          bHasHit = true;
        }
      }
    }
  }
  ClientOnlyBlock only;
  if (only.runs() && strip && strip->source) strip->crop(rearCut(), frontCut());
}

// The order of the fields is the wire format, and the same code writes and reads, so a change here
// has to reach all peers together. The z velocity is cleared because it isn't sent.
void BulletFast::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  packet->doHalfFloat(velocity.x);
  packet->doHalfFloat(velocity.y);
  velocity.z = 0.0f;
  packet->doHalfFloat(stopDistance);
  packet->doHalfFloat(travelled);
  packet->doHalfFloat(speed);
}

// Purely a look, so it gives up without a word when the field, the effect layer or the sprite
// isn't there.
void BulletFast::spawnFlare(const char* name, Vector3 at, uint32_t colour, float flareScale, double rate,
                            bool bAnyDetail) {
  GameField* gc = GameField::current();
  if (!gc || !gc->topEffectLayer || (!bAnyDetail && !highDetail())) return;
  Skin* skin = findSkin(name);
  if (!skin) return;
  BasicLink::append(new FlareSprite(skin, at.x, at.y, at.z, colour, flareScale, rate), gc->topEffectLayer);
}

void BulletFast::spawnSizedFlare(Vector3 at, uint32_t colour, float size, double rate) {
  GameField* gc = GameField::current();
  if (!gc || !gc->topEffectLayer || !highDetail() || !findSkin("flareSmall:0")) return;
  BasicLink::append(FlareSprite::createBySize(at.x, at.y, at.z, colour, size, rate), gc->topEffectLayer);
}

// ---- the kinds ---------------------------------------------------------------------------

BulletThickLaserRed::BulletThickLaserRed() {
  // Scaled with the sprite in tick: 32 * 3 * 0.5 makes a half width of 48 units. Kinds that leave
  // hitWidth at 0 test a segment without any width of its own.
  hitWidth = 32.0f;
  spriteScale = 3.0f;
  attachSprite("thickLaserRed:0");
}

void BulletThickLaserRed::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  ClientOnlyBlock only;
  if (only.runs()) spawnFlare("flareMy:1", at, 0xFFFFFFFF, spriteScale * 3.0f, 0.75, true);
}

BulletMicrogun::BulletMicrogun() {
  damage = 300;
  damageKind = 64;
  attachSprite("satelliteMicrogunBullet:0");
}

void BulletMicrogun::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  ClientOnlyBlock only;
  if (!only.runs() || !highDetail()) return;
  spawnSizedFlare(at, 0xFFFFFF80, 1.0f, 8.0);
  GameField* gc = GameField::current();
  Skin* spark = findSkin("sparkB:0");
  if (!gc || !gc->topEffectLayer || !spark) return;
  // The direction from the sphere's centre to the point of impact, so the sparks leave the surface
  // that was struck. An impact straight to the left of the centre gives pi.
  const float outward = std::atan2(at.y - sphere->position.y, at.x - sphere->position.x);
  if (ParticleBurst* burst =
          Effects::spawnSparks(4, spark, at.x, at.y, at.z, outward, 0.7853982f, 10.0f, 200.0f, 0.5f, 1.0f, 8.0))
    BasicLink::append(burst, gc->topEffectLayer);
}

BulletMachineGun::BulletMachineGun() { damageKind = 64; }

// The frame is remembered so that netPostReplicate can work out its swapped partner; -1 means that
// no level has set a look.
void BulletMachineGun::setLevelLook(int frame, int32_t newDamage, float newFlareScale) {
  damage = newDamage;
  flareScale = newFlareScale;
  spriteFrame = frame;
  attachSprite(resourceFrameName("bulletMachineGun", frame).c_str());
}

// spriteFrame itself is left alone, so calling this again gives the same result: level 1 goes to
// frame 4 each time.
void BulletMachineGun::netPostReplicate() {
  // With the wingman's look on the ships, the bullets take frames 3 to 5.
  if (spriteFrame >= 0 && shipLookSwapped())
    attachSprite(resourceFrameName("bulletMachineGun", spriteFrame + 3).c_str());
}

void BulletMachineGun::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  ClientOnlyBlock only;
  if (only.runs()) spawnFlare("flareMy:0", at, shipLookSwapped() ? 0xFFFF4000 : 0xFFFFFF80, flareScale, 8.0, false);
}

BulletMachineGunLevel0::BulletMachineGunLevel0() { setLevelLook(0, 70, 0.75f); }
BulletMachineGunLevel1::BulletMachineGunLevel1() { setLevelLook(1, 100, 1.0f); }
BulletMachineGunLevel2::BulletMachineGunLevel2() { setLevelLook(2, 150, 1.25f); }

BulletMachineGunAlt::BulletMachineGunAlt() {
  damage = 50;
  damageKind = 2;
  attachSprite("bulletMachineGun:5");
}

// The reverse of the machine gun's swap: this bullet goes from frame 5 to 2 while level 2 goes
// from 2 to 5, so the two can still be told apart. The flare colours trade places in the same way.
void BulletMachineGunAlt::netPostReplicate() {
  if (shipLookSwapped()) attachSprite("bulletMachineGun:2");
}

void BulletMachineGunAlt::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  ClientOnlyBlock only;
  if (only.runs()) spawnFlare("flareMy:0", at, shipLookSwapped() ? 0xFFFFFF80 : 0xFFFF4000, 1.0f, 8.0, false);
}

BulletGatling::BulletGatling() {
  damage = 70;
  damageKind = 2;
  thickness = 0.5f;
  // Turns off the rear cut alone. The front is still cropped at the stop, and the hit length still
  // grows with the distance travelled.
  bClipBehindMuzzle = false;
  attachSprite("bulletGatling:0");
}

void BulletGatling::local_impact(HitSphere* sphere, Vector3 at) {
  Bullet::local_impact(sphere, at);
  ClientOnlyBlock only;
  if (only.runs()) spawnSizedFlare(at, 0xFFFFFFFF, 1.0f, 6.0);
}

// BulletGatling's constructor has already run, so the sprite and damage kind stay. Thickness can
// change this late because local_launch is what applies it.
BulletGatlingLevel1::BulletGatlingLevel1() {
  damage = 90;
  thickness = 0.85f;
}

BulletGatlingLevel2::BulletGatlingLevel2() {
  damage = 120;
  thickness = 1.0f;
}
