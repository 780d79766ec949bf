// A player who joins while a crowded wave is in play takes the server's whole session in one copy,
// far more than a datagram or a socket's receive buffer holds: it joins, stays, and holds the
// same objects and generator as every other peer.
#include <gtest/gtest.h>

#include "../enemies/ChickenField.h"
#include "engine/net/NetRole.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"
#include "game/enemies/Chick.h"
#include "game/session/GameController.h"

using enemytest::ChickenField;

TEST(CrowdedWaveJoin, ALateJoinerOfAWaveOfFiveThousandEnemiesJoinsAndAgrees) {
  constexpr int ENEMIES = 5000;
  ChickenField f(1);
  // Rows of chicks across the field, one row a frame, as a wave lines them up.
  constexpr int ROW = 100;
  for (int i = 0; i < ENEMIES; ++i) {
    f.make<Chick>({-450.0f + static_cast<float>(i % ROW) * 9.0f, 50.0f + static_cast<float>(i / ROW) * 8.0f, 0});
    if (i % ROW == ROW - 1) f.frames(1);
  }
  f.frames(3);
  int32_t copyBytes = 0;
  f.asServer([&] {
    Packet copy(Packet::FLAG_NETWORK, -1);
    f.h.server->writeFullState(&copy);
    copyBytes = copy.size();
  });
  // Far more than a client's messages may hold, and than a socket's receive buffer takes.
  ASSERT_GT(copyBytes, 2 * Node::MAX_MESSAGE_SIZE);

  Client* late = f.session->join("Late");
  f.frames(10);
  ASSERT_EQ(f.h.clients.size(), 2u);
  for (auto& c : f.h.clients) {
    EXPECT_EQ(c->quitReason, 0) << c->playerName;
    EXPECT_EQ(c->refusedMessages, 0u) << c->playerName;
    EXPECT_EQ(c->nodes.size(), 1u) << c->playerName;
  }
  EXPECT_EQ(f.h.server->nodes.size(), 2u);
  EXPECT_EQ(ChickenField::count<Chick>(f.h.on(*late, f.gc)->enemyLayer), ENEMIES);
  // The late joiner's states come from the copy's rounded numbers; its registry and generator
  // are the server's exactly, and the first player's states too.
  EXPECT_EQ(f.h.firstDivergence(*late, false), "");
  EXPECT_EQ(f.h.firstDivergence(*f.h.clients[0]), "");
  EXPECT_EQ(f.h.env.countInLog("WARNING"), 0);
}
