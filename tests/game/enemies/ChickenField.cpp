#include "ChickenField.h"

#include <string>

#include "game/session/PlayerInfo.h"

namespace enemytest {

ChickenField::ChickenField(int clients) : EnemyField(clients, true) {}

std::vector<sessiontest::TestGameObject*> ChickenField::giveShips(const std::vector<Vector3>& at, float radius) {
  std::vector<sessiontest::TestGameObject*> ships;
  const std::vector<PlayerInfo*> all = players();
  for (size_t i = 0; i < all.size() && i < at.size(); ++i) {
    sessiontest::TestGameObject* ship = this->ship(at[i], radius, all[i]);
    std::vector<PlayerInfo*> records = copies(all[i]);
    std::vector<sessiontest::TestGameObject*> shipCopies = copies(ship);
    for (size_t k = 0; k < records.size(); ++k) records[k]->ship.setTarget(shipCopies[k]);
    ships.push_back(ship);
  }
  return ships;
}

}  // namespace enemytest
