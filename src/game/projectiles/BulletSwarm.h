#pragma once
// The swarm launcher's bullet: it flies at a constant speed along a curve of its own (built
// point by point by the launcher on every peer, in the launch frame), then straight on along
// the curve's end direction. It is drawn as a glowing trail laid along the curve behind its
// head, with a flickering glow just behind the head. The server tests the chord over the front
// part of the trail against the target side's spheres, tells every peer where the head
// stopped, and removes the bullet once the trail's rear has run into that point; without a
// hit, once it is past its curve and its rear is outside the play field.
//
// Only the level classes below are fired: they choose damage, trail and glow.
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/movers/BezierPath.h"
#include "game/projectiles/Bullet.h"

class ScaledQuad;
class Skin;

class BulletSwarm : public Bullet {
  OXA_DECLARE_CLASS()
  static constexpr float NO_STOP = 99999.0f;

  BulletSwarm();
  ~BulletSwarm() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_impact(HitSphere* sphere, Vector3 at) override;
  virtual void local_launch(PlayerInfo* owner, Vector3 at, float heading, float newSpeed);
  // A point of the curve and its handle in the launch frame (x along the line of fire, y to
  // its left); the point is taken from the launch position, the handle is a direction.
  void local_addPathPoint(Vector3 point, Vector3 handle);
  void local_setStopDistance(float distance);

  // Remote calls, run on every peer; only the server sends them.
  static void launch(BulletSwarm* bullet, PlayerInfo* owner, Vector3 at, float heading, float speed);
  static void addPathPoint(BulletSwarm* bullet, Vector3 point, Vector3 handle);
  static void setStopDistance(BulletSwarm* bullet, float distance);
  static void impact(BulletSwarm* bullet, HitSphere* sphere, Vector3 at);

  // The trail sprite's width in pixels, one unit each: the trail's length; 0 without a sprite.
  float trailLength() const;
  // Path distances of the head (never past the stop) and of the trail's rear.
  float headDistance() const;
  float tailDistance() const;
  // The path distance where the hit chord starts: the front share of the trail, never behind
  // the launch point.
  float hitStartDistance() const;
  // The path at a distance; before the start only when bBefore.
  Vector3 pathAt(float distance, bool bBefore = true) const;
  // Client code: the trail laid from the rear to the head, the glow behind the head until a hit.
  void updateLook();
  // Path distance of the contact c units along the chord from hitStart to head; the chord's
  // start when the chord has no length (a frame without time).
  static float stopOnChord(float hitStart, float head, float chordLength, float contact);

  float hitLengthFraction = 0.5f;
  float trailScale = 1.0f;
  Renderable glow;  // not registered, not a child
  BezierPath path;
  bool bFromPlayer = false;
  bool bHasHit = false;
  float stopDistance = NO_STOP;
  float travelled = 0.0f;
  Vector3 launchPosition{0, 0, 0};
  float speed = 0.0f;

 protected:
  // The trail and glow sprites by frame name (both must exist once data is loaded).
  void setLook(const char* trailName, const char* glowName);

  ScaledQuad* strip = nullptr;  // owned, the skin; none without a graphics device
  Skin* trailSprite = nullptr;  // not owned
 private:
  // Server code: the nearest sphere on the chord, if any: the stop and the impact to every peer.
  void hitTest(float head);
};

class BulletSwarmLevel0 : public BulletSwarm {
  OXA_DECLARE_CLASS()
  BulletSwarmLevel0();
};

class BulletSwarmLevel1 : public BulletSwarm {
  OXA_DECLARE_CLASS()
  BulletSwarmLevel1();
};
