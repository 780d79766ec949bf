#pragma once
// The egg cannon: a giant gun at the positive-x edge of the field, drawn as two sprites, its own
// and a back part in the lowest layer that follows it. The body that both variants share: five
// hit spheres, the damage-stage rule on its own hit points, the hit burst and the death that
// clears every enemy shot and ends in a large explosion at the edge. The variants give it its
// flight (and, for the last wave's, hit points and a fight).
//
// The part is a separate object that can go first (a session's end): the cannon holds it by a
// weak reference, and the server removes it with the cannon.
#include "engine/core/ObjectRef.h"
#include "game/enemies/EnemyGroupDamageStage.h"

class BossEggCannonPart;

class BossEggCannon : public EnemyGroupDamageStage {
  OXA_DECLARE_CLASS()
  static constexpr int32_t STAGES = 5;
  static constexpr int32_t POINTS = 50000;
  static constexpr int SPHERES = 5;
  struct Sphere {
    float x, y, radius;
  };
  static const Sphere SPHERE_TABLE[SPHERES];

  BossEggCannon();
  ~BossEggCannon() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossEggCannon* cannon);

  BossEggCannonPart* getPart() const;

  ObjectRef cannonPart;

 private:
  void showDeath();
};
