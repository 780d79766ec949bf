#pragma once
// The base of every projectile: the damage it deals and of which kind, whether a hit removes
// it, and the two calls that carry a hit to every peer. Each projectile class moves itself and
// searches its targets in its own tick; the server decides the hits.
#include <cstdint>
#include <utility>

#include "game/core/GameObject.h"
#include "game/core/Spawn.h"

class PlayerInfo;

class Bullet : public GameObject {
  OXA_DECLARE_CLASS()
  // Every peer: the player who fired it (none for the enemies' shots); a shot of a player
  // counts in the wave's statistics.
  virtual void setShooter(OxaBase* owner);
  // Every peer: the damage to the sphere's owner; the server removes a bullet that dies on
  // impact. A player's hit counts, and what it dealt goes to the player's damage counter.
  virtual void local_impact(HitSphere* sphere, Vector3 at);

  // Remote calls, run on every peer; only the server sends them.
  static void impact(Bullet* bullet, HitSphere* sphere, Vector3 at);
  // The hit at each peer's own copy of the bullet's position.
  static void impactHere(Bullet* bullet, HitSphere* sphere);

  // The record of the player who fired it, or null.
  PlayerInfo* shooter() const;

  // Every peer: a player's shot made, launched (its construction calls), replicated, spawned
  // and flying in the players' shot layer; without a controller (tools) it has no layer to fly
  // in and is destroyed at once.
  template <class B, class Launch>
  static B* spawnPlayerShot(B* made, Launch&& launch) {
    OxaBase* layer = playerShotLayer();
    B* shot = ::spawn(made, layer, std::forward<Launch>(launch));
    if (!layer) shot->destroy();
    return shot;
  }
  // The players' shot layer, or null without a controller.
  static OxaBase* playerShotLayer();

  // The least life rate a beam's or an arc's launch carries: the smallest positive number the
  // wire's half float holds (a rate of zero would never end).
  static constexpr float LEAST_RATE = 0x1p-15f;

  int32_t damageKind = 0;
  int32_t damage = 1;
  bool bDieOnImpact = true;
  bool bCountsAsShot = true;

 protected:
  // Every peer, at a launch: the firer, the point and the heading, the picture turned along it.
  void startAt(OxaBase* owner, Vector3 at, float newHeading);
  // Server code, once a frame: a bullet that has left the view is removed; true then.
  bool removeWhenOutOfView();
  // Client code, in full detail: the effect make returns at the hit point (if any) goes to the
  // top effect layer; make is not called where it would not be shown.
  static void addImpactEffect(OxaBase* (*make)(Vector3 at), Vector3 at);
};
