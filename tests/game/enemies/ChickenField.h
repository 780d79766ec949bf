#pragma once
// The enemy field with ships for the players and the wave's way of making a chicken or a
// chick.
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "EnemyTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverSequence.h"

namespace enemytest {

class ChickenField : public EnemyField {
 public:
  explicit ChickenField(int clients = 2);

  // A resting ship for each player, at these places, in joining order.
  std::vector<sessiontest::TestGameObject*> giveShips(const std::vector<Vector3>& at, float radius = 20.0f);

  // Server code as a wave makes one: new, registered, constructed, post-replicated and
  // post-spawned, then placed by its sequence and put into the enemy layer.
  template <class T>
  T* make(Vector3 at) {
    T* e = nullptr;
    h.asServer([&] {
      e = new T();
      h.server->registerObject(e);
      if constexpr (std::is_base_of_v<Chick, T>)
        Chick::construct(e);
      else
        Viruvor::construct(e);
      OxaBase::netCallPostReplicate(e);
      OxaBase::netCallPostSpawn(e);
      MoverSequence::placeAt(e->getMoverSequence(), at, 0.0f, nullptr);
      OxaBase::netAddChild(gc->enemyLayer, e);
    });
    return e;
  }
  // Sent by the server as no wave sends them, the enemy's attacks of the `unknown` kinds are
  // refused on every peer with one warning each and fire nothing: every peer's enemy shot layer
  // stays as it was. Its own kind `fires` then puts a shot in each of them (so the look is at
  // the layer its attacks fill), and the peers are compared with that shot in flight.
  void expectUnknownAttackKindsFireNothing(Enemy* e, std::initializer_list<int32_t> unknown, int32_t fires);
  // The children of one class in a layer of a peer's controller.
  template <class T>
  static int count(OxaBase* layer) {
    int n = 0;
    for (ChildIterator it(layer); !it.bEnd; it.advance()) n += dynamic_cast<T*>(it.current) ? 1 : 0;
    return n;
  }
};

}  // namespace enemytest
