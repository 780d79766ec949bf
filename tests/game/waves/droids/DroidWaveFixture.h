#pragma once
// What the droid waves' tests share: a game on a server and two clients whose generators start
// from a seed, and a train and its members as the script leaves them, each member parked below
// the field until its wait is over.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/waves/ShipLines.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/net/NetRandom.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyGroupDroids.h"
#include "game/enemies/FoodBubble.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"

namespace droidwavetest {

// A field whose shared and local generators start from the seed. The players get no ships
// where a test kills by itself: a ship parked at its start place would ram the trains.
struct DroidWaveField : wavetest::WaveField {
  explicit DroidWaveField(uint32_t seed, bool bShips = true) : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    seedGameRandom(seed);
    h.asServer([&] { NetRandomSeedRPC::send(h.root(), NetRandomSeedRPC::drawSeed()); });
    h.frames(2);
    if (bShips) giveShips();
  }
};

// A train that bursts once `kills` of its members have died, with no chain bonus of its own.
inline void expectTrain(const Enemy* e, int32_t kills) {
  auto* train = dynamic_cast<const EnemyGroupDroids*>(e);
  ASSERT_NE(train, nullptr) << "a droid train";
  EXPECT_EQ(train->killLimit, kills);
  EXPECT_FALSE(train->bChainBonus);
}

enum class Member { DRONE, ZAPPER, BUBBLE };

// The shared draw a member takes as the script makes it, replayed on a copy of the generator:
// a droid's bob, or a bubble's food, whose type comes back (-1 for a droid).
inline int32_t replayMemberDraw(wavetest::WaveField& f, NetRandom& replay, Member kind) {
  int32_t food = -1;
  wavetest::asEveryPeer(f, [&] {
    if (kind == Member::BUBBLE)
      food = FoodBubble::foodTypeOfDraw(int32_t(replay.getI(710)));
    else
      replay.next();
  });
  return food;
}

// A train's member as the script leaves it: of its kind and hit points (a bubble of its food),
// a droid upright and a bubble facing its heading, parked below the field (a droid bobbing
// there), and moved by its wait, its way, which `way` is set to for the test to check, and its
// removal.
inline void expectParkedMember(Enemy* e, Member kind, int32_t food, double wait, double waitTolerance, Mover** way) {
  *way = nullptr;
  switch (kind) {
    case Member::DRONE:
      ASSERT_EQ(e->getRuntimeClass(), DroidDrone::staticRuntimeClass());
      EXPECT_EQ(e->hitPoints, 2000);
      break;
    case Member::ZAPPER:
      ASSERT_EQ(e->getRuntimeClass(), DroidZapper::staticRuntimeClass());
      EXPECT_EQ(e->hitPoints, 3000);
      break;
    case Member::BUBBLE:
      ASSERT_EQ(e->getRuntimeClass(), FoodBubble::staticRuntimeClass());
      EXPECT_EQ(static_cast<FoodBubble*>(e)->foodType, food);
      EXPECT_EQ(e->hitPoints, 1);
      break;
  }
  MoverSequence* sequence = e->getMoverSequence();
  EXPECT_EQ(sequence->facingMode, kind == Member::BUBBLE ? MoverSequence::FACING_HEADING : 0);
  EXPECT_NEAR(e->position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(e->position.y, -2048.0f, 6.0f) << "parked below the field (a droid bobbing there)";
  const std::vector<Mover*> steps = wavetest::childrenOf<Mover>(sequence);
  ASSERT_EQ(steps.size(), 3u) << "the wait, the way and the removal";
  auto* waiting = dynamic_cast<MoverWait*>(steps[0]);
  ASSERT_NE(waiting, nullptr);
  EXPECT_NEAR(waiting->lifetime, wait, waitTolerance);
  EXPECT_NE(dynamic_cast<MoverIdle*>(steps[2]), nullptr) << "removed at the end";
  *way = steps[1];
}

}  // namespace droidwavetest
