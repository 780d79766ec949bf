#include "game/session/GameController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControllerSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/ContextBlender.h"
#include "engine/media/SmoothCamera.h"
#include "game/hud/GameHud.h"
#include "game/session/GameOverlayBlender.h"

using controllertest::ControllerSession;

namespace {

// The ids of what the controller's start made, in the order it made them.
std::vector<int32_t> madeIds(GameController* gc) {
  std::vector<int32_t> ids{gc->overlayBlender->objectUID, gc->viewBlender->objectUID, gc->hud->objectUID,
                           gc->getHoldingContainer()->objectUID};
  for (OxaBase* layer : {gc->effectLayer, gc->collectibleLayer, gc->enemyShotLayer, gc->lowerEnemyLayer,
                         gc->enemyLayer, gc->playerShotLayer, gc->flareLayer, gc->wingmanLayer, gc->satelliteLayer,
                         gc->shipLayer, gc->topEffectLayer})
    ids.push_back(layer->objectUID);
  return ids;
}

std::vector<OxaBase*> childrenOf(OxaBase* parent) {
  std::vector<OxaBase*> list;
  for (ChildIterator it(parent, 4); !it.bEnd; it.advance()) list.push_back(static_cast<OxaBase*>(it.current));
  return list;
}

}  // namespace

// The start makes the same fifteen objects in the same order on every peer, so each has the
// same id everywhere: the two blenders and the HUD under the controller, the holding container
// outside the tree and the eleven layers under the game view in drawing order.
TEST(GameControllerStart, EveryPeerMakesTheSameObjectsWithTheSameIds) {
  ControllerSession s(2);
  const std::vector<int32_t> serverIds = madeIds(s.gc);
  for (int32_t id : serverIds) EXPECT_GT(id, s.gc->objectUID);
  for (size_t i = 1; i < serverIds.size(); ++i) EXPECT_EQ(serverIds[i], serverIds[i - 1] + 1) << i;
  for (GameController* copy : s.copies()) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(madeIds(copy), serverIds);
    EXPECT_EQ(childrenOf(copy), (std::vector<OxaBase*>{copy->overlayBlender, copy->viewBlender, copy->hud}));
    EXPECT_EQ(childrenOf(copy->viewBlender),
              (std::vector<OxaBase*>{copy->effectLayer, copy->collectibleLayer, copy->enemyShotLayer,
                                     copy->lowerEnemyLayer, copy->enemyLayer, copy->playerShotLayer, copy->flareLayer,
                                     copy->wingmanLayer, copy->satelliteLayer, copy->shipLayer, copy->topEffectLayer}));
    EXPECT_EQ(copy->getHoldingContainer()->getParent(), nullptr);
    EXPECT_EQ(copy->state, 2) << "state 1 at the start, the planet intro 0.001 s later";
    EXPECT_FLOAT_EQ(copy->zoom, 1.0f) << "the planet intro zooms in";
    EXPECT_FLOAT_EQ(copy->debugViewFactor, 1.0f);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// Each role's rules are its own controller, from the start until the controller goes.
TEST(GameControllerStart, EachRoleHasItsOwnControllerAsItsRules) {
  ControllerSession s(1);
  const auto copies = s.copies();
  const auto roles = s.roles();
  for (size_t i = 0; i < roles.size(); ++i) {
    roles[i]->makeCurrent();
    EXPECT_EQ(GameRules::current(), static_cast<GameRules*>(copies[i])) << i;
    EXPECT_EQ(GameController::current(), copies[i]) << i;
    NetRole::clearCurrent();
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The cameras stand where the zoom puts them on the logical 800-pixel screen: the game view at
// zoom x 400, the stars at (zoom + 1) / 2 x 400, so they move half as much.
TEST(GameControllerStart, CamerasStandAtTheDepthOfTheZoom) {
  ControllerSession s(1);
  for (GameController* copy : s.copies()) {
    EXPECT_FLOAT_EQ(copy->gameCamera()->basePoint.z, -1200.0f);
    EXPECT_FLOAT_EQ(copy->backgroundCamera()->basePoint.z, -800.0f);
  }
}

// The wave number is clamped to the campaign, and planet and wave in planet follow it.
TEST(GameControllerWave, SetWaveClampsAndDerivesThePlanet) {
  ControllerSession s(1);
  const struct {
    int32_t asked, wave, planet, waveInPlanet;
  } cases[] = {{-3, 0, 0, 0}, {0, 0, 0, 0}, {9, 9, 0, 9}, {57, 57, 5, 7}, {119, 119, 11, 9}, {120, 120, 12, 0},
               {121, 120, 12, 0}};
  for (auto c : cases) {
    s.asServer([&] { GameController::setWave(s.gc, c.asked); });
    s.h.frames(2);
    for (GameController* copy : s.copies()) {
      EXPECT_EQ(copy->wave, c.wave) << c.asked;
      EXPECT_EQ(copy->planet, c.planet) << c.asked;
      EXPECT_EQ(copy->waveInPlanet, c.waveInPlanet) << c.asked;
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The play field is the logical 800 by 600 screen times the zoom, on every peer alike.
TEST(GameControllerField, PlayfieldBoundsAreTheLogicalScreenTimesTheZoom) {
  GameController gc;
  const struct {
    float zoom;
    EdgeRect rect;
  } cases[] = {{1.0f, {-400, 300, 400, -300}}, {3.0f, {-1200, 900, 1200, -900}}, {0.5f, {-200, 150, 200, -150}}};
  for (auto c : cases) {
    gc.zoom = c.zoom;
    const EdgeRect r = gc.getPlayfieldBounds();
    EXPECT_FLOAT_EQ(r.left, c.rect.left) << c.zoom;
    EXPECT_FLOAT_EQ(r.top, c.rect.top) << c.zoom;
    EXPECT_FLOAT_EQ(r.right, c.rect.right) << c.zoom;
    EXPECT_FLOAT_EQ(r.bottom, c.rect.bottom) << c.zoom;
  }
}

// A state copy is outside data: a wave outside the campaign (or a planet that does not fit
// it), a difficulty, a music number or a zoom the game cannot mean is refused with a
// "WARNING: " line and replaced by a safe value; the rest of the copy is kept.
TEST(GameControllerCopy, StateCopyRefusesWhatTheGameCannotMean) {
  ControllerSession s(0);
  const struct {
    const char* name;
    void (*spoil)(GameController&);
    const char* warning;
  } cases[] = {
      {"wave", [](GameController& g) { g.wave = 500; }, "wave 500 (planet 0, 0) refused"},
      {"planet", [](GameController& g) { g.planet = 3; }, "wave 0 (planet 3, 0) refused"},
      {"difficulty", [](GameController& g) { g.difficulty = 7; }, "difficulty 7 refused"},
      {"music", [](GameController& g) { g.musicTrack = 99; }, "music track 99 refused"},
      {"zoom", [](GameController& g) { g.zoom = -2.0f; }, "zoom -2 refused"},
  };
  for (auto c : cases) {
    s.asServer([&] {
      GameController source;
      source.cheatCount = 5;
      c.spoil(source);
      Packet p;
      source.serializeState(&p);
      p.rewindToRead();
      GameController copy;
      copy.serializeState(&p);
      EXPECT_TRUE(p.ok()) << c.name;
      EXPECT_EQ(copy.wave, 0) << c.name;
      EXPECT_EQ(copy.planet, 0) << c.name;
      EXPECT_GE(copy.difficulty, 0) << c.name;
      EXPECT_LE(copy.difficulty, 2) << c.name;
      EXPECT_GE(copy.musicTrack, 0) << c.name;
      EXPECT_LT(copy.musicTrack, MUSIC_TRACK_COUNT) << c.name;
      EXPECT_GT(copy.zoom, 0.0f) << c.name;
      EXPECT_EQ(copy.cheatCount, 5) << c.name;
    });
    EXPECT_EQ(s.h.env.countInLog(c.warning), 1) << c.name;
  }
}

// A copy whose stage is none of the controller's, or whose clock in it is below 0, is refused
// whole: the reading fails with a line naming the stage, and the copy keeps its own stage.
TEST(GameControllerCopy, StageOutsideTheTimelineIsRefused) {
  ControllerSession s(0);
  const struct {
    const char* name;
    int32_t stage;
    double time;
  } cases[] = {{"stage 19", 19, 0.5}, {"stage -1", -1, 0.5}, {"clock below 0", GameController::WAVE_WON, -1.0}};
  for (auto c : cases) {
    s.asServer([&] {
      GameController source;
      source.state = c.stage;
      source.timeInState = c.time;
      Packet p;
      source.serializeState(&p);
      p.rewindToRead();
      GameController copy;
      copy.state = GameController::PLAYING;
      copy.timeInState = 2.0;
      copy.serializeState(&p);
      EXPECT_FALSE(p.ok()) << c.name;
      EXPECT_EQ(copy.state, GameController::PLAYING) << c.name;
      EXPECT_EQ(copy.timeInState, 2.0) << c.name;
    });
    EXPECT_EQ(s.h.env.countInLog("GameController::serializeState(): stage " + std::to_string(c.stage) + " at"), 1)
        << c.name;
  }
}

// The holding container and the wingman die with the controller, so a state copy takes them
// only when they are of their kind: one naming the live controller or the session's root
// would have a copy's end destroy that.
TEST(GameControllerCopy, PartsItDestroysWithItselfAreTakenOnlyOfTheirKind) {
  ControllerSession s(0);
  const struct {
    const char* name;
    ObjectRef GameController::*part;
    bool bRoot;
  } cases[] = {{"holdingContainer", &GameController::holdingContainer, false},
               {"holdingContainer", &GameController::holdingContainer, true},
               {"wingman", &GameController::wingman, false},
               {"wingman", &GameController::wingman, true}};
  for (auto c : cases) {
    OxaBase* named = c.bRoot ? static_cast<OxaBase*>(s.h.server->root) : static_cast<OxaBase*>(s.gc);
    const int warnings = s.h.env.countInLog(std::string(c.name) + " is object");
    s.asServer([&] {
      GameController source;
      (source.*c.part).setTarget(named);
      Packet p;
      source.serializeState(&p);
      (source.*c.part).setTarget(nullptr);
      p.rewindToRead();
      {
        GameController copy;
        copy.serializeState(&p);
        EXPECT_TRUE(p.ok()) << c.name;
        EXPECT_EQ((copy.*c.part).get(), nullptr) << c.name;
      }
      EXPECT_TRUE(named->isValidUID()) << c.name << ": the copy's end left it alone";
    });
    EXPECT_EQ(s.h.env.countInLog(std::string(c.name) + " is object"), warnings + 1) << c.name;
  }
}
