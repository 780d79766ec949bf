// The menu pointer in a one-player game on the generated data set, drawn through the real
// screen stack and read back: none over the story screens or the play field, where the mouse
// stays in the window, and the pause screen's own, over which the mouse may leave.
#include <gtest/gtest.h>

#include <memory>

#include "SessionFixture.h"
#include "engine/core/OxaInput.h"
#include "engine/media/MemoryImageFile.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/session/PauseOverlay.h"

namespace {

class GamePointerTest : public SessionFixture {
 protected:
  static constexpr double STEP = 0.1;
  // Where the pointer is put, in the screen's world (origin at the centre, y up): clear of the
  // pause screen's panel.
  static constexpr float AT_X = 250.0f, AT_Y = 200.0f;
  // The pointer's picture is 32 units square; it is looked for this far around its point.
  static constexpr int SEARCH = 40;

  void SetUp() override {
    SessionFixture::SetUp();
    m = openManager(NetRole::GAME_LOCAL);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  }
  // One frame drawn from black with the pointer at its point, as the program's frame clears
  // its back buffer and its counts.
  void drawnFrame() {
    Oxa& e = *engine;
    e.statRenderables = e.statVisibleRenderables = e.statVertices = e.statTexturesUsed = e.statTexels = 0;
    e.statCollisions = e.statVBufferWrites = e.statUpdateVisuals = e.statInvXforms = 0;
    e.pOxaInput->mousePosition = Vector3(AT_X + 400.0f, AT_Y + 300.0f, 0.0f);
    gfx->clear(0xFF000000);
    frame(STEP);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += STEP) drawnFrame();
  }
  // Pixels of the pointer's blue outline around its point: the menus' pointer is white with
  // a dark blue rim, a colour that neither the stars nor the story screens draw there.
  int pointerPixels() {
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    const int cx = int(AT_X) + image->width / 2, cy = image->height / 2 - int(AT_Y);
    int found = 0;
    for (int y = cy - SEARCH; y <= cy + SEARCH; ++y)
      for (int x = cx - SEARCH; x <= cx + SEARCH; ++x) {
        if (x < 0 || y < 0 || x >= image->width || y >= image->height) continue;
        const uint32_t p = image->pImageData[y * image->width + x];
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        if (b > 110 && b > r + 70 && b > g + 50) ++found;
      }
    return found;
  }
  MyRootObject* session() const { return m->client ? dynamic_cast<MyRootObject*>(m->client->root) : nullptr; }
  GameController* serverController() const {
    auto* root = m->server ? dynamic_cast<MyRootObject*>(m->server->root) : nullptr;
    return root ? root->gameController : nullptr;
  }

  ContextNetManager* m = nullptr;
};

}  // namespace

TEST_F(GamePointerTest, NoneOverTheStoryOrThePlayFieldThePauseScreenDrawsItsOwn) {
  constexpr int FEW = 4, MANY = 20;
  for (int i = 0; i < 200 && !(session() && session()->getContextOverlay()); ++i) drawnFrame();
  ASSERT_NE(dynamic_cast<OverlayStack*>(session()->getContextOverlay()), nullptr) << "the story";
  run(2.0);
  EXPECT_FALSE(m->bShowPointer);
  EXPECT_FALSE(engine->pOxaInput->bReleaseMouseAtEdge) << "the mouse stays in the window";
  EXPECT_LT(pointerPixels(), FEW) << "no pointer over the story";

  press(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 200 && serverController() && serverController()->state != GameController::PLAYING; ++i) drawnFrame();
  ASSERT_EQ(serverController()->state, GameController::PLAYING) << "wave 0 plays";
  run(1.0);
  EXPECT_FALSE(m->bShowPointer);
  EXPECT_FALSE(engine->pOxaInput->bReleaseMouseAtEdge);
  EXPECT_LT(pointerPixels(), FEW) << "no pointer over the play field";

  press(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 50 && !dynamic_cast<PauseOverlay*>(session()->getContextOverlay()); ++i) drawnFrame();
  ASSERT_NE(dynamic_cast<PauseOverlay*>(session()->getContextOverlay()), nullptr) << "paused";
  run(1.0);
  EXPECT_GE(pointerPixels(), MANY) << "the pause screen draws the pointer";
  EXPECT_TRUE(engine->pOxaInput->bReleaseMouseAtEdge) << "the mouse may leave over the pause screen";
}
