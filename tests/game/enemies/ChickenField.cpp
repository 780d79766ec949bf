/*
 * Gives every peer's player records their ships, and checks enemy attacks by comparing shot counts
 * and logged warnings from before and after each call.
 */
#include "ChickenField.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/BasicLink.h"
#include "game/session/GameController.h"
#include "game/session/PlayerInfo.h"

namespace enemytest {

ChickenField::ChickenField(int clients) : EnemyField(clients, true) {}

std::vector<sessiontest::TestGameObject*> ChickenField::giveShips(const std::vector<Vector3>& at, float radius) {
  std::vector<sessiontest::TestGameObject*> ships;
  const std::vector<PlayerInfo*> all = players();
  // The shorter list decides: two players and one place give one ship, and the second player stays
  // without.
  for (size_t i = 0; i < all.size() && i < at.size(); ++i) {
    sessiontest::TestGameObject* ship = this->ship(at[i], radius, all[i]);
    std::vector<PlayerInfo*> records = copies(all[i]);
    std::vector<sessiontest::TestGameObject*> shipCopies = copies(ship);
    // Entry k of both lists belongs to the same peer, so each record links to the ship copy in its
    // own session.
    for (size_t k = 0; k < records.size(); ++k) records[k]->ship.setTarget(shipCopies[k]);
    ships.push_back(ship);
  }
  return ships;
}

void ChickenField::expectUnknownAttackKindsFireNothing(Enemy* e, std::initializer_list<int32_t> unknown,
                                                       int32_t fires) {
  const auto shots = [&] {
    std::vector<int> n;
    for (GameController* c : controllers()) n.push_back(BasicLink::count(c->enemyShotLayer));
    return n;
  };
  // This one baseline serves every comparison below, so a shot that enters or leaves a layer for
  // another reason fails the check.
  const std::vector<int> before = shots();
  const int peers = static_cast<int>(before.size());
  for (const int32_t kind : unknown) {
    SCOPED_TRACE(testing::Message() << "attack kind " << kind);
    const int warnings = h.env.countInLog("WARNING: ");
    asServer([&] { Enemy::attack(e, e->position, kind); });
    frames(1);
    EXPECT_EQ(h.env.countInLog("WARNING: ") - warnings, peers) << "one on each peer";
    EXPECT_EQ(shots(), before);
  }
  asServer([&] { Enemy::attack(e, e->position, fires); });
  frames(1);
  const std::vector<int> after = shots();
  // Any increase passes, so a kind may fire several shots at once.
  for (int k = 0; k < peers; ++k) EXPECT_GT(after[k], before[k]) << "kind " << fires << " fires on peer " << k;
  EXPECT_EQ(h.divergence(), "");
}

}  // namespace enemytest
