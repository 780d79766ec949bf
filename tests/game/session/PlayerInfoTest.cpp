#include "game/session/PlayerInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/Context.h"
#include "engine/core/Renderable.h"
#include "engine/media/LabelDrawable.h"
#include "engine/net/SnapshotPacket.h"
#include "game/SessionHarness.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/SessionScreen.h"
#include "platform/input/DirectInputKeys.h"

using gametest::SessionHarness;

namespace {

PlayerInfo* playerAt(MyRootObject* root, int index) {
  int i = 0;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance(), ++i)
    if (i == index) return static_cast<PlayerInfo*>(it.current);
  return nullptr;
}

// One player in a session with a game controller; the record's copies on every peer.
struct OnePlayer {
  explicit OnePlayer(int difficulty = 0) {
    h.state->profiles.current().difficulty = difficulty;
    h.join("Ann");
    gc = h.startController();
    record = playerAt(h.root(), 0);
  }
  std::vector<PlayerInfo*> copies() {
    std::vector<PlayerInfo*> all{record};
    for (auto& c : h.clients) all.push_back(h.on(*c, record));
    return all;
  }
  template <class F>
  void asServer(F&& f) {
    h.asServer(f);
    h.frames(2);
  }
  SessionHarness h;
  GameController* gc = nullptr;
  PlayerInfo* record = nullptr;
};

}  // namespace

// A new player: five lives, no score, and the extra-life thresholds of the difficulty; a
// difficulty the controller cannot have is a fault of the program.
TEST(PlayerRecordConstruct, LivesAndThresholdsByDifficulty) {
  const struct {
    int difficulty;
    int32_t threshold;
  } cases[] = {{0, 1000000}, {1, 3000000}, {2, 10000000}};
  for (auto c : cases) {
    OnePlayer s(c.difficulty);
    PlayerInfo* fresh = nullptr;
    s.asServer([&] {
      fresh = new PlayerInfo();
      s.h.server->registerObject(fresh);
      PlayerInfo::construct(fresh, 0x1234, 1, "Bob");
      OxaBase::netAddChild(s.h.root()->playerInfoList, fresh);
    });
    for (auto& client : s.h.clients) {
      PlayerInfo* copy = s.h.on(*client, fresh);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->lives, 5);
      EXPECT_EQ(copy->score, 0);
      EXPECT_EQ(copy->nextExtraLifeScore, c.threshold) << c.difficulty;
      EXPECT_EQ(copy->extraLifeStep, c.threshold) << c.difficulty;
      EXPECT_EQ(copy->name, "Bob");
      EXPECT_EQ(copy->playerID, 1);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
  OnePlayer s;
  s.h.asServer([&] {
    s.gc->difficulty = 3;
    PlayerInfo r;
    EXPECT_DEATH(r.local_construct(1, 0, "X"), "GC->difficulty<=2");
  });
}

// Extra lives: each threshold passed gives one life and the "Extra life!" bonus (50000
// points that may pass the next threshold); the wave's statistics count the points.
TEST(PlayerRecordScore, ExtraLifeCascade) {
  const struct {
    int32_t start, add;
    int32_t score, lives, next;
  } cases[] = {
      {990000, 20000, 1060000, 6, 2000000},  // one threshold, the bonus stays below the next
      {0, 2100000, 2200000, 7, 3000000},     // two thresholds in one call: two lives
      {0, 999999, 999999, 5, 1000000},       // just short
  };
  for (auto c : cases) {
    OnePlayer s;
    s.asServer([&] { PlayerInfo::setExtraLifeThresholds(s.record, 1000000, 1000000); });
    if (c.start > 0) s.asServer([&] { PlayerInfo::addScore(s.record, c.start); });
    s.gc->waveStats.score = 0;
    s.asServer([&] { PlayerInfo::addScore(s.record, c.add); });
    for (PlayerInfo* copy : s.copies()) {
      EXPECT_EQ(copy->score, c.score) << c.add;
      EXPECT_EQ(copy->lives, c.lives) << c.add;
      EXPECT_EQ(copy->nextExtraLifeScore, c.next) << c.add;
    }
    EXPECT_EQ(s.gc->waveStats.score, c.score - c.start);
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The counters stop at the top of their range, however close to it the numbers a continued
// savegame or a state copy brought: points and food add up to the top of int32 and stay
// there, a missile or a life earned at its limit is none more (one above it, from a state
// copy, is brought down to it), and a threshold raised past the top stays there, the last:
// its life is given once and the extra-life loop ends. Every peer ends alike.
TEST(PlayerRecordScore, CountersStopAtTheTop) {
  constexpr int32_t TOP = INT32_MAX;
  constexpr int32_t LIVES = PlayerInfo::LIVES_LIMIT, MISSILES = PlayerInfo::MISSILES_LIMIT;
  const struct {
    const char* name;
    int32_t score, next, food, missiles, lives;
    int32_t points, foodUnits;  // a kill's points and a food item's units, added on the server
    int32_t wantScore, wantLives, wantNext, wantFood, wantMissiles, wantWaveScore;
  } cases[] = {
      {"points past the top", TOP - 10, TOP, 0, 0, 5, 100, 0, TOP, 5, TOP, 0, 0, 100},
      {"a threshold past the top", TOP - 1500000, TOP - 900000, 0, 0, 5, 700000, 0, TOP - 750000, 6, TOP, 0, 0, 750000},
      {"points and a threshold past the top", TOP - 10, TOP - 5, 0, 0, 5, 100, 0, TOP, 6, TOP, 0, 0, 50100},
      {"food past the top", 0, 1000000, TOP - 1, 3, 5, 0, 5, 0, 5, 1000000, 0, 4, 0},
      {"a missile at the limit", 0, 1000000, 45, MISSILES, 5, 0, 10, 0, 5, 1000000, 0, MISSILES, 0},
      {"a missile above the limit", 0, 1000000, 45, TOP, 5, 0, 10, 0, 5, 1000000, 0, MISSILES, 0},
      {"a life at the limit", 0, 1000000, 0, 0, LIVES, 1000000, 0, 1050000, LIVES, 2000000, 0, 0, 1050000},
      {"a life above the limit", 0, 1000000, 0, 0, TOP, 1000000, 0, 1050000, LIVES, 2000000, 0, 0, 1050000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OnePlayer s;
    s.asServer([&] { PlayerInfo::setExtraLifeThresholds(s.record, c.next, 1000000); });
    // The restored numbers, on every peer as a continued game or a state copy holds them.
    for (PlayerInfo* copy : s.copies())
      copy->score = c.score, copy->food = c.food, copy->missiles = c.missiles, copy->lives = c.lives;
    s.asServer([&] {
      if (c.points) enemy_services::addScore(s.record, c.points);
      if (c.foodUnits) enemy_services::addFood(s.record, c.foodUnits);
    });
    for (PlayerInfo* copy : s.copies()) {
      EXPECT_EQ(copy->score, c.wantScore);
      EXPECT_EQ(copy->lives, c.wantLives);
      EXPECT_EQ(copy->nextExtraLifeScore, c.wantNext);
      EXPECT_EQ(copy->food, c.wantFood);
      EXPECT_EQ(copy->missiles, c.wantMissiles);
    }
    EXPECT_EQ(s.gc->waveStats.score, c.wantWaveScore);
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The points of each bonus kind; a kind the table does not have is the program's fault.
TEST(PlayerRecordBonus, PointsByKind) {
  const struct {
    int32_t kind, value, points;
  } cases[] = {{0, 0, 0},     {0, 3, 1500}, {2, 0, 0},   {3, 0, 100000}, {4, 3, 4000}, {5, 2, 1200}, {6, 4, 400},
               {7, 9, 0},     {8, 9, 0},    {9, 2, 300}, {10, 0, 3000},  {11, 5, 0},   {12, 5, 0},   {13, 1, 0},
               {1, 0, 50000}};
  OnePlayer s;
  s.gc->planet = 2;  // the early bird pays by the planet, which every peer holds alike
  for (auto& client : s.h.clients) s.h.on(*client, s.gc)->planet = 2;
  for (auto c : cases) {
    const int32_t before = s.record->score;
    s.asServer([&] { PlayerInfo::giveBonus(s.record, c.kind, c.value); });
    EXPECT_EQ(s.record->score - before, c.points) << "kind " << c.kind << " value " << c.value;
    EXPECT_EQ(s.h.on(*s.h.clients[0], s.record)->score, s.record->score) << "kind " << c.kind;
  }
  EXPECT_EQ(s.record->lives, 5) << "the extra-life bonus itself gives no life";
  s.h.asServer([&] { EXPECT_DEATH(PlayerInfo::giveBonus(s.record, 14, 0), "Unknown bonus"); });
  EXPECT_EQ(s.h.divergence(), "");
}

// Food: fifty make a missile and the count starts again from nothing; below, it is kept.
TEST(PlayerRecordFood, FiftyMakeAMissile) {
  OnePlayer s;
  s.asServer([&] { PlayerInfo::setFood(s.record, 30); });
  EXPECT_EQ(s.record->food, 30);
  EXPECT_EQ(s.record->missiles, 0);
  s.asServer([&] { PlayerInfo::setFood(s.record, 57); });
  for (PlayerInfo* copy : s.copies()) {
    EXPECT_EQ(copy->food, 0);
    EXPECT_EQ(copy->missiles, 1);
  }
  s.asServer([&] { PlayerInfo::setMissiles(s.record, 4); });
  EXPECT_EQ(s.h.on(*s.h.clients[0], s.record)->missiles, 4);
  EXPECT_EQ(s.h.divergence(), "");
}

// No lives left: out of the game for good; later lives and points are ignored.
TEST(PlayerRecordLives, ZeroLivesIsOutForGood) {
  OnePlayer s;
  s.asServer([&] { PlayerInfo::addScore(s.record, 100); });
  s.asServer([&] { PlayerInfo::setLives(s.record, 0); });
  s.asServer([&] { PlayerInfo::setLives(s.record, 3); });
  s.asServer([&] { PlayerInfo::addScore(s.record, 5000); });
  for (PlayerInfo* copy : s.copies()) {
    EXPECT_TRUE(copy->bOutOfGame);
    EXPECT_EQ(copy->lives, 0);
    EXPECT_EQ(copy->score, 100);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// In a local game the profile keeps the lives of the running game (a continued save never
// gives back more); a networked game leaves the profile alone.
TEST(PlayerRecordLives, LocalGameKeepsTheLivesInTheProfile) {
  const struct {
    int gameType;
    int32_t saved;
  } cases[] = {{NetRole::GAME_LOCAL, 3}, {NetRole::GAME_LAN, -7}};
  for (auto c : cases) {
    OnePlayer s;
    s.h.state->profiles.current().savedLives = -7;
    s.h.server->gameType = c.gameType;
    s.asServer([&] { PlayerInfo::setLives(s.record, 3); });
    EXPECT_EQ(s.h.state->profiles.current().savedLives, c.saved) << c.gameType;
    EXPECT_EQ(s.h.on(*s.h.clients[0], s.record)->lives, 3);
  }
}

// Kills less than a second apart make a chain; four or more in a wave without missiles give
// "Multi-kill" once the chain has stood a second; the wave's first kill in its first five
// seconds gives the early bird.
TEST(PlayerRecordKills, ChainsAndTheEarlyBird) {
  const struct {
    int kills;
    int32_t missilesUsed;
    int32_t bonus;   // points of the chain's bonus
    int32_t largest;  // the wave's largest chain afterwards
  } cases[] = {{3, 0, 0, 3}, {4, 0, 400, 4}, {5, 0, 500, 5}, {4, 1, 0, 0}};
  for (auto c : cases) {
    OnePlayer s;
    s.gc->waveStats.enemiesKilled = 1;  // no early bird here
    s.gc->waveStats.missilesUsed = c.missilesUsed;
    for (int k = 0; k < c.kills; ++k) {
      s.h.asServer([&] { s.record->registerKill(); });
      s.h.run(0.9);
    }
    EXPECT_EQ(s.record->score, 0) << "the chain is still open";
    s.h.run(0.2);
    EXPECT_EQ(s.record->score, c.bonus) << c.kills << " kills";
    EXPECT_EQ(s.record->killChain, 0);
    EXPECT_EQ(s.gc->waveStats.largestMultikill, c.largest);
    EXPECT_EQ(s.h.on(*s.h.clients[0], s.record)->score, c.bonus);
    EXPECT_EQ(s.h.divergence(), "");
  }
  const struct {
    double time;
    int32_t points;
  } early[] = {{4.9, 1000}, {5.0, 0}};
  for (auto e : early) {
    OnePlayer s;
    s.gc->waveStats.enemiesKilled = 0;
    s.gc->waveStats.time = e.time;
    s.asServer([&] { s.record->registerKill(); });
    EXPECT_EQ(s.record->score, e.points) << e.time;
  }
}

// Every id has a colour: 0 to 3 their own, any other one of the four, on every peer alike.
TEST(PlayerRecordColour, EveryIdHasAColour) {
  const struct {
    int32_t id;
    uint32_t colour;
  } cases[] = {{0, 0xFFFF00FF}, {1, 0xFF80FF00}, {2, 0xFFFF8000}, {3, 0xFF0080FF},
               {4, 0xFFFF00FF}, {7, 0xFF0080FF}, {15, 0xFF0080FF}, {-1, 0xFF0080FF}};
  for (auto c : cases) {
    PlayerInfo r;
    r.playerID = c.id;
    EXPECT_EQ(r.playerID2color(), c.colour) << c.id;
  }
}

// A chat line from a player's own client: logged on the server, cleaned of control bytes,
// colour switches and glyph escapes, and shown on every client as "name: text". A line sent
// for someone else's record is dropped with a warning.
TEST(PlayerRecordChat, OwnLinesRelayedForgedLinesDropped) {
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  PlayerInfo* ann = playerAt(h.root(), 0);
  Client& annClient = *h.clients[0];
  Client& bobClient = *h.clients[1];
  annClient.makeCurrent();
  PlayerInfo::sendChatMessage(h.on(annClient, ann), "h\x01i\x1E{ff0000}!\x1F\x02\x03");
  NetRole::clearCurrent();
  h.frames(5);
  EXPECT_EQ(h.env.countInLog("S       PlayerInfo::local_sendChatMessage |   Chat message: hi!"), 1);
  EXPECT_EQ(h.messagesOf(0).back(), "Ann: hi!");
  EXPECT_EQ(h.messagesOf(1).back(), "Ann: hi!");
  const size_t lines = h.messagesOf(0).size();
  bobClient.makeCurrent();
  PlayerInfo::sendChatMessage(h.on(bobClient, ann), "I am Ann");
  NetRole::clearCurrent();
  h.frames(5);
  EXPECT_EQ(h.messagesOf(0).size(), lines);
  EXPECT_EQ(h.env.countInLog("WARNING: PlayerInfo::sendChatMessage(): node"), 1);
  EXPECT_EQ(h.divergence(), "");
}

// Input for a record reaches the server only from the node that owns it; anyone else's, and
// any for the placeholder, is dropped with a warning.
TEST(PlayerInput, OnlyTheOwnerSteers) {
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  PlayerInfo* ann = playerAt(h.root(), 0);
  PlayerInfo* placeholder = nullptr;
  h.asServer([&] {
    placeholder = new PlayerInfo();
    h.server->registerObject(placeholder);
    PlayerInfo::construct(placeholder, PlayerInfo::PLACEHOLDER_UID, 5, "DummyPlayer");
    OxaBase::netAddChild(h.root()->playerInfoList, placeholder);
  });
  h.frames(3);
  Client& bob = *h.clients[1];
  for (int i = 0; i < 5; ++i) {
    bob.makeCurrent();
    PlayerInfo::sendInput(h.on(bob, ann), {123, 45, 0}, {7, 7, 0}, true, true, true, 0, 0, false);
    PlayerInfo::sendInput(h.on(bob, placeholder), {123, 45, 0}, {7, 7, 0}, true, true, true, 0, 0, false);
    NetRole::clearCurrent();
    h.frame();
    EXPECT_FALSE(ann->bFireHeld) << i;
    EXPECT_NE(ann->pointerPosition.x, 123.0f) << i;
    EXPECT_FALSE(placeholder->bFireHeld) << i;
  }
  EXPECT_GE(h.env.countInLog("WARNING: PlayerInfo::sendInput(): node"), 2);
  // The owner's own fire key does reach its record.
  h.input->keyState[h.state->settings.keys[4][0]] = 0x80;
  h.frames(4);
  EXPECT_TRUE(ann->bFireHeld);
  h.input->keyState[h.state->settings.keys[4][0]] = 0;
  EXPECT_EQ(h.divergence(), "");
}

// The server's copy of the input: steps of one frame add up, the later message's states and
// edges win, and a frame without a message clears the edges, the movement and the typed key
// but keeps what is held.
TEST(PlayerInput, ServerFrameEdges) {
  SessionHarness h;
  h.join("Ann");
  PlayerInfo* r = nullptr;
  h.asServer([&] {
    r = new PlayerInfo();  // no client owns it, so only the test's calls reach it
    h.server->registerObject(r);
    PlayerInfo::construct(r, 0x1234, 1, "Nobody");
    OxaBase::netAddChild(h.root()->playerInfoList, r);
    PlayerInfo::sendInput(r, {1, 2, 0}, {3, 0, 0}, true, false, true, 30, 'a', false);
    PlayerInfo::sendInput(r, {5, 6, 0}, {4, 1, 0}, true, true, true, 31, 's', true);
  });
  EXPECT_FLOAT_EQ(r->serverMovement.x, 7.0f);
  EXPECT_FLOAT_EQ(r->serverMovement.y, 1.0f);
  EXPECT_FLOAT_EQ(r->pointerPosition.x, 5.0f);
  EXPECT_TRUE(r->bFirePressed);
  EXPECT_TRUE(r->bMissilePressed);
  EXPECT_TRUE(r->bAltFireHeld);
  EXPECT_EQ(r->typedKey, 31);
  EXPECT_TRUE(r->bResync);
  h.frame();
  EXPECT_FALSE(r->bFirePressed);
  EXPECT_FALSE(r->bMissilePressed);
  EXPECT_TRUE(r->bFireHeld) << "held stays held";
  EXPECT_EQ(r->typedKey, 0);
  EXPECT_FLOAT_EQ(r->serverMovement.x, 0.0f);
  // A press and release inside one frame leaves no pressed edge.
  h.asServer([&] {
    PlayerInfo::sendInput(r, {0, 0, 0}, {0, 0, 0}, false, false, false, 0, 0, false);
  });
  h.frame();
  h.asServer([&] {
    PlayerInfo::sendInput(r, {0, 0, 0}, {0, 0, 0}, true, false, false, 0, 0, false);
    PlayerInfo::sendInput(r, {0, 0, 0}, {0, 0, 0}, false, false, false, 0, 0, false);
  });
  EXPECT_FALSE(r->bFirePressed);
  EXPECT_EQ(h.divergence(), "");
}

// The owner's client sends its steering point's step at every network step; an unchanged
// point says so (resync), a moved one does not, and the server sums what arrives.
TEST(PlayerInput, ClientSendsStepsAndResync) {
  SessionHarness h;
  h.join("Ann");
  PlayerInfo* ann = playerAt(h.root(), 0);
  h.frames(3);
  EXPECT_TRUE(ann->bResync);
  h.input->mouseMove = {6, 0, 0};
  h.frame();
  h.input->mouseMove = {0, 0, 0};
  PlayerInfo* mine = h.on(*h.clients[0], ann);
  EXPECT_FLOAT_EQ(mine->rawPointer.x, 6.0f);
  h.frame();
  EXPECT_FALSE(ann->bResync);
  EXPECT_FLOAT_EQ(ann->serverMovement.x, 6.0f);
  h.frames(2);
  EXPECT_TRUE(ann->bResync);
  EXPECT_EQ(h.divergence(), "");
}

// The keyboard steers with an acceleration of sensitivity / 4 x 8192 + 2048: a key held from
// rest gains half of it, a released one loses it at the same rate, and 512 is the limit.
TEST(PlayerInput, KeyboardSteering) {
  EXPECT_FLOAT_EQ(PlayerInfo::keyboardAcceleration(0), 2048.0f);
  EXPECT_FLOAT_EQ(PlayerInfo::keyboardAcceleration(2), 6144.0f);
  EXPECT_FLOAT_EQ(PlayerInfo::keyboardAcceleration(4), 10240.0f);
  PlayerInfo r;
  const float a = PlayerInfo::keyboardAcceleration(2);
  for (int i = 0; i < 10; ++i) r.steerByKeys(false, true, false, false, a, 0.01);
  EXPECT_NEAR(r.keyboardVelocity.x, 307.2f, 0.01f);
  for (int i = 0; i < 10; ++i) r.steerByKeys(false, false, false, false, a, 0.01);
  EXPECT_NEAR(r.keyboardVelocity.x, 0.0f, 0.01f);
  for (int i = 0; i < 100; ++i) r.steerByKeys(true, false, false, true, a, 0.01);
  EXPECT_FLOAT_EQ(r.keyboardVelocity.x, -512.0f);
  EXPECT_FLOAT_EQ(r.keyboardVelocity.y, -512.0f);
}

// The delayed pointer stands one round trip behind: with a ping of 0.2 s and samples at
// 10.0, 10.1 and 10.2, at 10.25 it is halfway between the first two.
TEST(PlayerInput, DelayedPointer) {
  PlayerInfo r;
  r.addInputSample(10.0, {0, 0, 0});
  r.addInputSample(10.1, {100, 40, 0});
  r.addInputSample(10.2, {300, 40, 0});
  r.rawPointer = {400, 40, 0};
  r.updateDelayedPointerAt(10.25, 0.2, 0.01);
  EXPECT_NEAR(r.delayedPointer.x, 50.0f, 1e-3f);
  EXPECT_NEAR(r.delayedPointer.y, 20.0f, 1e-3f);
  EXPECT_NEAR(r.movementStep.x, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(r.normalizedVelocity.x, 1.0f) << "5000 per second is past the limit";
  // Past the newest sample it blends toward the steering point itself.
  r.updateDelayedPointerAt(10.45, 0.2, 0.01);
  EXPECT_NEAR(r.delayedPointer.x, 300.0f + 100.0f * (0.05f / 0.25f), 1e-3f);
  // Samples more than a second older than the round trip go; the history empties.
  r.updateDelayedPointerAt(20.0, 0.2, 0.01);
  const Vector3 kept = r.delayedPointer;
  const Vector3 velocity = r.normalizedVelocity;
  EXPECT_EQ(r.inputHistory.getFirstChild(), nullptr);
  EXPECT_FLOAT_EQ(r.movementStep.x, 0.0f);
  EXPECT_FLOAT_EQ(kept.x, r.delayedPointer.x);
  EXPECT_FLOAT_EQ(velocity.x, r.normalizedVelocity.x);
  // Before the oldest sample: the oldest position.
  PlayerInfo early;
  early.addInputSample(5.0, {7, 8, 0});
  early.updateDelayedPointerAt(5.1, 0.2, 0.01);
  EXPECT_FLOAT_EQ(early.delayedPointer.x, 7.0f);
}

// The savegame part: a WAVE save carries score, lives, food and thresholds, a PLANET save only
// the missiles; a continued game never gives back lives lost after the save.
TEST(PlayerRecordSavegame, WaveAndPlanetParts) {
  SessionHarness h;
  const struct {
    int32_t type;
    int32_t savedLivesLater;
    int32_t score, lives, missiles;
  } cases[] = {{0, 5, 777, 4, 3}, {0, 2, 777, 2, 3}, {1, 2, 0, 5, 3}};
  for (auto c : cases) {
    PlayerInfo saved;
    saved.score = 777;
    saved.lives = 4;
    saved.food = 12;
    saved.missiles = 3;
    saved.nextExtraLifeScore = 2000000;
    saved.extraLifeStep = 1000000;
    SnapshotPacket out;
    saved.restoreFromSavegame(c.type, &out);
    if (c.type == 0) {
      EXPECT_EQ(h.state->profiles.current().savedLives, 4) << "writing stores the lives";
    }
    h.state->profiles.current().savedLives = c.savedLivesLater;
    SnapshotPacket in(out.size());
    in.doBytes(const_cast<uint8_t*>(out.data()), out.size());
    in.rewindToRead();
    PlayerInfo loaded;
    loaded.restoreFromSavegame(c.type, &in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_EQ(loaded.score, c.score) << c.type;
    EXPECT_EQ(loaded.lives, c.lives) << c.type << " " << c.savedLivesLater;
    EXPECT_EQ(loaded.missiles, c.missiles);
    EXPECT_EQ(loaded.food, c.type == 0 ? 12 : 0);
  }
}

// A state copy whose ship is no ship (the record itself, a layer) is refused with a warning and
// the record keeps its ship: taken, the record would destroy that object as its ship when it
// goes, itself without end.
TEST(PlayerRecordState, AShipOfAnotherClassIsRefused) {
  OnePlayer p;
  PlayerInfo* copy = p.h.on(*p.h.clients[0], p.record);
  ASSERT_NE(copy, nullptr);
  OxaBase* ship = copy->ship.get();  // none yet: the player joined before the controller
  for (OxaBase* wrong : {static_cast<OxaBase*>(p.record), static_cast<OxaBase*>(p.gc->shipLayer)}) {
    SCOPED_TRACE(wrong->getRuntimeClass()->name);
    const int warnings = p.h.env.countInLog("WARNING: ");
    Packet packet;
    p.h.asServer([&] {
      OxaBase* own = p.record->ship.get();
      p.record->ship.setTarget(wrong);
      p.record->serializeState(&packet);
      p.record->ship.setTarget(own);
    });
    packet.rewindToRead();
    p.h.clients[0]->makeCurrent();
    copy->serializeState(&packet);
    NetRole::clearCurrent();
    EXPECT_FALSE(packet.ok());
    EXPECT_EQ(copy->ship.get(), ship);
    EXPECT_EQ(p.h.env.countInLog("WARNING: ") - warnings, 1);
    EXPECT_EQ(p.h.env.countInLog("is no ship; state refused."), 1 + (wrong == p.gc->shipLayer ? 1 : 0));
  }
  p.h.frames(2);
  EXPECT_EQ(p.h.divergence(), "");
}

// The server tells every peer each player's pointer every tenth network step and the ping of
// its node every twentieth. The pointer is where the player's screen shows it, in that screen's
// world, not the input's raw position.
TEST(PlayerInput, PeriodicPointerAndPing) {
  SessionHarness h;
  h.join("Ann");
  PlayerInfo* ann = playerAt(h.root(), 0);
  Context pointerLayer;
  pointerLayer.pointerPosition = {-280, -170, 0};
  SessionScreen screen;
  screen.pointerLayer = &pointerLayer;
  SessionScreen::enter(h.clients[0].get(), &screen);
  h.input->mousePosition = {120, 130, 0};
  h.frames(45);
  SessionScreen::leave(h.clients[0].get(), &screen);
  PlayerInfo* mine = h.on(*h.clients[0], ann);
  EXPECT_FLOAT_EQ(mine->pointerPosition.x, -280.0f);
  EXPECT_FLOAT_EQ(mine->pointerPosition.y, -170.0f);
  EXPECT_FLOAT_EQ(ann->pointerPosition.y, -170.0f) << "the server's copy";
  Node* node = h.server->findNode(h.clients[0]->hostUID);
  ASSERT_NE(node, nullptr);
  EXPECT_GT(mine->ping, 0.0f);
  EXPECT_NEAR(mine->ping, static_cast<float>(node->ping), 0.01f);
  EXPECT_EQ(h.divergence(), "");
}

// The second local player steers with the second set of keys and no mouse.
TEST(PlayerInput, SecondLocalPlayerHasTheSecondKeys) {
  SessionHarness h;
  h.join("Ann");
  Client* second = h.join("Bob");
  second->gameType = NetRole::GAME_LOCAL2;
  second->bSilent = true;
  PlayerInfo* ann = h.on(*h.clients[0], playerAt(h.root(), 0));
  PlayerInfo* bob = h.on(*second, playerAt(h.root(), 1));
  const auto& keys = h.state->settings.keys;
  h.input->keyState[keys[1][1]] = 0x80;  // the second player's right
  h.input->mouseMove = {0, 9, 0};
  h.frames(10);
  h.input->keyState[keys[1][1]] = 0;
  h.input->mouseMove = {0, 0, 0};
  EXPECT_GT(bob->rawPointer.x, 0.0f);
  EXPECT_FLOAT_EQ(bob->rawPointer.y, 0.0f) << "no mouse for the second player";
  EXPECT_FLOAT_EQ(ann->rawPointer.x, 0.0f) << "not the first player's key";
  EXPECT_FLOAT_EQ(ann->rawPointer.y, 90.0f);
  // A typed key is read from the whole keyboard for both players of the machine.
  h.press(DIK_T);
  h.frame();
  EXPECT_EQ(playerAt(h.root(), 0)->typedKey, DIK_T);
  EXPECT_EQ(playerAt(h.root(), 1)->typedKey, DIK_T);
  EXPECT_EQ(h.divergence(), "");
}

// With the points indicator unlocked, every client shows a player's points over the ship;
// never on the server, never for no points, and a player without a ship shows nothing (and
// the score still counts).
TEST(PlayerRecordScore, PointsOverTheShip) {
  OnePlayer s;
  std::vector<GameController*> controllers{s.gc};
  for (auto& c : s.h.clients) controllers.push_back(s.h.on(*c, s.gc));
  for (GameController* gc : controllers) gc->unlockables[2] = true;
  auto labels = [&](GameController* gc) {
    std::vector<std::string> texts;
    for (ChildIterator it(gc->topEffectLayer); !it.bEnd; it.advance())
      if (auto* label = dynamic_cast<LabelDrawable*>(it.current)) texts.push_back(label->text);
    return texts;
  };
  s.asServer([&] { PlayerInfo::addScore(s.record, 250); });
  EXPECT_EQ(s.record->score, 250);
  EXPECT_TRUE(labels(controllers[1]).empty()) << "no ship, no label";
  // The ship stands in as a drawable at a known place on every peer.
  std::vector<std::unique_ptr<Renderable>> ships;
  std::vector<PlayerInfo*> records = s.copies();
  for (PlayerInfo* r : records) {
    ships.push_back(std::make_unique<Renderable>());
    ships.back()->position = {10, 20, 0};
    r->ship.setTarget(ships.back().get());
  }
  s.asServer([&] { PlayerInfo::addScore(s.record, 100); });
  s.asServer([&] { PlayerInfo::addScore(s.record, 0); });
  EXPECT_TRUE(labels(controllers[0]).empty()) << "the server shows nothing";
  EXPECT_EQ(labels(controllers[1]), (std::vector<std::string>{"+100"}));
  for (GameController* gc : controllers) gc->unlockables[2] = false;
  s.asServer([&] { PlayerInfo::addScore(s.record, 100); });
  EXPECT_EQ(labels(controllers[1]), (std::vector<std::string>{"+100"})) << "locked: nothing more";
  for (PlayerInfo* r : records) r->ship.setTarget(nullptr);
  // The planet intro's overlay would hold the game view, and its labels, still.
  s.asServer([&] {
    if (s.h.root()->contextOverlay.get()) MyRootObject::clearContextOverlay(s.h.root());
  });
  s.h.run(1.0);
  EXPECT_TRUE(labels(controllers[1]).empty()) << "a label lasts 0.75 s";
  EXPECT_EQ(s.h.divergence(), "");
}
