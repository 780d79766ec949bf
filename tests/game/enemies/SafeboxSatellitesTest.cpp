// A destroyed safebox lets one satellite weapon loose for every player in the game: the
// server makes them where the box was, in order, and every peer holds the same satellites
// under the same ids in its satellite layer. A box that is never destroyed lets none loose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../waves/WaveField.h"
#include "engine/core/ChildIterator.h"
#include "game/enemies/Safebox.h"
#include "game/movers/MoverSequence.h"
#include "game/satellites/Satellite.h"
#include "game/satellites/SatelliteMicrogun.h"

using wavetest::WaveField;

namespace {

// The satellites of a layer as their classes and ids, in order.
std::string satellitesIn(OxaBase* layer) {
  std::string s;
  for (ChildIterator it(layer); !it.bEnd; it.advance())
    if (auto* sat = dynamic_cast<Satellite*>(static_cast<OxaBase*>(it.current)))
      s += sat->getRuntimeClass()->name + "#" + std::to_string(sat->objectUID) + " ";
  return s;
}

int satelliteCount(OxaBase* layer) {
  int n = 0;
  for (ChildIterator it(layer); !it.bEnd; it.advance()) n += dynamic_cast<Satellite*>(static_cast<OxaBase*>(it.current)) != nullptr;
  return n;
}

Safebox* makeBox(WaveField& f, Vector3 at) {
  Safebox* box = nullptr;
  f.h.asServer([&] {
    box = new Safebox();
    f.h.server->registerObject(box);
    Safebox::construct(box);
    OxaBase::netCallPostReplicate(box);
    OxaBase::netCallPostSpawn(box);
    OxaBase::netAddChild(f.gc->enemyLayer, box);
    MoverSequence::placeAt(box->getMoverSequence(), at, 0.0f, nullptr);
  });
  f.h.frames(2);
  return box;
}

}  // namespace

TEST(SafeboxSatellites, OneForEveryPlayerOnEveryPeer) {
  for (int players : {1, 3}) {
    WaveField f(players);
    Safebox* box = makeBox(f, {100, 50, 0});
    f.h.run(2.0);
    for (GameController* gc : f.controllers()) EXPECT_EQ(satelliteCount(gc->satelliteLayer), 0) << "none while it lives";
    f.h.asServer([&] { Enemy::die(box, nullptr); });
    f.h.frames(2);
    const std::string onServer = satellitesIn(f.gc->satelliteLayer);
    EXPECT_EQ(satelliteCount(f.gc->satelliteLayer), players) << players << " players";
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(satellitesIn(gc->satelliteLayer), onServer) << players << " players";
      for (ChildIterator it(gc->satelliteLayer); !it.bEnd; it.advance()) {
        auto* sat = dynamic_cast<SatelliteMicrogun*>(static_cast<OxaBase*>(it.current));
        ASSERT_NE(sat, nullptr) << "planet 0 gives microguns";
        EXPECT_NEAR(sat->position.x, 100.0f, 10.0f) << "let loose where the box was";
        EXPECT_NEAR(sat->position.y, 50.0f, 10.0f);
      }
    }
    f.h.run(8.0);  // the clients' own sparks and smoke of the box play out; the satellites drift on
    EXPECT_EQ(satelliteCount(f.gc->satelliteLayer), players);
    EXPECT_EQ(f.h.divergence(), "") << players << " players";
  }
}
