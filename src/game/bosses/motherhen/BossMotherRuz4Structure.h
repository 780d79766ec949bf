#pragma once
// The yolk of the mother-hen egg, the one part that must be destroyed. It drifts about the
// egg's centre, draws the egg's fixed structure round itself (a back plate, a wobbling egg white
// and a front plate, all held to the egg), squashes and stretches when hit, turns from white to
// red as it is hurt and fires three red bolts a second from its seventh second on. Its death
// clears every enemy shot, removes the whole egg, gives its points and a power-up, three
// satellites when no chip is left, and sets off the boss explosion.
//
// Its egg arrives from a peer as an object id: the yolk holds it by a weak reference that must
// name a mother-hen egg, and only marks it for removal while it is still there.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/enemies/Enemy.h"

class BossMotherRuz4;

class BossMotherRuz4Structure : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 40000;
  static constexpr int32_t POINTS = 50000;
  static constexpr float SPHERE_RADIUS = 70.0f;
  static constexpr int SATELLITES = 3;
  static constexpr float BOLT_SPEED = 256.0f;
  // The sizes a peer may send (the egg's scale); both are exact as half floats.
  static constexpr float MIN_SIZE = 0.125f;
  static constexpr float MAX_SIZE = 16.0f;

  BossMotherRuz4Structure();
  ~BossMotherRuz4Structure() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;
  using Enemy::local_construct;
  virtual void local_construct(BossMotherRuz4* newOwner, float newSize);

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossMotherRuz4Structure* yolk, BossMotherRuz4* owner, float size);

  // White unhurt, red at no hit points left.
  static uint32_t tintAt(int32_t hitPoints, int32_t most);
  // The squash of a wobble w: x grows by it, y shrinks by it.
  static float squash(float w);
  // Where the bolts of an attack start, from the yolk at x scale s, in the order they are made.
  static void boltOffsets(float s, Vector3 out[3]);

  BossMotherRuz4* getOwner() const;
  // The chips of its egg that are still in the fight.
  int chipsLeft() const;

  int32_t maxHitPoints = HIT_POINTS;
  ObjectRef owner;
  float size = 1.0f;
  InterpolatedValue wobble{0, 1.0f, false};
  Renderable back;
  Renderable eggWhite;
  Renderable front;

 private:
  void showDeath();
};
