#pragma once
// The chicken family's enemy field with the wave's way of making a safebox or an astronaut.
#include "ChickenField.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Safebox.h"

namespace enemytest {

class BoxField : public ChickenField {
 public:
  explicit BoxField(int clients = 2) : ChickenField(clients) {}

  // Server code as a wave makes one: new, registered, constructed, post-replicated and
  // post-spawned, then put into the enemy layer and placed by its sequence.
  template <class T>
  T* makeBox(Vector3 at) {
    T* e = nullptr;
    h.asServer([&] {
      e = new T();
      h.server->registerObject(e);
      T::construct(e);
      OxaBase::netCallPostReplicate(e);
      OxaBase::netCallPostSpawn(e);
      OxaBase::netAddChild(gc->enemyLayer, e);
      MoverSequence::placeAt(e->getMoverSequence(), at, 0.0f, nullptr);
    });
    frames(2);
    return e;
  }
  // Server code: a hit of the damage kind on the enemy's first sphere from a point below it.
  void hit(Enemy* target, GameObject* attacker, int32_t damage, int32_t kind = 0x02) {
    asServer([&] {
      auto* sphere = static_cast<HitSphere*>(target->hitSpheres.getFirstChild());
      HitSphere::damageOwner(sphere, attacker, damage, kind, target->position.x, target->position.y - 5.0f, 0.0f);
    });
  }
};

}  // namespace enemytest
