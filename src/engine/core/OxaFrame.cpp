// The engine's frame: the mode check, the tick, the scene, the overlays, presenting and pacing.
#include <chrono>
#include <ctime>
#include <thread>

#include "engine/core/BasicLink.h"
#include "engine/core/Console.h"
#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ObjectLink.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PointerDispatcher.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/FontGDI.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "platform/audio/Audio.h"

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The cast drops the fraction: 0.0169 seconds shows as 16 ms, so the shown parts can add up to
// less than the frame.
int wholeMs(double from, double to) { return static_cast<int>((to - from) * 1000.0); }

}  // namespace

// Tells frame whether to go on. A mode change ends the call with false, so the new mode's own
// branch first runs on the next frame. Without a graphics device the level counts as D3D_OK, and
// then only the window's activity moves the engine between MODE_OK and MODE_PAUSED.
bool Oxa::checkMode() {
  const char* fn = "Oxa::frame";
  IDirect3DDevice8* device = pOxaGraphics ? pOxaGraphics->dxDevice : nullptr;
  const HRESULT level = device ? device->TestCooperativeLevel() : D3D_OK;
  const bool usable = level == D3D_OK;
  switch (oxaMode) {
    case MODE_OK:
      if (!usable) {
        logLine(fn, "OK dxDevice->TestCooperativeLevel() returned %s.", ErrorManager::getDXErrorString(level).c_str());
        changeOXAmode(MODE_FROZEN);
        return false;
      }
      if (!bWindowActive) {
        changeOXAmode(MODE_PAUSED);
        return false;
      }
      return true;
    case MODE_PAUSED:
      if (!usable) {
        logLine(fn, "PAUSED dxDevice->TestCooperativeLevel() returned %s.",
                ErrorManager::getDXErrorString(level).c_str());
        changeOXAmode(MODE_FROZEN);
        return false;
      }
      if (bWindowActive) {
        changeOXAmode(MODE_OK);
        return false;
      }
      // The paused scene is still drawn, so the result is true; the half-second sleep keeps an
      // idle loop from using the processor when nothing ticks.
      if (!bTickWhilePaused) sleepMs(500);
      return true;
    default:  // MODE_FROZEN
      if (!bWindowActive) {
        sleepMs(100);
        return false;
      }
      // D3DERR_DEVICENOTRESET means that a lost device can now be reset. D3D_OK also gets here,
      // because a pending presentation change freezes the engine while the device still works.
      // Success leads to MODE_PAUSED, and the next call goes on to MODE_OK if the window is
      // active.
      if (level == D3D_OK || level == D3DERR_DEVICENOTRESET) {
        if (pOxaGraphics && pOxaGraphics->restorePresentation(true)) {
          changeOXAmode(MODE_PAUSED);
        } else {
          logLine(fn, "%s", "restorePresentation() failed. Aborting...");
          sleepMs(1000);
        }
        return false;
      }
      logLine(fn, "FROZEN dxDevice->TestCooperativeLevel() returned %s.", ErrorManager::getDXErrorString(level).c_str());
      sleepMs(1000);
      return false;
  }
}

void Oxa::frame(Context* root) {
  if (!checkMode()) return;
  // Fixed once for the whole frame, so that the blocks below agree on it. Drawing and flipping
  // also run when it is false, which keeps a paused picture on screen.
  const bool ticking = oxaMode == MODE_OK || (oxaMode == MODE_PAUSED && bTickWhilePaused);
  statRenderables = statVisibleRenderables = statVertices = statTexturesUsed = statTexels = statCollisions =
      statVBufferWrites = statUpdateVisuals = statInvXforms = 0;
  auto now = [this] { return pTimeKeeper ? pTimeKeeper->getTime() : 0.0; };

  if (ticking) {
    // Kept because the debug lines are drawn before this frame's overlay, present and wait moments
    // exist; those figures come from the copy.
    previousMoments = moments;
    ++frameCount;
    if (pOxaInput) pOxaInput->poll();
    platform::audio::update(100);
    moments.tickStart = now();
    // On the first ticked frame there is no earlier render end; starting from tickStart keeps the
    // time before it out of the frame rate.
    if (lastFrameTime == 0.0) lastFrameTime = moments.tickStart;
    if (root) {
      root->tickRoot(0.0, 0.0);
      if (pPointerDispatcher) pPointerDispatcher->update(root);
    }
    moments.tickEnd = now();
    if (pConsole) pConsole->tick(0.0, 0.0);
    moments.consoleEnd = now();
  }

  IDirect3DDevice8* device = pOxaGraphics ? pOxaGraphics->dxDevice : nullptr;
  if (!bDebugLocked && device) device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
  if (device) device->BeginScene();
  if (root) root->renderRoot();
  if (device) device->EndScene();

  if (ticking) {
    moments.renderEnd = now();
    takeScreenshotOnRequest(root);
    if (pConsole) pConsole->render();
    // frameDuration runs from one render end to the next and so includes the timer's wait, while
    // workTime covers only this frame's tick, console and render. With 20 ms between render ends
    // and 5 ms of work, fps is 50 and unpacedFps is 200.
    double frameDuration = moments.renderEnd - lastFrameTime;
    double workTime = moments.renderEnd - moments.tickStart;
    lastFrameTime = moments.renderEnd;
    totalWorkTime += workTime;
    // The lower limits prevent a division by zero, as without a time keeper, where every moment is
    // 0. They also cap both rates at about 100000, which fits the int32_t ring.
    if (frameDuration < 0.00001) frameDuration = 0.00001;
    if (workTime < 0.00001) workTime = 0.00001;
    fps = 1.0 / frameDuration;
    frameRates[frameCount & (FRAME_RATE_RING - 1)] = static_cast<int32_t>(fps);
    unpacedFps = 1.0 / workTime;
    drawDebugLines();
    moments.overlayEnd = now();
  }

  if (pOxaGraphics) pOxaGraphics->flip();
  if (ticking) {
    moments.presentEnd = now();
    if (pTimeKeeper) timer.wait();
    moments.waitEnd = now();
  }

  // Applied only after the frame has been presented. Entering MODE_FROZEN makes a later checkMode
  // call restorePresentation, which carries the change out.
  if (bPresentationChangePending) {
    OXA_ASSERT(oxaMode==MODE_OK);
    changeOXAmode(MODE_FROZEN);
    bPresentationChangePending = false;
  }
}

void Oxa::takeScreenshotOnRequest(Context* root) {
  // isKeyPressed is true only in the frame where the key goes down, so holding F9 takes one
  // picture.
  if (!pOxaInput || !pOxaGraphics || !pOxaInput->isKeyPressed(DIK_F9)) return;
  const char* extension = (pOxaInput->keyState[DIK_RSHIFT] & 0x80) ? "tga" : "bmp";
  const std::string name =
      formatString("%s%s %s %.3lf.%s", getUserDataPath(true).c_str(), PRODUCT_CODE,
                   formatTimestamp(static_cast<int64_t>(std::time(nullptr))).c_str(),
                   pTimeKeeper ? pTimeKeeper->getTime() : 0.0, extension);
  pOxaGraphics->saveScreenshot(name, root);
}

void Oxa::drawDebugLines() {
  if (!pFontGDI) return;
  FontGDI& font = *pFontGDI;
  // The level is a set of bits: 1 shows the first line, 2 the detailed lines, 3 both.
  if (debugLevel & 0x01)
    font.drawText(0, 0, "frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%", unpacedFps, fps,
                  frameCount ? 1000.0 * totalWorkTime / frameCount : 0.0, 1000.0 * timer.accuracy,
                  static_cast<double>(platform::audio::getCPU()));
  if (!(debugLevel & 0x02)) return;
  // Tick, console and render times are this frame's; hud, present and wait are the previous
  // frame's. The misc figure spans the gap between the two, from the old waitEnd to the new
  // tickStart.
  const FrameMoments& m = moments;
  const FrameMoments& p = previousMoments;
  font.drawText(0, 10, "global clock: %.3lf , delta %.3lf", timer.frameStart, getFrameDelta());
  font.drawText(0, 20,
                "tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), timerwait(%2dms), misc(%2dms)",
                wholeMs(m.tickStart, m.tickEnd), wholeMs(m.tickEnd, m.consoleEnd), wholeMs(m.consoleEnd, m.renderEnd),
                wholeMs(p.renderEnd, p.overlayEnd), wholeMs(p.overlayEnd, p.presentEnd),
                wholeMs(p.presentEnd, p.waitEnd), wholeMs(p.waitEnd, m.tickStart));
  font.drawText(0, 30, "%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, %d collisions",
                statVisibleRenderables, statRenderables, statVertices, statVBufferWrites, statUpdateVisuals,
                statInvXforms, statCollisions);
  font.drawText(0, 40, "%d textures used (%dKpixels) ", statTexturesUsed, statTexels / 1024);
  const Vector3 mouse = pOxaInput ? pOxaInput->mousePosition : Vector3{};
  font.drawText(0, 50, "mouse: %lf,%lf,%lf", static_cast<double>(mouse.x), static_cast<double>(mouse.y),
                static_cast<double>(mouse.z));
}

// Moves the mode one number at a time, so a change from 0 to 2 is reported as 0 to 1 and then 1 to
// 2, and handlers need to deal with neighbouring modes only. A request for the current mode
// notifies nobody.
void Oxa::changeOXAmode(int mode) {
  const char* fn = "Oxa::changeOXAmode";
  logLine(fn, "Change request from %d to %d (t=%.3lf).", oxaMode, mode, pTimeKeeper ? pTimeKeeper->getTime() : 0.0);
  if (bShuttingDown) {
    logLine(fn, "%s", "Shutdown in progress -- ignoring.");
    return;
  }
  while (oxaMode != mode) {
    const int old = oxaMode;
    // Stored before the notifications, so a handler that reads oxaMode already sees the new value.
    // Audio hears of each step first, then graphics, then the live objects.
    oxaMode = mode > old ? old + 1 : old - 1;
    logLine(fn, "Changing mode from %d to %d.", old, oxaMode);
    if (pOxaAudio) pOxaAudio->onOXAmodeChange(old, oxaMode);
    if (pOxaGraphics) pOxaGraphics->onOXAmodeChange(old, oxaMode);
    logLine(fn, "Notifying %d objects.", BasicLink::count(&liveObjects));
    for (BasicLink* entry = liveObjects.firstChild; entry; entry = entry->next)
      static_cast<ObjectLink*>(entry)->target->onOXAmodeChange(old, oxaMode);
  }
  logLine(fn, "%s", "Mode change complete.");
}
