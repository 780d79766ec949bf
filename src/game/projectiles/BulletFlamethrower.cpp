/*
 * Moves an invisible circle of fire along a straight path and lets the server decide what it
 * burns. Launch lays the path on every peer, and tick takes both the position and the progress
 * from it; reach and bite follow from the progress. On the server, enemy spheres are struck on a
 * timer, while enemy shots are cleared on every tick. A changed bite is sent to all peers before
 * the impact that uses it.
 */
#include "game/projectiles/BulletFlamethrower.h"

#include <cmath>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/net/Packet.h"
#include "game/session/GameField.h"
#include "game/core/GameRules.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"
#include "game/session/PlayerInfo.h"
#include "game/core/GameResources.h"
#include "game/projectiles/LaunchArguments.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BulletFlamethrower, Bullet, makeRegisteredObject<BulletFlamethrower>)

namespace {
// The engine's debug bit that outlines the flames' reach.
constexpr int32_t DEBUG_REACH = 0x100;
}  // namespace

OXA_REMOTE_CALL(BulletFlamethrowerLaunchRPC, &BulletFlamethrower::local_launch, CallKind::Replicated, launch_arg::Owner,
                launch_arg::At, launch_arg::Heading)
OXA_REMOTE_CALL(BulletFlamethrowerSetDamageRPC, &BulletFlamethrower::local_setDamage, CallKind::Replicated,
                arg::Int<"damage">)

BulletFlamethrower::BulletFlamethrower() : path(0, PATH_RATE) {
  damageKind = 2;
  // The bite at the muzzle, 700, which holds until a burning pass sets a weaker one.
  damage = damageAt(0.0f);
}

void BulletFlamethrower::launch(BulletFlamethrower* flame, PlayerInfo* owner, Vector3 at, float heading) {
  BulletFlamethrowerLaunchRPC::send(flame, owner, at, heading);
}

void BulletFlamethrower::setDamage(BulletFlamethrower* flame, int32_t value) {
  BulletFlamethrowerSetDamageRPC::send(flame, value);
}

void BulletFlamethrower::local_launch(PlayerInfo* owner, Vector3 at, float newHeading) {
  setShooter(owner);
  setAngle(newHeading);
  position = Vector3(at.x, at.y, 0.0f);
  updateXform();
  // The path starts at the flattened position and its target is measured from there: a launch at
  // (100, 50) heading along x ends at (500, 50).
  path.setValue(position);
  path.setTarget(position + heading * RANGE);
}

void BulletFlamethrower::local_setDamage(int32_t value) { damage = value; }

// Linear in the progress: 24 units halfway along the path.
float BulletFlamethrower::reachAt(float progress) { return 16.0f + 16.0f * progress; }

// In single precision: 0.09 of the path gives 646, where double arithmetic would give 645.
int32_t BulletFlamethrower::damageAt(float progress) {
  // Halfway along the path this gives 400; the cast drops any fraction.
  const float bite = 700.0f - 600.0f * progress;
  return static_cast<int32_t>(bite);
}

void BulletFlamethrower::tick(double t, double dt) {
  path.tick(t, dt);
  // Reach and bite are worked out from a progress held to 0 to 1, so neither can leave its range
  // at the ends of the path.
  const float p = path.progress < 0.0f ? 0.0f : (path.progress > 1.0f ? 1.0f : path.progress);
  position = path.value;
  updateXform();
  const float reach = reachAt(p);
  if (oxa && (oxa->debugLevel & DEBUG_REACH)) {
    if (Skin* circle = findOptionalSkin("debugCircle:0")) {
      if (pSkin != circle) setSkin(circle);
      // The circle's width has to match twice the reach: a reach of 24 on a sprite 64 pixels wide
      // gives a scale of 0.75.
      if (circle->width > 0.0f) setScaleXY(2.0f * reach / circle->width);
    }
  }
  ServerOnlyBlock only;
  // A client only follows the path; everything from here on changes the game.
  if (!only.runs()) return;
  if (!THEROLE->isServer()) ::fatalAssertion("THEROLE->isServer()", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // At the end of its run it still burns in this frame.
  if (path.progress >= 1.0f) bDeleted = true;
  hitTimer += dt;
  if (hitTimer >= hitInterval) {
    // The timer restarts from zero and the overshoot is dropped, so passes fall on whole ticks: at
    // 60 ticks a second, every third one, 0.05 s apart.
    hitTimer = 0.0;
    const int32_t bite = damageAt(p);
    if (GameRules* rules = GameRules::current()) {
      forEachSphereNear(rules->getEnemySpheres(), SphereArea::around(position, reach), [&](HitSphere* s) {
        if (!s->overlaps(position, reach)) return false;
        // Goes out ahead of the impact, so the bite for this progress is already in damage when
        // the impact call is sent.
        setDamage(this, bite);
        Bullet::impactHere(this, s);
        return false;
      });
    }
  }
  // The enemies' own layer by name: the other layers hold pick-ups and local effects.
  GameField* gc = GameField::current();
  if (!gc || !gc->enemyShotLayer) return;
  // Shots are only marked as deleted, which leaves the layer's links intact during the walk. The
  // test is from centre to centre and ignores the shot's own size.
  for (ChildIterator it(gc->enemyShotLayer); !it.bEnd; it.advance()) {
    auto* shot = dynamic_cast<Renderable*>(static_cast<OxaBase*>(it.current));
    if (shot && (shot->position - position).length() < reach) shot->bDeleted = true;
  }
}

// The path carries the motion, so a peer that reads this state can go on from it. The hit timer
// isn't sent, as only the server uses it.
void BulletFlamethrower::serializeState(Packet* packet) {
  GameObject::serializeState(packet);
  path.serializeState(packet);
}
