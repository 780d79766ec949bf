// The controller's per-frame rules in the multi-peer harness: the play-field rectangles, the
// enemy counts that end a wave, the one-frame hold, and the calls a client refuses on arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ControllerSession.h"
#include "ControllerTestObjects.h"
#include "SessionTestObjects.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"
#include "engine/net/RoleTestObjects.h"
#include "game/HostileCallTest.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "game/session/Wave.h"
#include "platform/window/MainWindow.h"
#include "../../engine/media/GraphicsFixture.h"

using controllertest::ControllerSession;
using controllertest::TestEnemy;

namespace {

void expectRect(const EdgeRect& r, const EdgeRect& want, const char* what) {
  EXPECT_NEAR(r.left, want.left, 0.01f) << what;
  EXPECT_NEAR(r.top, want.top, 0.01f) << what;
  EXPECT_NEAR(r.right, want.right, 0.01f) << what;
  EXPECT_NEAR(r.bottom, want.bottom, 0.01f) << what;
}

// A session whose first wave is playing with one living enemy, so it does not end at once.
// The wave's own enemies are cleared as its script has made them: the rules see only this one.
struct PlayingSession {
  PlayingSession() {
    EXPECT_TRUE(s.runToState(6));
    s.asServer([&] {
      Wave::endWave(s.gc->getCurrentWave());
      enemy = TestEnemy::spawn(s.gc->enemyLayer, true);
    });
    EXPECT_TRUE(s.runToState(7));
    s.h.frames(3);
  }
  ControllerSession s{1};
  TestEnemy* enemy = nullptr;
};

}  // namespace

// With a 1280 by 720 window and zoom 1 the rectangles are still those of the logical 800 by
// 600 screen on every peer: a peer's window size must not change what the rules see.
TEST(GameControllerFrame, RectanglesComeFromTheLogicalScreenWhateverTheWindow) {
  ControllerSession s(1, false);
  s.h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
  // The window as this peer has it: wider than the logical screen and of another shape.
  s.h.env.engine->pOxaGraphics->screenWidth = 1280;
  s.h.env.engine->pOxaGraphics->screenHeight = 720;
  s.startController();
  ASSERT_TRUE(s.runToState(5));
  s.h.frames(400);  // the zoom of the wave (1.0) is reached
  for (GameController* gc : s.copies()) {
    expectRect(gc->playfieldBounds, {-400, 300, 400, -300}, "playfieldBounds");
    expectRect(gc->shipBounds, {-380, 240, 380, -230}, "shipBounds");
    expectRect(gc->shipBoundsOuter, {-385, 245, 385, -235}, "shipBoundsOuter");
    expectRect(gc->outerBounds, {-440, 330, 440, -330}, "outerBounds");
    expectRect(gc->getPlayfieldBounds(), {-400, 300, 400, -300}, "getPlayfieldBounds");
  }
  EXPECT_EQ(s.h.divergence(), "");
  delete s.h.env.engine->pOxaGraphics;
  s.h.env.engine->pOxaGraphics = nullptr;
  platform::destroyMainWindow();
}

// The wave ends in the very frame in which its last enemy dies: that frame counts no enemy.
TEST(GameControllerFrame, WaveEndsInTheFrameOfItsLastKill) {
  PlayingSession p;
  ASSERT_EQ(p.s.gc->state, 7);
  EXPECT_EQ(p.s.gc->timeWithoutPrimaryEnemies, 0.0) << "an enemy counted itself in the frame before";
  p.enemy->hitPoints = 0;
  p.s.h.frame();
  EXPECT_EQ(p.s.gc->state, 8);
  p.s.h.frames(2);
  for (GameController* gc : p.s.copies()) EXPECT_EQ(gc->state, 8);
  EXPECT_EQ(p.s.h.divergence(), "");
}

// An enemy that holds a new one as it dies keeps the wave alive for exactly that frame; the
// next frame the held one is in the enemy layer, tangible, and counts itself.
TEST(GameControllerFrame, HeldObjectKeepsTheWaveAliveOneFrame) {
  PlayingSession p;
  p.enemy->bDropsCargo = true;
  p.enemy->hitPoints = 0;
  TestEnemy::lastCargo = nullptr;
  p.s.h.frame();
  TestEnemy* cargo = TestEnemy::lastCargo;
  ASSERT_NE(cargo, nullptr);
  EXPECT_EQ(p.s.gc->state, 7) << "held in the frame of the kill";
  EXPECT_EQ(cargo->getParent(), p.s.gc->getHoldingContainer());
  EXPECT_TRUE(cargo->bIntangible);
  p.s.h.frame();
  EXPECT_EQ(p.s.gc->state, 7) << "the released cargo counts itself";
  EXPECT_EQ(cargo->getParent(), p.s.gc->enemyLayer);
  EXPECT_FALSE(cargo->bIntangible);
  p.s.h.frames(2);
  TestEnemy* clientCargo = p.s.h.on(*p.s.h.clients[0], cargo);
  ASSERT_NE(clientCargo, nullptr);
  EXPECT_EQ(clientCargo->getParent(), p.s.copies()[1]->enemyLayer);
  EXPECT_FALSE(clientCargo->bIntangible);
  EXPECT_EQ(p.s.gc->state, 7);
  cargo->hitPoints = 0;
  p.s.h.frame();
  EXPECT_EQ(p.s.gc->state, 8);
  p.s.h.frames(2);
  EXPECT_EQ(p.s.h.divergence(), "");
}

// Time without a required enemy is 0 in every frame after one with an enemy and grows by the
// frame step once none is left.
TEST(GameControllerFrame, TimeWithoutPrimaryEnemiesCountsFromTheLastOne) {
  PlayingSession p;
  EXPECT_EQ(p.s.gc->timeWithoutPrimaryEnemies, 0.0);
  p.s.asServer([&] { Wave::endWave(p.s.gc->getCurrentWave()); });  // the layer is emptied
  p.s.h.frame();
  p.s.h.frame();
  EXPECT_NEAR(p.s.gc->timeWithoutPrimaryEnemies, gametest::GameHarness::FRAME, 1e-9);
}

namespace {

// A bare server and client that hold one controller and an object already placed under it.
class GameControllerCallArrival : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    gc = new GameController();
    server.registerObject(gc);
    placed = new roletest::Thing();
    server.registerObject(placed);
    gc->addChild(placed);
  }
  GameController* gc = nullptr;
  OxaBase* placed = nullptr;
};

// A message's text arguments: kind, text id, text, seconds.
void messageArgs(Packet& p, int32_t kind, int32_t textId) {
  std::string text = "x";
  float seconds = 1.0f;
  p.doInt(kind);
  p.doInt(textId);
  p.doUString(text, 256);
  p.doHalfFloat(seconds);
}

}  // namespace

// What a client refuses from the server on arrival: a line "WARNING: " naming the call and the
// argument, and the role's line refusing the message whole; nothing of it is taken. A valid
// call after them runs.
TEST_F(GameControllerCallArrival, ClientRefusesValuesOutOfRangeOnArrival) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto anInt = [](int32_t v) {
    return [v](Packet& p) {
      int32_t x = v;
      p.doInt(x);
    };
  };
  auto aZoom = [](float zoom) {
    return [zoom](Packet& p) {
      float z = zoom, rate = 1.0f;
      p.doRaw(z);
      p.doHalfFloat(rate);
    };
  };
  struct Case {
    const char* name;
    const char* call;
    std::function<void(Packet&)> arguments;
    const char* warning;
  };
  const Case cases[] = {
      {"wave 121", "GameControllerSetWaveRPC", anInt(121),
       "GameControllerSetWaveRPC::serializeArgs(): wave 121 refused"},
      {"wave -1", "GameControllerSetWaveRPC", anInt(-1), "wave -1 refused"},
      {"messenger 5", "GameControllerSetMessageRPC", [](Packet& p) { messageArgs(p, 5, 0); },
       "messenger kind 5 refused"},
      {"messenger 0", "GameControllerSetPlayerMessageRPC",
       [](Packet& p) {
         uint32_t host = 0;
         p.doRaw(host);
         messageArgs(p, 0, 0);
       },
       "messenger kind 0 refused"},
      {"text id", "GameControllerSetMessageRPC", [](Packet& p) { messageArgs(p, 2, 99999); }, "text id 99999 refused"},
      {"music 8", "GameControllerPlayMusicRPC", anInt(8), "music track 8 refused"},
      {"music -1", "GameControllerPlayMusicRPC", anInt(-1), "music track -1 refused"},
      {"zoom 0", "GameControllerSetZoomRPC", aZoom(0.0f), "zoom 0.000000 refused"},
      {"zoom nan", "GameControllerSetZoomRPC", aZoom(nan), "zoom nan refused"},
      {"angle nan", "GameControllerSetRotationRPC",
       [nan](Packet& p) {
         float angle = nan, rate = 1.0f;
         p.doRaw(angle);
         p.doHalfFloat(rate);
       },
       "angle nan refused"},
      {"held object with a parent", "GameControllerHoldObjectRPC",
       [this](Packet& p) {
         OxaBase* o = placed;
         p.doPointer2(o);
       },
       "held object object"},
  };
  GameController* mine = onClient(gc);
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(onClient(placed)->getParent(), mine);
  const float zoom = mine->zoom;
  for (const Case& c : cases) {
    const int before = env.countInLog("WARNING: ");
    const uint32_t refused = client.refusedMessages;
    deliverWritten(c.call, gc, c.arguments);
    EXPECT_EQ(client.refusedMessages - refused, 1u) << c.name;
    EXPECT_EQ(env.countInLog("WARNING: "), before + 2) << c.name;
    EXPECT_EQ(env.countInLog(c.warning), 1) << c.name;
    EXPECT_EQ(mine->wave, 0) << c.name;
    EXPECT_EQ(mine->musicTrack, 0) << c.name;
    EXPECT_FLOAT_EQ(mine->zoom, zoom) << c.name;
  }
  const uint32_t refused = client.refusedMessages;
  deliverWritten("GameControllerSetWaveRPC", gc, anInt(57));
  EXPECT_EQ(client.refusedMessages, refused);
  EXPECT_EQ(mine->wave, 57);
}

// The program's own call with a kind that names no messenger is its own fault.
TEST(GameControllerCallsDeathTest, UnknownMessengerOfTheProgramIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameController gc;
  EXPECT_DEATH(gc.local_setMessage(4, 0, "x", 1.0f), "Unknown messenger\\.");
}

// Key carriers: one roll in a hundred succeeds; the first success only arms the timer; no
// roll draws before the timer runs out; the next success is 30 s plus up to 60, 30 or 15 s by
// difficulty later; after a cheat no roll succeeds or draws.
TEST(GameControllerKeys, KeyCarrierRollsArmThenSpaceTheCarriers) {
  const double spread[] = {60.0, 30.0, 15.0};
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    GameController gc;
    gc.difficulty = difficulty;
    seedGameRandom(777u + uint32_t(difficulty));
    int successes = 0, firstTrue = -1;
    double armedAt = 0.0;
    for (int i = 0; i < 200000 && successes < 4; ++i) {
      gc.time = i * 0.01;
      const double next = gc.nextKeyCarrierTime;
      const uint32_t stateBefore = gameRandomState;
      const bool carrier = gc.rollKeyCarrier();
      if (gc.time < next) {
        EXPECT_FALSE(carrier);
        EXPECT_EQ(gameRandomState, stateBefore) << "no draw while the timer runs";
        continue;
      }
      if (gc.nextKeyCarrierTime != next) {
        const double delay = gc.nextKeyCarrierTime - gc.time;
        EXPECT_GE(delay, 30.0) << difficulty;
        EXPECT_LT(delay, 30.0 + spread[difficulty]) << difficulty;
        EXPECT_EQ(carrier, successes > 0) << "the first success only arms";
        if (successes == 1 && carrier) firstTrue = i;
        ++successes;
        armedAt = gc.time;
      } else {
        EXPECT_FALSE(carrier);
      }
    }
    EXPECT_EQ(successes, 4) << difficulty;
    EXPECT_GT(firstTrue, 0);
    EXPECT_GT(armedAt, 0.0);
    gc.cheatCount = 1;
    gc.time = gc.nextKeyCarrierTime + 1.0;
    const uint32_t stateBefore = gameRandomState;
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(gc.rollKeyCarrier());
    EXPECT_EQ(gameRandomState, stateBefore);
  }
}

// Damage to every enemy at once reaches each owner of a run of adjacent spheres once, an
// owner listed again further on once more, and never an intangible owner or one outside the
// play field; only the server walks the list.
TEST(GameControllerCalls, DamageAllEnemiesOncePerRunOfSpheres) {
  ControllerSession s(1);
  sessiontest::TestGameObject *twoSpheres = nullptr, *single = nullptr, *ghost = nullptr, *far = nullptr;
  s.asServer([&] {
    OxaBase* layer = s.gc->enemyLayer;
    twoSpheres = sessiontest::TestGameObject::spawn(layer, true, {0, 0, 0}, {{-10, 0, 5}, {10, 0, 5}});
    single = sessiontest::TestGameObject::spawn(layer, true, {50, 0, 0}, {{0, 0, 5}});
    ghost = sessiontest::TestGameObject::spawn(layer, true, {-50, 0, 0}, {{0, 0, 5}});
    far = sessiontest::TestGameObject::spawn(layer, true, {5000, 0, 0}, {{0, 0, 5}});
    GameObject::setIntangible(ghost, true);
  });
  s.h.frames(3);
  // The first sphere of the pair once more at the end of the list.
  s.gc->enemySpheres.addChild(new ObjectRefNode(twoSpheres->hitSpheres.getFirstChild()));
  s.asServer([&] { GameController::damageAllEnemies(s.gc, nullptr, 7, 2, {1, 2, 0}); });
  s.h.frames(2);
  EXPECT_EQ(twoSpheres->damages.size(), 2u);
  EXPECT_EQ(single->damages.size(), 1u);
  EXPECT_TRUE(ghost->damages.empty());
  EXPECT_TRUE(far->damages.empty());
  ASSERT_FALSE(single->damages.empty());
  EXPECT_EQ(single->damages[0].damage, 7);
  EXPECT_EQ(single->damages[0].kind, 2);
  // The server's damage reaches the client's copy once; the client walks no list of its own.
  EXPECT_EQ(s.h.on(*s.h.clients[0], single)->damages.size(), 1u);
  EXPECT_EQ(s.h.on(*s.h.clients[0], twoSpheres)->damages.size(), 2u);
}
