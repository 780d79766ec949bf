#pragma once
// The base of every item a ship picks up by touching it: the server tests the ships' pick-up
// spheres every frame, the first one that touches the item collects it (points to its player,
// the kind's reward, removal). An item may be reserved for one player.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/core/GameObject.h"

class Collectible : public GameObject {
  OXA_DECLARE_CLASS()
  Collectible();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  // Every peer: the base points (as they are, without the difficulty) to the collector's
  // player; the server removes the item. The kinds add their reward after it.
  virtual void local_collect(HitSphere* collector);
  void local_reserveFor(OxaBase* player);
  // Every peer: the server's motion after a bounce.
  virtual void local_setMotion(Vector3 at, Vector3 newVelocity);

  // Remote calls, run on every peer; only the server sends them.
  static void collect(Collectible* item, HitSphere* collector);
  static void reserveFor(Collectible* item, OxaBase* player);
  static void setMotion(Collectible* item, Vector3 at, Vector3 velocity);

  // The player record of the collecting sphere's ship.
  static OxaBase* collectorPlayer(HitSphere* collector);
  // The body of every collect call: a sphere without a ship that has a player cannot collect.
  static void collectBy(Collectible* item, HitSphere* collector);

  ObjectRef reservedFor;
  Vector3 velocity{0, 0, 0};
  int32_t motionFrame = -1;  // the engine frame of the last motion from the server

  // A type that the kind's table has; a bad one from a peer is refused with a warning, a bad
  // one of the server's own is the program's fault. Also the rule of the enemies that carry
  // one of these kinds inside.
  static bool checkType(bool valid, const char* where);

 protected:
  // Server code: the pick-up test, once a frame.
  void testPickUp();
  // Every peer: the burst of a bouncing item, from the shared generator (angle, then speed).
  void burstFrom(Vector3 at);
  // Falling and bouncing under gravity: every peer integrates, the server bounces off the
  // sides and the bottom, halves the speed on the bottom, removes a slow item and re-sends
  // its motion.
  void bounceTick(double dt, Vector3 gravity);
  // Steady fall: the server removes the item once it has left the view at the bottom.
  void fallTick(double dt);
  // The velocity's x and y as half floats; z is 0 on every peer.
  void doVelocity(Packet* packet);
};

// The bodies of the kinds' own copies of the base's calls, each taking only its kind.
namespace collectiblecall {

template <class K>
void collect(K* item, HitSphere* collector) {
  Collectible::collectBy(item, collector);
}
template <class K>
void setMotion(K* item, Vector3 at, Vector3 velocity) {
  item->local_setMotion(at, velocity);
}

}  // namespace collectiblecall

// The collect call of a kind (every kind has its own copy) and the motion call of a bouncing
// kind, in the kind's source file; in play the base's calls travel and reach the same bodies.
#define BVM_COLLECT_CALL(K)                                                          \
  OXA_REMOTE_CALL(K##CollectRPC, &collectiblecall::collect<K>, CallKind::Replicated, \
                  arg::Object<HitSphere, "collector">)
#define BVM_SET_MOTION_CALL(K)                                                                             \
  OXA_REMOTE_CALL(K##SetMotionRPC, &collectiblecall::setMotion<K>, CallKind::Replicated, arg::Point<"at">, \
                  arg::Point<"velocity">)
