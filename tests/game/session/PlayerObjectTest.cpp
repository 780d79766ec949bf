#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ControllerTestObjects.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/PlayerSession.h"
#include "game/SessionHarness.h"
#include "game/session/GameController.h"
#include "game/core/HitSphere.h"
#include "game/session/MyRootObject.h"
#include "engine/core/ObjectRefNode.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

using gametest::GameHarness;
using gametest::SessionHarness;

namespace {

// The ship bounds of the logical 800 by 600 screen at zoom 1.
const EdgeRect SHIP_BOUNDS{-380.0f, 240.0f, 380.0f, -230.0f};
// A position sent as a half float keeps ten bits: a quarter unit between 256 and 512.
constexpr float HALF_FLOAT_STEP = 0.25f;

// A session with its controller and one ship per joined player, every client's own steering
// point driven by the test.
class ShipSession : public gametest::PlayerSession {
 public:
  explicit ShipSession(int players, bool bUntilAlive = true) {
    join(players);
    // The per-frame rules keep the bounds of the still game's view.
    if (!h.root()->gameController) startController();
    setView(SHIP_BOUNDS, 1.5707964f);
    for (PlayerInfo* record : records())
      if (!record->ship.get()) h.asServer([&] { spawnShip(record); });
    linkShips();
    h.frames(2);
    // Each ship waits, enters and is alive in two seconds; a test that starts in the first
    // state asks for it.
    if (bUntilAlive) h.run(2.1);
  }

  // The controller's rectangles and view as its per-frame rules leave them, on every peer.
  void setView(const EdgeRect& b, float angle) {
    for (NetRole* role : roles())
      if (GameController* gc = controllerOf(*role)) {
        gc->shipBounds = b;
        gc->viewAngle.setValue(angle);
      }
  }
  // Moves a player's steering point on its own client, as its keys or mouse would.
  void steer(size_t player, Vector3 step) {
    Client* c = ownerOf(player);
    PlayerInfo* own = on(*c, records()[player]);
    own->rawPointer = own->rawPointer + step;
  }
  // Frames with every player's steering point moved by the script's step of the frame.
  template <class Script>
  void fly(int frames, Script&& script) {
    for (int f = 0; f < frames; ++f) {
      for (size_t p = 0; p < records().size(); ++p) steer(p, script(p, f));
      h.frame();
    }
  }
};

// A wandering course for each player: sweeps wide enough to meet every edge of the bounds,
// world units a frame.
Vector3 course(size_t player, int frame) {
  const double t = frame * GameHarness::FRAME;
  const double phase = 1.3 * static_cast<double>(player);
  return {static_cast<float>(9.0 * std::cos(0.9 * t + phase)), static_cast<float>(7.0 * std::sin(1.7 * t + phase)),
          0.0f};
}

bool inside(const Vector3& p, const EdgeRect& b) {
  return p.x >= b.left && p.x <= b.right && p.y >= b.bottom && p.y <= b.top;
}

float distance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// Every peer makes the ship with the same sub-objects: one primary sphere of radius 18 in the
// player side's list, disabled until the ship enters, two containers, the first life state.
TEST(PlayerObjectConstruct, EveryPeerBuildsTheSameShip) {
  ShipSession s(2, false);
  PlayerObject* ship = s.ship(1);
  ASSERT_NE(ship, nullptr);
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    PlayerObject* copy = s.on(*role, ship);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), s.controllerOf(*role)->shipLayer);
    EXPECT_EQ(copy->playerOwner.get(), s.on(*role, s.records()[1]));
    EXPECT_EQ(copy->state, PlayerObject::STATE_WAITING);
    ASSERT_NE(copy->attachments.get(), nullptr);
    ASSERT_NE(copy->docks.get(), nullptr);
    EXPECT_EQ(copy->attachments.get()->objectUID, ship->attachments.get()->objectUID);
    auto* sphere = static_cast<HitSphere*>(copy->hitSpheres.getFirstChild());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->next, nullptr);
    EXPECT_TRUE(sphere->bPrimary);
    EXPECT_FALSE(sphere->bEnabled);
    EXPECT_EQ(sphere->localRadius, PlayerObject::SPHERE_RADIUS);
    bool listed = false;
    for (ChildIterator it(&s.controllerOf(*role)->playerSpheres); !it.bEnd; it.advance())
      listed = listed || static_cast<ObjectRefNode*>(it.current)->get() == sphere;
    EXPECT_TRUE(listed);
    EXPECT_EQ(copy->heat, PlayerObject::HEAT_COLD);
    EXPECT_EQ(copy->model.style, SpaceshipModel::STYLE_CLASSIC);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A record constructed while the game runs makes its ship on every peer under one id, in the
// controller's ship layer, owned by the record and linked from it.
TEST(PlayerObjectConstruct, TheRecordCreatesItsShipOnEveryPeer) {
  ShipSession s(2);
  PlayerInfo* record = nullptr;
  s.h.asServer([&] {
    record = new PlayerInfo();
    s.h.server->registerObject(record);
    PlayerInfo::construct(record, s.h.clients[0]->hostUID, 3, "Wing");
    OxaBase::netCallPostReplicate(record);
    OxaBase::netCallPostSpawn(record);
    OxaBase::netAddChild(s.h.root()->playerInfoList, record);
  });
  s.h.frames(2);
  auto* ship = dynamic_cast<PlayerObject*>(record->ship.get());
  ASSERT_NE(ship, nullptr);
  EXPECT_GT(ship->objectUID, record->objectUID);
  for (NetRole* role : s.roles()) {
    PlayerInfo* copy = s.on(*role, record);
    ASSERT_NE(copy, nullptr);
    auto* shipCopy = dynamic_cast<PlayerObject*>(copy->ship.get());
    ASSERT_NE(shipCopy, nullptr);
    EXPECT_EQ(shipCopy->objectUID, ship->objectUID);
    EXPECT_EQ(shipCopy->owner(), copy);
    EXPECT_EQ(shipCopy->getParent(), s.controllerOf(*role)->shipLayer);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// Pushed hard against every corner, the ship stays on the bounds on every peer; the owner's
// hull banks toward the side it moves to and levels out when it holds still.
TEST(PlayerObjectMovement, FollowsInputWithinTheBoundsAndTilts) {
  ShipSession s(2);
  const struct {
    Vector3 step;
    Vector3 corner;
    float tilt;
  } pushes[] = {{{8, 6, 0}, {380, 240, 0}, 1.0f},
                {{-8, -6, 0}, {-380, -230, 0}, -1.0f},
                {{8, -6, 0}, {380, -230, 0}, 1.0f},
                {{-8, 6, 0}, {-380, 240, 0}, -1.0f}};
  for (const auto& push : pushes) {
    SCOPED_TRACE(push.corner.x);
    s.fly(150, [&](size_t p, int) { return p == 0 ? push.step : Vector3(0, 0, 0); });
    Client* owner = s.ownerOf(0);
    EXPECT_FLOAT_EQ(s.on(*owner, s.ship(0))->tilt, push.tilt);
    // The marker shows where the steering point, already beyond the bounds, takes the ship.
    PlayerObject* own = s.on(*owner, s.ship(0));
    PlayerInfo* pilot = s.on(*owner, s.records()[0]);
    EXPECT_GT(distance(own->predictorMarker.position, own->basePosition), 0.0f);
    EXPECT_NEAR(own->predictorMarker.position.x - own->basePosition.x, pilot->rawPointer.x - pilot->delayedPointer.x,
                1e-3);
    s.fly(100, [](size_t, int) { return Vector3(0, 0, 0); });
    for (NetRole* role : s.roles()) {
      PlayerObject* copy = s.on(*role, s.ship(0));
      EXPECT_EQ(copy->basePosition.x, push.corner.x);
      EXPECT_EQ(copy->basePosition.y, push.corner.y);
      EXPECT_EQ(copy->position.x, push.corner.x) << "no recoil: drawn where it stands";
      EXPECT_NEAR(copy->angle, 1.5707964f, 1e-6);
    }
    EXPECT_EQ(s.on(*owner, s.ship(0))->tilt, 0.0f);
    EXPECT_EQ(own->predictorMarker.position.x, own->basePosition.x) << "held still, the marker is on the ship";
    // The other player did not move.
    EXPECT_EQ(s.ship(1)->basePosition.x, 0.0f);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// With one to four players each flying a course of its own for a minute: every ship stays in
// the bounds on every peer; the owner's copy runs one round trip ahead of the server's, the
// other clients' copies one update behind it; once the players hold still every peer shows
// every ship where the server has it, to the precision of the position messages.
TEST(PlayerObjectPeers, OwnersPredictOthersGlideAndAllAgreeAfterAMinute) {
  for (int players : {1, 2, 4}) {
    SCOPED_TRACE(players);
    ShipSession s(players);
    const float speed = std::hypot(9.0f, 7.0f) / static_cast<float>(GameHarness::FRAME);
    float worstOwner = 0.0f, worstOther = 0.0f;
    for (int second = 0; second < 60; ++second) {
      s.fly(100, [&](size_t p, int f) { return course(p, second * 100 + f); });
      for (size_t p = 0; p < static_cast<size_t>(players); ++p) {
        PlayerObject* ship = s.ship(p);
        ASSERT_TRUE(inside(ship->basePosition, SHIP_BOUNDS));
        for (auto& c : s.h.clients) {
          PlayerObject* copy = s.on(*c, ship);
          ASSERT_TRUE(inside(copy->basePosition, SHIP_BOUNDS));
          const float d = distance(copy->basePosition, ship->basePosition);
          float& worst = c.get() == s.ownerOf(p) ? worstOwner : worstOther;
          worst = std::max(worst, d);
        }
      }
    }
    // The owner leads by what it flew in a round trip and a frame; the others trail the last
    // message by a frame at most.
    const double ping = s.h.clients[0]->nodes.front()->ping;
    EXPECT_LE(worstOwner, speed * (ping + 2 * GameHarness::FRAME) + HALF_FLOAT_STEP);
    if (players > 1) {
      EXPECT_LE(worstOther, speed * 2 * GameHarness::FRAME + HALF_FLOAT_STEP);
    }
    s.fly(150, [](size_t, int) { return Vector3(0, 0, 0); });
    for (size_t p = 0; p < static_cast<size_t>(players); ++p)
      for (auto& c : s.h.clients) {
        PlayerObject* copy = s.on(*c, s.ship(p));
        EXPECT_NEAR(copy->basePosition.x, s.ship(p)->basePosition.x, HALF_FLOAT_STEP);
        EXPECT_NEAR(copy->basePosition.y, s.ship(p)->basePosition.y, HALF_FLOAT_STEP);
      }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The owner's copy takes a position from the server only when told to (the player holds the
// steering point still), or always when the session plays back a recording; every other
// client glides there.
TEST(PlayerObjectSync, OwnerTakesTheServersPositionOnlyWhenForced) {
  ShipSession s(2);
  const struct {
    int gameType;
    bool force;
    bool taken;
  } cases[] = {{NetRole::GAME_LAN, false, false},
               {NetRole::GAME_LAN, true, true},
               {NetRole::GAME_INTERNET, false, false},
               {NetRole::GAME_PLAYBACK, false, true}};
  Client* owner = s.ownerOf(0);
  PlayerObject* own = s.on(*owner, s.ship(0));
  const int savedType = owner->gameType;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType * 10 + c.force);
    owner->makeCurrent();
    owner->gameType = c.gameType;
    own->basePosition = Vector3(5, 6, 0);
    own->local_syncPosition(Vector3(100, -50, 0), c.force);
    NetRole::clearCurrent();
    EXPECT_EQ(own->basePosition.x, c.taken ? 100.0f : 5.0f);
    EXPECT_EQ(own->basePosition.y, c.taken ? -50.0f : 6.0f);
  }
  owner->gameType = savedType;
  s.fly(20, [](size_t, int) { return Vector3(0, 0, 0); });
  EXPECT_EQ(own->basePosition.x, 0.0f) << "held still, the next sync puts it back";
  EXPECT_EQ(s.h.divergence(), "");
}

// Another player's ship reaches a received position in exactly one update interval, halfway
// after half of it, and then stands; its step since the last position banks it.
TEST(PlayerObjectSync, OtherShipsGlideOverOneUpdateInterval) {
  ShipSession s(2);
  // The entry's corona is gone (3 s from the entry): the test's own ticks below would run
  // its clock too.
  s.h.run(2.0);
  Client* watcher = s.ownerOf(1);
  PlayerObject* other = s.on(*watcher, s.ship(0));
  const double interval = 1.0 / other->positionSmoother.rate;
  EXPECT_NEAR(interval, watcher->stepPeriod, 1e-9);
  const double inState = other->timeInState;
  const Vector3 from = other->basePosition;
  watcher->makeCurrent();
  other->local_syncPosition(Vector3(40, -20, 0), false);
  EXPECT_EQ(s.on(*watcher, s.records()[0])->movementStep.x, 40.0f - from.x);
  other->tick(0.0, interval / 2);
  EXPECT_NEAR(other->basePosition.x, (from.x + 40.0f) / 2, 1e-3);
  EXPECT_NEAR(other->basePosition.y, (from.y - 20.0f) / 2, 1e-3);
  EXPECT_GT(other->tilt, 0.0f);
  other->tick(0.0, interval / 2);
  EXPECT_EQ(other->basePosition.x, 40.0f);
  EXPECT_EQ(other->basePosition.y, -20.0f);
  other->tick(0.0, interval);
  EXPECT_EQ(other->basePosition.x, 40.0f);
  NetRole::clearCurrent();
  // The test's own ticks ran the copy's state clock too; the session's frames did not.
  other->timeInState = inState;
  // The next positions from the server bring the copy back to where the server has the ship.
  s.fly(10, [](size_t, int) { return Vector3(0, 0, 0); });
  EXPECT_EQ(other->basePosition.x, s.ship(0)->basePosition.x);
  EXPECT_EQ(s.h.divergence(), "");
}

// A state copy (a joining player's snapshot, a savegame) puts the ship where the copy says,
// without gliding there, and the teleport stands a ship at a point on every peer at once.
TEST(PlayerObjectPeers, StateCopyAndTeleportPlaceWithoutGliding) {
  ShipSession s(2);
  s.fly(40, [](size_t p, int) { return p == 0 ? Vector3(3, -2, 0) : Vector3(0, 0, 0); });
  s.fly(60, [](size_t, int) { return Vector3(0, 0, 0); });
  const Vector3 at = s.ship(0)->basePosition;
  ASSERT_GT(at.x, 50.0f);
  // The other client's copy half way through a glide somewhere else.
  Client* watcher = s.ownerOf(1);
  PlayerObject* copy = s.on(*watcher, s.ship(0));
  copy->basePosition = copy->positionSmoother.value = Vector3(-100, -100, 0);
  copy->positionSmoother.setTarget(Vector3(-200, -100, 0));
  copy->positionSmoother.progress = 0.5f;
  Packet state(Packet::FLAG_SNAPSHOT);
  s.h.server->makeCurrent();
  s.ship(0)->heat = 420000;
  s.ship(0)->serializeState(&state);
  state.rewindToRead();
  watcher->makeCurrent();
  copy->serializeState(&state);
  copy->netPostReplicate();
  NetRole::clearCurrent();
  EXPECT_TRUE(state.ok());
  EXPECT_EQ(state.remaining(), 0);
  EXPECT_NEAR(copy->basePosition.x, at.x, HALF_FLOAT_STEP);
  EXPECT_EQ(copy->basePosition.z, 0.0f);
  EXPECT_EQ(copy->positionSmoother.value.x, copy->basePosition.x);
  EXPECT_EQ(copy->positionSmoother.progress, 0.0f);
  EXPECT_EQ(copy->heat, 420000);
  EXPECT_EQ(copy->attachments.get(), s.on(*watcher, s.ship(0)->attachments.get()));
  s.h.asServer([&] { s.ship(0)->heat = PlayerObject::HEAT_COLD; });
  for (NetRole* role : s.roles()) s.on(*role, s.ship(0))->heat = PlayerObject::HEAT_COLD;
  s.h.asServer([&] { PlayerObject::teleport(s.ship(0), Vector3(-123.3f, 77.7f, 5)); });
  s.h.frame();
  for (NetRole* role : s.roles()) {
    PlayerObject* c = s.on(*role, s.ship(0));
    EXPECT_NEAR(c->basePosition.x, -123.3f, 0.07f);
    EXPECT_EQ(c->basePosition.x, s.ship(0)->basePosition.x) << "the server stands where its clients read";
    EXPECT_EQ(c->basePosition.z, 0.0f);
  }
  s.fly(20, [](size_t, int) { return Vector3(0, 0, 0); });
  EXPECT_EQ(s.h.divergence(), "");
}

// A ship out of lives comes back to its first life state when its player presses fire while
// a wave is being played, and only then.
TEST(PlayerObjectLife, FireWhilePlayingBringsAShipOutOfLivesBack) {
  const struct {
    int32_t controllerState;
    bool fire;
    int32_t expected;
  } cases[] = {{7, true, PlayerObject::STATE_WAITING}, {7, false, PlayerObject::STATE_OUT}, {6, true, PlayerObject::STATE_OUT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controllerState * 10 + c.fire);
    ShipSession s(1);
    // A wave is set up, with an enemy that keeps it from ending, so that the controller may
    // stand in the playing state.
    s.h.asServer([&] {
      GameController* gc = s.controllerOf(*s.h.server);
      controllertest::TestEnemy::spawn(gc->enemyLayer, true);
      gc->gotoState(5, 0.0);
    });
    s.h.asServer([&] { OxaBase::netGotoState(s.ship(0), PlayerObject::STATE_OUT, 0.0); });
    s.h.frames(2);
    // The controller's state machine stands where the case puts it, on every peer.
    for (NetRole* role : s.roles()) s.controllerOf(*role)->state = c.controllerState;
    ASSERT_EQ(s.on(*s.h.clients[0], s.ship(0))->state, PlayerObject::STATE_OUT);
    s.on(*s.ownerOf(0), s.records()[0])->bPendingFire = c.fire;
    s.h.frames(3);
    for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, s.ship(0))->state, c.expected);
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A ship whose player record has gone keeps ticking on every peer: it stands where it was and
// skips what needs its player, instead of stopping the game.
TEST(PlayerObjectOwner, ShipWithoutItsPlayerSkipsWhatNeedsThePlayer) {
  ShipSession s(2);
  s.fly(30, [](size_t, int) { return Vector3(2, 1, 0); });
  s.fly(30, [](size_t, int) { return Vector3(0, 0, 0); });
  const Vector3 at = s.ship(0)->basePosition;
  for (NetRole* role : s.roles()) s.on(*role, s.ship(0))->playerOwner.setTarget(nullptr);
  s.fly(30, [](size_t, int) { return Vector3(2, 1, 0); });
  for (NetRole* role : s.roles()) {
    PlayerObject* c = s.on(*role, s.ship(0));
    EXPECT_EQ(c->owner(), nullptr);
    EXPECT_NEAR(c->basePosition.x, at.x, HALF_FLOAT_STEP);
  }
  EXPECT_GT(s.ship(1)->basePosition.x, 0.0f) << "the other ship still flies";
  s.fly(30, [](size_t, int) { return Vector3(0, 0, 0); });
  EXPECT_EQ(s.h.divergence(), "");
}
