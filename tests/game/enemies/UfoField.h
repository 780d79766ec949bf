#pragma once
// The enemy field of the UFOs, their wrecks and the bomb: the wave's way of making each, the
// kill of a ship's shot, and the objects of a class in a layer or the holding container.
#include <vector>

#include "BoxField.h"
#include "engine/core/ChildIterator.h"
#include "game/core/Spawn.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/UfoBeamer.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoWreck.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/UfoZapperIntro.h"

namespace enemytest {

class UfoField : public BoxField {
 public:
  // The field's opening zoom settles first, as before any wave: a pilot's roaming curve takes
  // its target from the field's bounds, which a client follows a frame late while they move.
  explicit UfoField(int clients = 2) : BoxField(clients) { run(5.0); }

  // A UFO as a wave makes one, its attack timer stopped unless the test wants it: the tests
  // give the orders.
  template <class T>
  T* makeUfo(Vector3 at, bool bTimedAttacks = false) {
    T* ufo = makeBox<T>(at);
    if (!bTimedAttacks) ufo->attackIntervalMin = 0.0;  // a rule of the server alone
    return ufo;
  }
  Bomb* makeBomb(Vector3 at, float blastRadius) {
    Bomb* b = nullptr;
    h.asServer([&] {
      b = ::spawn<Bomb>(gc->enemyLayer, [&](Bomb* o) { Bomb::construct(o, blastRadius); });
      MoverSequence::placeAt(b->getMoverSequence(), at, 0.0f, nullptr);
    });
    frames(2);
    return b;
  }
  // Server code: the order of an attack of the kind, as a mover gives it.
  void attack(Enemy* e, int32_t kind) {
    asServer([&] { Enemy::attack(e, e->position, kind); });
  }
  // Every object of the class under the parent.
  template <class T>
  static std::vector<T*> all(OxaBase* parent) {
    std::vector<T*> found;
    for (ChildIterator it(parent); !it.bEnd; it.advance())
      if (auto* o = dynamic_cast<T*>(it.current)) found.push_back(o);
    return found;
  }
  // In the holding container or already let into the enemy layer.
  template <class T>
  static std::vector<T*> heldOrInPlay(GameController* gc) {
    std::vector<T*> found = all<T>(gc->getHoldingContainer());
    for (T* o : all<T>(gc->enemyLayer)) found.push_back(o);
    return found;
  }
};

}  // namespace enemytest
