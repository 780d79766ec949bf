/*
 * Checks how a Context keeps time, orders its background and foreground, and draws, and how
 * SmoothCamera moves and shakes. The clock tests move the engine's timer by hand through frame()
 * and then tick the context as a root, so no real time is involved. The drawing test renders
 * through a graphics device and reads back a pixel.
 */
#include "engine/core/Context.h"

#include <cmath>
#include <string>
#include <vector>

#include "EngineServices.h"
#include "engine/core/ContextBlender.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/MemoryImageFile.h"
#include "platform/d3dx/D3DX8Math.h"
#include "engine/media/SmoothCamera.h"

namespace {

// Shared by all Recording objects, so a test clears it before use.
std::vector<std::string> order;

// Notes, at the moment its contents are ticked, whether the engine names it as the current
// context, then carries on with the normal tick.
class Recording : public Context {
 public:
  explicit Recording(std::string n) : name(std::move(n)) {}
  void tickContents(double t, double step) override {
    order.push_back(name + (oxa->pCurrentContext == this ? " current" : " not current"));
    Context::tickContents(t, step);
  }
  std::string name;
};

// One engine frame of the given length; what the caller passes to tick plays no part.
void frame(Oxa& engine, Context& c, double seconds) {
  // The old start must be saved before the addition, or the frame would have no length.
  engine.timer.previousFrameStart = engine.timer.frameStart;
  engine.timer.frameStart += seconds;
  c.tickRoot(123.0, 456.0);
}

}  // namespace

// A frame of 2 seconds is cut to 0.5 and then doubled to 1.0. Scaling first would give 4.0, cut to
// 0.5.
TEST(Context, ClockClampsTheFrameBeforeTheTimeScale) {
  Oxa engine;
  engine.maxFrameDuration = 0.5;
  Context c;
  c.timescale = 2.0;
  frame(engine, c, 2.0);
  EXPECT_DOUBLE_EQ(c.dt, 1.0);
  EXPECT_DOUBLE_EQ(c.time, 1.0);
  c.timescale = 0.0;
  engineservices::Options o;
  o.settingsFile = "ContextTest.cfg";
  o.bDirectDisk = false;
  o.bMouseArea = false;
  const unsigned services = engineservices::FILES | engineservices::SETTINGS | engineservices::INPUT;
  engineservices::start(engine, services, o);
  engine.pOxaInput->mousePosition = Vector3(400, 300, 0);
  frame(engine, c, 0.1);
  engineservices::stop(engine, services);
  EXPECT_DOUBLE_EQ(c.dt, 0.0);
  EXPECT_DOUBLE_EQ(c.time, 1.0);
  // The pointer follows even while the clock stands still.
  EXPECT_EQ(c.pointerPosition, Vector3(0, 0, 0));
  EXPECT_EQ(c.pointerDelta, Vector3(400, 300, 0));
}

TEST(Context, DurationEndsTheContextOnlyOnceExceeded) {
  Oxa engine;
  engine.maxFrameDuration = 1.0;
  Context c;
  c.duration = 3.0;
  // Three frames bring the time to exactly 3.0, equal to the duration, and the context goes on;
  // the next quarter second exceeds it. The frame limit of 1.0 lets these steps through uncut.
  for (int i = 0; i < 3; ++i) frame(engine, c, 1.0);
  EXPECT_DOUBLE_EQ(c.time, 3.0);
  EXPECT_FALSE(c.bDone);
  frame(engine, c, 0.25);
  EXPECT_TRUE(c.bDone);
}

TEST(Context, BackgroundBeforeForegroundAfterEachCurrentWhileItRuns) {
  Oxa engine;
  order.clear();
  Recording main("main"), back("back"), front("front");
  main.background = &back;
  main.foreground = &front;
  frame(engine, main, 0.05);
  EXPECT_EQ(order, (std::vector<std::string>{"back current", "main current", "front current"}));
  // The current context is set only during the tick and is null again afterwards.
  EXPECT_EQ(engine.pCurrentContext, nullptr);
  // Each keeps its own clock on the engine's frame step.
  EXPECT_DOUBLE_EQ(back.time, 0.05);
  EXPECT_DOUBLE_EQ(main.time, 0.05);
}

TEST(ContextBlender, HasOneSmoothCamera) {
  Oxa engine;
  ContextBlender blender;
  ASSERT_NE(blender.camera, nullptr);
  EXPECT_NE(dynamic_cast<SmoothCamera*>(blender.camera), nullptr);
  // Not a registered class of its own: it travels and reports as a Camera.
  EXPECT_EQ(blender.camera->getRuntimeClass(), Camera::staticRuntimeClass());
}

TEST(SmoothCamera, StaysAtItsBasePointAndShakesWithAFallingRoll) {
  SmoothCamera cam;
  cam.lateTick(0, 0.1);
  EXPECT_EQ(cam.position, Vector3(0, 0, -400));
  EXPECT_EQ(cam.viewPosition, Vector3(0.5f, -0.5f, -400));
  // Sixty steps of 0.01 last 0.6 seconds, longer than the shake of 0.5, so the roll must be back
  // at exactly 0 by the end. On the way its peak stays within half the strength, 0.025, but has to
  // pass 0.01 to prove there was a shake.
  cam.shakeStrength = 0.05, cam.shakeDuration = 0.5, cam.shakeTime = 0;
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    cam.lateTick(0, 0.01);
    largest = std::max(largest, std::fabs(cam.roll));
  }
  EXPECT_LE(largest, 0.025f);
  EXPECT_GT(largest, 0.01f);
  EXPECT_EQ(cam.roll, 0.0f);
  BasicLink::append(new OxaBase(), &cam);
  // A jump also drops the camera's children and moves the base point, which the next lateTick then
  // keeps.
  cam.jumpTo(10, 20, -300);
  EXPECT_EQ(cam.getFirstChild(), nullptr);
  cam.lateTick(0, 0.1);
  EXPECT_EQ(cam.position, Vector3(10, 20, -300));
  EXPECT_EQ(cam.target.x, 10);
}

namespace {
class ContextDrawing : public GraphicsFixture {
 protected:
  void SetUp() override { start(); }
  // Reads the pixel in row 300, column 400 of a picture 800 pixels wide; the grabbed image is
  // freed on return.
  uint32_t centre() {
    std::unique_ptr<MemoryImageFile> img(gfx->grabBackBuffer(nullptr));
    return img->pImageData[300 * 800 + 400];
  }
};
}  // namespace

TEST_F(ContextDrawing, ClearColourZeroKeepsWhatWasDrawnAndTheViewIsPutBack) {
  Context c;
  c.camera->position = Vector3(100, 0, -400);
  c.camera->tick(0, 0);
  D3DXMATRIX before;
  D3DXMatrixTranslation(&before, 1, 2, 3);
  // A view that differs from the camera's, so the checks on _41 and _43, the x and z shift, show
  // that rendering restored it.
  gfx->dxDevice->SetTransform(D3DTS_VIEW, &before);
  gfx->clear(0xFFFF0000);
  // The clear colour has not been set yet, so the red fill must survive this first render.
  c.renderRoot();
  EXPECT_EQ(centre(), 0xFFFF0000u);
  c.clearColor = 0xFF0000FF;
  c.renderRoot();
  EXPECT_EQ(centre(), 0xFF0000FFu);
  D3DMATRIX after;
  gfx->dxDevice->GetTransform(D3DTS_VIEW, &after);
  EXPECT_EQ(after._41, 1.0f);
  EXPECT_EQ(after._43, 3.0f);
}
