#include "game/session/GameOverlayBlender.h"

#include <gtest/gtest.h>

#include "engine/media/Starfield.h"
#include "game/SessionHarness.h"
#include "game/session/GameController.h"

using gametest::SessionHarness;

namespace {

// A game at high detail with one player, the controller's star layer on both peers.
struct StarSession {
  // The controller is held in its chapter title (its timer parked on the server), so no
  // entry action sets the stars while the test does.
  explicit StarSession(int detail) {
    h.state->settings.detail = detail;
    h.join("Pilot1");
    GameController* gc = h.root()->gameController;
    for (int i = 0; i < 2000 && gc->state != 4; ++i) h.frame();
    EXPECT_EQ(gc->state, 4);
    gc->stateLeft = 1e6;
  }
  GameOverlayBlender* server() { return h.root()->gameController->overlayBlender; }
  GameOverlayBlender* client() { return h.rootOf(*h.clients[0])->gameController->overlayBlender; }
  SessionHarness h{gametest::makeGameSessionRoot};
};

}  // namespace

// Into hyperspace and out again: the client's front field fades in over 4 s and out over 4 s
// while both fields' speeds follow; the server never has a front field.
TEST(GameOverlayBlenderStars, HyperspaceFadesTheFrontFieldInAndOut) {
  StarSession s(1);
  ASSERT_EQ(s.server()->frontStarfield, nullptr);
  Starfield* front = s.client()->frontStarfield;
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->color >> 24, 0u);
  s.h.asServer([&] { GameOverlayBlender::setStarfieldSpeed(s.server(), 3000.0f, true); });
  s.h.run(2.0);
  EXPECT_NEAR(s.client()->frontOpacity.value, 0.5f, 0.01f);
  EXPECT_NEAR(double(front->color >> 24), 0.5 * 255, 3.0);
  EXPECT_FLOAT_EQ(s.client()->backStarfield->speed.to, 3000.0f);
  EXPECT_FLOAT_EQ(front->speed.to, 3000.0f);
  s.h.run(2.1);
  EXPECT_EQ(front->color >> 24, 255u);
  s.h.asServer([&] { GameOverlayBlender::setStarfieldSpeed(s.server(), 200.0f, false); });
  s.h.run(4.1);
  EXPECT_EQ(front->color >> 24, 0u);
  EXPECT_FLOAT_EQ(front->speed.to, 200.0f);
  EXPECT_FLOAT_EQ(s.server()->starfieldSpeed, 200.0f);
  EXPECT_EQ(s.h.divergence(), "");
}

// At low detail no client makes the front field; speed, angle and style still work, and the
// style tints only the back field.
TEST(GameOverlayBlenderStars, LowDetailHasNoFrontFieldAndTheStyleTintsTheBackOne) {
  StarSession s(0);
  EXPECT_EQ(s.client()->frontStarfield, nullptr);
  s.h.asServer([&] {
    GameOverlayBlender::setStarfieldSpeed(s.server(), 50.0f, false);
    GameOverlayBlender::setStarfieldAngle(s.server(), 1.0f);
    GameOverlayBlender::setStarfieldStyle(s.server(), 2);
  });
  s.h.frames(2);
  for (GameOverlayBlender* b : {s.server(), s.client()}) {
    EXPECT_FLOAT_EQ(b->starfieldSpeed, 50.0f);
    EXPECT_FLOAT_EQ(b->starfieldAngle, 1.0f);
    EXPECT_EQ(b->backStarfield->style, 2);
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A client that joins later takes the speed with the state copy (the direction too, which the
// planet intro then turns up the screen on every peer).
TEST(GameOverlayBlenderStars, JoiningClientTakesSpeedAndAngle) {
  SessionHarness h(gametest::makeGameSessionRoot);
  h.asServer([&] {
    GameOverlayBlender* b = h.root()->gameController->overlayBlender;
    GameOverlayBlender::setStarfieldSpeed(b, 120.0f, false);
  });
  h.join("Late");
  GameOverlayBlender* late = h.rootOf(*h.clients[0])->gameController->overlayBlender;
  EXPECT_FLOAT_EQ(late->starfieldSpeed, 120.0f);
  EXPECT_FLOAT_EQ(late->backStarfield->speed.to, 120.0f);
  EXPECT_FLOAT_EQ(late->backStarfield->direction.to, h.root()->gameController->overlayBlender->starfieldAngle);
  EXPECT_EQ(h.divergence(), "");
}
