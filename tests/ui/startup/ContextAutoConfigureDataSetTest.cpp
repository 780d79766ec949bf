// The display test as the game runs it after loading: the whole catalogue loaded from the
// generated archives, the screen on top of the application's stack.
#include "../../game/app/CatalogueFixture.h"
#include "ui/startup/ContextAutoConfigure.h"

namespace {

class AutoConfigureDataSetTest : public CatalogueFixture {
 protected:
  void runFrame() {
    ++engine->frameCount;
    global->pContextManager->tickRoot(0, 0);
    gfx->dxDevice->BeginScene();
    global->pContextManager->renderRoot();
    gfx->dxDevice->EndScene();
  }
};

}  // namespace

// A first start: the settings' default alignment is zeroed, the test runs on the next frame
// and the screen closes itself, leaving the alignment the offscreen device needs and both
// flags measured.
TEST_F(AutoConfigureDataSetTest, FirstStartMeasuresTheDevice) {
  loadAll(0);
  ASSERT_EQ(gfx->texelAlignment[0], 0.5f);
  ASSERT_EQ(gfx->texelAlignment[1], -0.5f);
  ContextManager* stack = global->pContextManager;
  // The application put it on top of the start-up screens; the stack deletes it when it closes.
  Context* screen = stack->getTopScreen();
  ASSERT_NE(dynamic_cast<ContextAutoConfigure*>(screen), nullptr);
  int frames = 0;
  while (frames < 10 && stack->getTopScreen() == screen) runFrame(), ++frames;
  EXPECT_EQ(frames, 5) << "two idle frames, the zeroing, the test, the closing";
  EXPECT_EQ(gfx->texelAlignment[0], 0.5f);
  EXPECT_EQ(gfx->texelAlignment[1], -0.5f);
  EXPECT_EQ(gfx->texelAlignment[2], 0.0f);
  EXPECT_TRUE(gfx->bTFACTORSupport);
  EXPECT_FALSE(gfx->bBrokenAlphaOp);
  EXPECT_TRUE(logHas("ContextAutoConfigure::renderContents(): Zeroing texel alignment."));
  EXPECT_TRUE(logHas("ContextAutoConfigure::onExit(): Best intensity is 255.000000, found at texel adjustment "
                     "(0.500000,-0.500000)."));
  EXPECT_FALSE(logHas("WARNING: could not"));
}
