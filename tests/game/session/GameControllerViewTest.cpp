// The controller's view operations on a server and a client: zoom glides, turns, shakes and
// the HUD's messages.
#include <gtest/gtest.h>

#include <cmath>

#include "ControllerSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/GameCamera.h"
#include "engine/media/SmoothCamera.h"
#include "game/SessionHarness.h"
#include "game/effects/LoopingSound.h"
#include "game/hud/GameHud.h"
#include "game/session/GameOverlayBlender.h"
#include "engine/media/Starfield.h"
#include "text/Language.h"

using controllertest::ControllerSession;

namespace {
GameCamera* lastKey(SmoothCamera* c) { return static_cast<GameCamera*>(c->getLastChild()); }
int childCount(OxaBase* o) {
  int n = 0;
  for (ChildIterator it(o, 4); !it.bEnd; it.advance()) ++n;
  return n;
}
}  // namespace

// A zoom appends a glide to both cameras, the stars' at half the change, lasting 1 / rate
// seconds; a turn sets the heading's rate and target and turns the stars the same way.
TEST(GameControllerView, ZoomGlidesBothCamerasAndTurnsTurnTheStars) {
  ControllerSession s(1);
  const struct {
    float zoom, rate, gameZ, starZ;
    double duration;
  } zooms[] = {{2.0f, 0.25f, -800.0f, -600.0f, 4.0}, {1.0f, 1.0f / 3.0f, -400.0f, -400.0f, 3.0}};
  for (auto z : zooms) {
    s.asServer([&] { GameController::setZoom(s.gc, z.zoom, z.rate); });
    s.h.frames(1);
    for (GameController* gc : s.copies()) {
      EXPECT_FLOAT_EQ(gc->zoom, z.zoom);
      EXPECT_FLOAT_EQ(lastKey(gc->gameCamera())->position.z, z.gameZ) << z.zoom;
      EXPECT_FLOAT_EQ(lastKey(gc->backgroundCamera())->position.z, z.starZ) << z.zoom;
      EXPECT_EQ(lastKey(gc->gameCamera())->duration, lastKey(s.gc->gameCamera())->duration) << "the rate every peer read";
      EXPECT_NEAR(lastKey(gc->gameCamera())->duration, z.duration, 1e-3) << z.zoom;
    }
  }
  s.asServer([&] { GameController::setRotation(s.gc, 0.5f, 0.25f); });
  s.h.frames(1);
  for (GameController* gc : s.copies()) {
    EXPECT_FLOAT_EQ(gc->viewAngle.rate, 0.25f);
    EXPECT_FLOAT_EQ(gc->viewAngle.to, 0.5f);
    EXPECT_FLOAT_EQ(gc->overlayBlender->starfieldAngle, 0.5f);
    EXPECT_FLOAT_EQ(gc->overlayBlender->backStarfield->direction.to, 0.5f);
  }
  s.h.frames(2);
  EXPECT_EQ(s.h.divergence(), "");
}

// A shake from the server moves only the clients' cameras.
TEST(GameControllerView, ShakeReachesTheClientsOnly) {
  ControllerSession s(1);
  s.asServer([&] { GameController::shake(s.gc, 0.1f, 0.5f); });
  s.h.frames(1);
  const auto copies = s.copies();
  EXPECT_EQ(copies[0]->gameCamera()->shakeDuration, 0.0);
  EXPECT_EQ(copies[0]->backgroundCamera()->shakeDuration, 0.0);
  for (SmoothCamera* c : {copies[1]->gameCamera(), copies[1]->backgroundCamera()}) {
    EXPECT_NEAR(c->shakeDuration, 0.5, 1e-3);
    EXPECT_NEAR(c->shakeStrength, 0.1, 1e-3);
  }
}

// The music number changes on every peer even with in-game music off; a wingman asked for in
// a network game makes no ship.
TEST(GameControllerView, MusicNumberOnEveryPeerAndNoRuzDaveSpaceship) {
  ControllerSession s(1);
  s.asServer([&] {
    GameController::playMusic(s.gc, 4);
    GameController::spawnWingman(s.gc);
  });
  s.h.frames(1);
  for (GameController* gc : s.copies()) {
    EXPECT_EQ(gc->musicTrack, 4);
    EXPECT_EQ(gc->wingman.get(), nullptr);
  }
  s.asServer([&] { GameController::stopMusic(s.gc, 2.0f); });
  s.h.frames(1);
  for (GameController* gc : s.copies()) EXPECT_EQ(gc->musicTrack, 0);
  EXPECT_EQ(s.h.divergence(), "");
}

// A message with a text id shows that text in the client's language and ignores the text
// passed; with id 0 it shows the text passed. The server's HUD shows nothing.
TEST(GameControllerView, MessageByTextIdOrByText) {
  gametest::SessionHarness h(gametest::makeGameSessionRoot);
  h.state->pFontLarge = h.font.get();
  h.state->pFontMedium = h.font.get();
  h.state->pFontSmall = h.font.get();
  h.join("Pilot1");
  GameController* server = h.root()->gameController;
  ControllerHud* hud = h.rootOf(*h.clients[0])->gameController->hud;
  const struct {
    int32_t textId;
    const char* text;
    int symbols;
  } cases[] = {{tid::GAMEOVER, "ignored", 10}, {0, "abc", 3}};
  for (auto c : cases) {
    h.asServer([&] { GameController::setMessage(server, 2, c.textId, c.text, 7.0f); });
    h.frames(1);
    EXPECT_EQ(childCount(hud->messenger(2)), c.symbols) << c.text;
    EXPECT_EQ(childCount(server->hud->messenger(2)), 0);
  }
  EXPECT_STREQ(h.env.engine->pLanguage->getText(tid::GAMEOVER), "Game Over!");
}

// The client's controller is what pans the looping sounds: the zoom over its game camera's
// depth (one while they agree, less while the camera still glides out); the sounds lose it
// with the controller.
TEST(GameControllerView, ClientControllerScalesTheLoopingSounds) {
  {
    ControllerSession s(1);
    GameController* client = s.h.on(*s.h.clients[0], s.gc);
    ASSERT_EQ(LoopingSound::scaleSource, static_cast<const ScreenScaleSource*>(client));
    const struct {
      float zoom, cameraZ, scale;
    } cases[] = {{1.0f, -400.0f, 1.0f}, {2.0f, -1600.0f, 0.5f}, {3.0f, -600.0f, 2.0f}};
    for (auto c : cases) {
      client->zoom = c.zoom;
      client->gameCamera()->position.z = c.cameraZ;
      EXPECT_FLOAT_EQ(LoopingSound::scaleSource->screenScale(), c.scale) << c.zoom << " " << c.cameraZ;
    }
  }
  EXPECT_EQ(LoopingSound::scaleSource, nullptr);
}
