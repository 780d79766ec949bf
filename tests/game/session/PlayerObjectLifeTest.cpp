// The ship's life: waiting, entering behind its corona, alive, exploding, out of lives; hits
// and crashes, the speech line, and the missile launcher with its two super weapons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ControllerTestObjects.h"
#include "SessionTestObjects.h"
#include "game/LifeSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/SessionHarness.h"
#include "game/app/GameState.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/GameController.h"
#include "game/hud/GameHud.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/attachments/CoronaEffect.h"
#include "game/weapons/MissileLauncher.h"
#include "game/projectiles/SuperMine.h"
#include "game/projectiles/SuperMissile.h"
#include "text/TextIdsInGame.h"

using gametest::SessionHarness;

namespace {

using lifetest::HALF_PI;
using lifetest::LifeSession;
using lifetest::PLAYFIELD;
using lifetest::SHIP_OUTER;
using lifetest::childCount;
using lifetest::countOf;

}  // namespace

// The ship comes back in line with where it was, behind it: straight up from the bottom for a
// view up the screen, from the left edge for a view toward +x; it is first drawn 50 units
// beyond the play field and eases forward onto its entry point.
TEST(ShipReentry, PointAndRecoilByViewAngle) {
  const struct {
    Vector3 from;
    float angle;
    Vector3 start, edge;
    float recoil;
  } cases[] = {
      {{0, 0, 0}, HALF_PI, {0, -110, 0}, {0, -300, 0}, -240.0f},
      {{200, 120, 0}, HALF_PI, {200, -110, 0}, {200, -300, 0}, -240.0f},
      {{0, 0, 0}, 0.0f, {-260, 0, 0}, {-400, 0, 0}, -190.0f},
      {{-50, 80, 0}, 0.0f, {-260, 80, 0}, {-400, 80, 0}, -190.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.x * 1000 + c.angle);
    const PlayerObject::Reentry r = PlayerObject::reentryFor(c.from, c.angle, SHIP_OUTER, PLAYFIELD);
    EXPECT_NEAR(r.start.x, c.start.x, 1e-3);
    EXPECT_NEAR(r.start.y, c.start.y, 1e-3);
    EXPECT_NEAR(r.edge.x, c.edge.x, 1e-3);
    EXPECT_NEAR(r.edge.y, c.edge.y, 1e-3);
    EXPECT_NEAR(r.recoil, c.recoil, 1e-3);
    // First drawn where the recoil puts it: 50 units beyond the play field.
    const float drawnBack = r.start.y + r.recoil * std::sin(c.angle);
    const float drawnSide = r.start.x + r.recoil * std::cos(c.angle);
    EXPECT_NEAR(c.angle == 0.0f ? drawnSide : drawnBack, (c.angle == 0.0f ? c.edge.x : c.edge.y) - 50.0f, 1e-3);
  }
}

// A death costs the weapon five levels or half of them, whichever leaves more.
TEST(ShipWeaponAfterDeath, LevelReductionTable) {
  const int32_t cases[][2] = {{0, 0}, {1, 0}, {3, 1}, {5, 2}, {10, 5}, {12, 7}};
  for (const auto& c : cases) EXPECT_EQ(PlayerObject::levelAfterDeath(c[0]), c[1]) << c[0];
}

// In a game on one machine the level a death leaves is the most that a continued wave savegame
// gives back, none included: quitting after the death wins no level back. A network game
// leaves the profile alone.
TEST(ShipWeaponAfterDeath, LevelLeftIsTheMostAContinuedGameGivesBack) {
  const struct {
    int gameType;
    int32_t level, cap;  // the level before the death; the profile's cap after it
  } cases[] = {{NetRole::GAME_LOCAL, 1, 0}, {NetRole::GAME_LOCAL, 5, 2}, {NetRole::GAME_LAN, 1, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType * 100 + c.level);
    LifeSession s(1);
    s.setGameType(c.gameType);
    ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 2.1));
    s.h.run(2.1);  // past the corona's protection
    s.h.asServer([&] { PlayerObject::setWeapon(s.ship(), ShipWeapon::TYPE_MACHINE_GUN, c.level); });
    s.h.frame();
    ProfileData& profile = s.h.state->profiles.current();
    profile.savedWeaponLevel = 9;
    s.hit();
    s.h.frame();
    ASSERT_EQ(s.stateEverywhere(), PlayerObject::STATE_EXPLODING);
    EXPECT_EQ(s.ship()->weapon()->powerLevel, PlayerObject::levelAfterDeath(c.level));
    EXPECT_EQ(profile.savedWeaponLevel, c.cap);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// A new ship waits 1 s, enters for 1 s (teleported on every peer to its entry point, spheres
// on, wearing the corona) and is alive; the corona keeps it from harm for 3 s from the entry
// and is then removed. A hit then explodes it: one life and one lost life in the statistics,
// the explosion on clients only, spheres off, and 2.0 s after the hit it enters again.
TEST(ShipLifeCycle, EntersProtectedDiesAndComesBackOnEveryPeer) {
  LifeSession s(2);
  PlayerObject* ship = s.ship(0);
  ASSERT_EQ(s.stateEverywhere(), PlayerObject::STATE_WAITING);
  ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ENTERING, 1.05));
  s.h.frame();
  for (NetRole* role : s.roles()) {
    PlayerObject* copy = s.on(*role, ship);
    EXPECT_EQ(copy->basePosition.x, 0.0f);
    EXPECT_EQ(copy->basePosition.y, -110.0f);
    // Drawn 240 behind it, easing forward: one frame of the ease-out is under 5 units.
    EXPECT_NEAR(copy->position.y, -350.0f, 5.0f);
    EXPECT_EQ(copy->getHeat(), 1.0f);
    EXPECT_TRUE(static_cast<HitSphere*>(copy->hitSpheres.getFirstChild())->bEnabled);
    EXPECT_EQ(countOf<CoronaEffect>(copy->attachments.get()), 1);
    EXPECT_TRUE(copy->isProtected());
  }
  // Entering and the first 2 s alive are protected: hits change nothing.
  for (int i = 0; i < 5; ++i) {
    s.hit();
    s.h.run(0.5);
    EXPECT_NE(s.stateEverywhere(), PlayerObject::STATE_EXPLODING) << i;
  }
  EXPECT_EQ(s.records()[0]->lives, 5);
  ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 0.1));
  for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, ship)->position.y, -110.0f) << "eased onto its entry point";
  s.h.run(0.6);  // 3.1 s after the entry
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(childCount(s.on(*role, ship)->attachments.get()), 0);
    EXPECT_FALSE(s.on(*role, ship)->isProtected());
  }
  std::vector<int> effectsBefore;
  for (NetRole* role : s.roles()) effectsBefore.push_back(childCount(s.controllerOf(*role)->topEffectLayer));
  s.hit();
  s.h.frame();
  EXPECT_EQ(s.stateEverywhere(), PlayerObject::STATE_EXPLODING);
  for (size_t i = 0; i < s.roles().size(); ++i) {
    NetRole* role = s.roles()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(s.on(*role, s.records()[0])->lives, 4);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.livesLost, 1);
    EXPECT_FALSE(static_cast<HitSphere*>(s.on(*role, ship)->hitSpheres.getFirstChild())->bEnabled);
    const int added = childCount(s.controllerOf(*role)->topEffectLayer) - effectsBefore[i];
    if (role->isServer()) EXPECT_EQ(added, 0) << "the server shows nothing";
    else EXPECT_GT(added, 0) << "each client shows the explosion";
  }
  EXPECT_EQ(s.records()[1]->lives, 5) << "the other player is untouched";
  // Back 2.0 s after the hit: 1 s exploding, 1 s waiting.
  s.h.run(1.95);
  EXPECT_EQ(s.stateEverywhere(), PlayerObject::STATE_WAITING);
  s.h.run(0.1);
  EXPECT_EQ(s.stateEverywhere(), PlayerObject::STATE_ENTERING);
  EXPECT_TRUE(ship->isProtected());
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// Two bullets in one server frame: the first sends the ship exploding, the second finds it so
// and is free; one life is lost.
TEST(ShipLifeCycle, OneLifeLostPerFrameAtMost) {
  LifeSession s(2);
  ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 2.1));
  s.h.run(2.1);
  ASSERT_FALSE(s.ship()->isProtected());
  s.h.asServer([&] { PlayerObject::setWeapon(s.ship(), ShipWeapon::TYPE_MACHINE_GUN, 12); });
  s.h.frame();
  s.hit(0, 2);
  s.h.frames(2);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.on(*role, s.records()[0])->lives, 4);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.livesLost, 1);
    // One death's cut of the weapon: 12 becomes 7, not 2.
    ShipWeapon* w = s.on(*role, s.ship())->weapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->type, ShipWeapon::TYPE_MACHINE_GUN);
    EXPECT_EQ(w->powerLevel, 7);
  }
  s.h.run(2.5);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// An unprotected living ship that touches an enemy is destroyed and deals the enemy 5000 of
// kind 1; behind its corona it passes through without a crash.
TEST(ShipLifeCycle, CrashWithAnEnemy) {
  for (bool bProtected : {true, false}) {
    SCOPED_TRACE(bProtected);
    LifeSession s(2);
    ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 2.1));
    if (!bProtected) s.h.run(2.1);
    // The other ship stands aside: both entered at the same point.
    s.h.asServer([&] { PlayerObject::teleport(s.ship(1), Vector3(250, -110, 0)); });
    s.h.frame();
    const Vector3 at = s.ship()->basePosition;
    sessiontest::TestGameObject* enemy = nullptr;
    s.h.asServer([&] {
      enemy = sessiontest::TestGameObject::spawn(s.gc()->enemyLayer, true, at, {{0, 0, 20}});
    });
    s.h.frames(3);
    for (NetRole* role : s.roles()) {
      auto* copy = s.on(*role, enemy);
      ASSERT_NE(copy, nullptr);
      if (bProtected) {
        EXPECT_TRUE(copy->damages.empty());
        EXPECT_EQ(s.on(*role, s.ship())->state, PlayerObject::STATE_ALIVE);
        continue;
      }
      ASSERT_EQ(copy->damages.size(), 1u) << "one crash";
      EXPECT_EQ(copy->damages[0].damage, PlayerObject::CRASH_DAMAGE);
      EXPECT_EQ(copy->damages[0].kind, PlayerObject::CRASH_KIND);
      EXPECT_EQ(copy->damages[0].attackerUID, s.ship()->objectUID);
      EXPECT_EQ(s.on(*role, s.ship())->state, PlayerObject::STATE_EXPLODING);
    }
    s.h.asServer([&] { enemy->bDeleted = true; });
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The last life: a local game's ship rests in its explosion, unseen; a network game's goes to
// the zombie state, whose player sees the tip only while a wave is played, and fire there
// brings it back without lives.
TEST(ShipLifeCycle, LastLifeByGameType) {
  const struct {
    int gameType;
    int32_t controllerState;
    int32_t rests;
    bool tip;
  } cases[] = {{NetRole::GAME_LOCAL, 7, PlayerObject::STATE_EXPLODING, false},
               {NetRole::GAME_LAN, 7, PlayerObject::STATE_OUT, true},
               {NetRole::GAME_LAN, 6, PlayerObject::STATE_OUT, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType * 10 + c.controllerState);
    // The other player plays on, so the game is not over.
    LifeSession s(2);
    s.setGameType(c.gameType);
    ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 2.1));
    s.h.run(2.1);
    // A wave is set up, with an enemy that keeps it from ending, so that the controller may
    // stand in the playing state.
    s.h.asServer([&] {
      controllertest::TestEnemy::spawn(s.gc()->enemyLayer, true);
      s.gc()->gotoState(5, 0.0);
    });
    s.h.frames(2);
    s.h.asServer([&] { PlayerInfo::setLives(s.records()[0], 1); });
    s.h.frame();
    // The controller's state machine stands where the case puts it, on every peer.
    for (NetRole* role : s.roles()) {
      GameController* view = s.controllerOf(*role);
      view->state = view->stateGoto = c.controllerState;
      view->stateLeft = 0.0;
    }
    Client* owner = s.ownerOf(0);
    auto* hud = dynamic_cast<GameHud*>(s.controllerOf(*owner)->hud);
    ASSERT_NE(hud, nullptr);
    const int before = childCount(hud->messenger(9));
    s.hit();
    s.h.run(3.0);
    EXPECT_EQ(s.stateEverywhere(), c.rests);
    EXPECT_TRUE(s.records()[0]->bOutOfGame);
    EXPECT_EQ(childCount(hud->messenger(9)) > before, c.tip);
    if (c.rests == PlayerObject::STATE_OUT && c.controllerState == 7) {
      s.on(*owner, s.records()[0])->bPendingFire = true;
      s.h.frames(3);
      EXPECT_EQ(s.stateEverywhere(), PlayerObject::STATE_WAITING);
      ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 2.1));
      EXPECT_TRUE(s.records()[0]->bOutOfGame) << "it plays along without scoring";
    }
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The explosion follows the detail setting: smoke trails and debris only at High; sparks and
// the flash always.
TEST(ShipLifeCycle, ExplosionEffectsByDetail) {
  const int cases[][2] = {{0, 2}, {1, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    LifeSession s(1);
    s.setDetail(c[0]);
    ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ALIVE, 2.1));
    s.h.run(2.1);
    OxaBase* layer = s.controllerOf(*s.h.clients[0])->topEffectLayer;
    const int before = countOf<ParticleBurst>(layer);
    s.hit();
    s.h.frame();
    EXPECT_EQ(countOf<ParticleBurst>(layer) - before, c[1]);
    EXPECT_EQ(countOf<ParticleBurst>(s.gc()->topEffectLayer), 0);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// Speech reaches the clients only; a positive text id wins over the text; a chat line appears
// at the speaker's ship; a call whose text id lies outside the table is refused with a warning.
TEST(ShipSpeech, SayShowsTheLineOnClients) {
  LifeSession s(2);
  const struct {
    int32_t textId;
    const char* text;
    std::string shown;
  } cases[] = {{0, "Cover me!", "Cover me!"}, {tid::GAMEOVER, "ignored", "Game Over!"}};
  for (const auto& c : cases) {
    s.h.asServer([&] { PlayerObject::say(s.ship(0), c.textId, c.text, 2.0); });
    s.h.frame();
    EXPECT_EQ(s.ship(0)->lastSaid, "") << "the server shows nothing";
    for (auto& client : s.h.clients) EXPECT_EQ(s.on(*client, s.ship(0))->lastSaid, c.shown);
  }
  s.h.asServer([&] { s.records()[1]->local_sendChatMessage("hello there"); });
  s.h.frame();
  for (auto& client : s.h.clients) EXPECT_EQ(s.on(*client, s.ship(1))->lastSaid, "hello there");
  // A hostile server's message: text id 5000.
  Client* client = s.h.clients[0].get();
  PlayerObject* copy = s.on(*client, s.ship(0));
  Packet p;
  client->makeCurrent();
  RuntimeClass* sayClass = RuntimeClassManager::getInstance()->findById(hashClassName("PlayerObjectSayRPC"));
  ASSERT_NE(sayClass, nullptr);
  p.doClassID(sayClass);
  OxaBase* target = copy;
  p.doPointer2(target);
  int32_t badId = 5000;
  p.doInt(badId);
  std::string text = "x";
  p.doUString(text, PlayerObject::SAY_LIMIT);
  float duration = 1.0f;
  p.doHalfFloat(duration);
  p.rewindToRead();
  const int warnings = s.h.env.countInLog("WARNING: PlayerObjectSayRPC");
  RPC::receive(&p, false);
  NetRole::clearCurrent();
  EXPECT_FALSE(p.ok());
  EXPECT_EQ(s.h.env.countInLog("WARNING: PlayerObjectSayRPC"), warnings + 1);
  EXPECT_EQ(copy->lastSaid, "Game Over!") << "the refused line is not shown";
  EXPECT_EQ(s.h.divergence(), "");
}

// The solo player's speech: in a local game the line reaches the ship's bubble; in a network
// game nothing is said.
TEST(ShipSpeech, SoloPlayerSaysOnlyInALocalGame) {
  const struct {
    int gameType;
    std::string shown;
  } cases[] = {{NetRole::GAME_LOCAL, "Cover me!"}, {NetRole::GAME_LAN, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gameType);
    LifeSession s(1);
    s.setGameType(c.gameType);
    s.h.asServer([&] { GameController::davePlayerSay(0, "Cover me!", 3.0); });
    s.h.frame();
    EXPECT_EQ(s.on(*s.h.clients[0], s.ship())->lastSaid, c.shown);
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The corona takes its owner's colour, and its ring has 64 segments at High detail, 32 below.
TEST(ShipCorona, ColourAndSegmentsFollowOwnerAndDetail) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    LifeSession s(2);
    s.setDetail(detail);
    ASSERT_TRUE(s.runUntil(PlayerObject::STATE_ENTERING, 1.05, 1));
    s.h.frame();
    for (size_t p = 0; p < 2; ++p)
      for (auto& c : s.h.clients) {
        PlayerObject* copy = s.on(*c, s.ship(p));
        auto* corona = dynamic_cast<CoronaEffect*>(copy->attachments.get()->getFirstChild());
        ASSERT_NE(corona, nullptr);
        EXPECT_EQ(corona->coronaSprite.color, copy->owner()->playerID2color());
        EXPECT_EQ(corona->color >> 24, 128u);
        EXPECT_EQ(corona->segments, detail ? CoronaEffect::SEGMENTS_HIGH : CoronaEffect::SEGMENTS_LOW);
        EXPECT_TRUE(corona->bDrawnBehind);
      }
    EXPECT_NE(s.records()[0]->playerID2color(), s.records()[1]->playerID2color());
    EXPECT_TRUE(s.on(*s.h.server, s.ship(0))->attachments.get()->getFirstChild() != nullptr);
    EXPECT_TRUE(static_cast<CoronaEffect*>(s.ship(0)->attachments.get()->getFirstChild())->bDontRender)
        << "the server's copy is never drawn";
    EXPECT_EQ(s.h.divergence(), "");
  }
}
