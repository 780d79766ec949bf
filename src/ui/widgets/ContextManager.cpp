#include "ui/widgets/ContextManager.h"

#include "engine/core/BasicLink.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PointerDispatcher.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/FontQuad.h"
#include "game/app/GameState.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/VertexBuffer.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/MousePointer.h"
#include "ui/widgets/SpiralWipe.h"
#include "ui/widgets/WidgetResources.h"

// Nothing builds the manager from a class id: it needs the loaded pointer texture.
OXA_IMPLEMENT_CLASS(ContextManager, Context, nullptr)

namespace {
// The primary-fire row of the key bindings; its two entries are keyboard players 1 and 2.
constexpr int FIRE_ACTION = 4;

// Hover and focus belong to the screen that was on top; a new top starts with neither.
void forgetPointerTargets() {
  PointerDispatcher* d = oxa->pPointerDispatcher;
  if (!d) return;
  d->underPointer.setTarget(nullptr);
  d->setFocus(nullptr);
}
}  // namespace

ContextManager::ContextManager() {
  pointerLayer = new Context();
  mousePointer = new MousePointer();
  BasicLink::append(mousePointer, pointerLayer);
  wipeLayer = new Context();
  spiralWipe = new SpiralWipe();
  BasicLink::append(spiralWipe, wipeLayer);
}

ContextManager::~ContextManager() {
  while (BasicLink* screen = lastChild) BasicLink::remove(screen, this);
  delete pointerLayer;
  delete wipeLayer;
}

void ContextManager::closeFinishedScreens() {
  while (Context* top = getTopScreen()) {
    if (!top->bDone) break;
    BasicLink::remove(top, this);
    top->onExit(true);
    forgetPointerTargets();
    enteredScreen = nullptr;
    if (top->bDeleteWhenDone) top->destroy();
  }
}

void ContextManager::handleKeys() {
  if (!topScreen->bEscapeEnds) return;
  const OxaInput* input = oxa->pOxaInput;
  if (input->isKeyPressed(DIK_ESCAPE)) {
    if (topScreen->bConfirmEscape) openQuitConfirmation();
    else topScreen->bDone = true;
  }
  if (!topScreen->bSkippable) return;
  const int32_t* fire = gameState->settings.keys[FIRE_ACTION];
  if (input->isKeyPressed(fire[0]) || input->isKeyPressed(fire[1]) || input->anyMouseButtonPressed())
    topScreen->bDone = true;
}

void ContextManager::openQuitConfirmation() {
  // The box closes itself on either answer or Escape and is deleted when closed; a YES is
  // turned into closing the screen beneath it at the end of this tick.
  DialogBox* box = new DialogBox();
  box->text = widgets::text(tid::CONFIRM);
  box->button1Caption = widgets::text(tid::YES);
  box->button2Caption = widgets::text(tid::NO);
  box->pResult = &confirmResult;
  box->build();
  Context::attachTo(box, this);
}

void ContextManager::tickContents(double t, double step) {
  closeFinishedScreens();
  topScreen = getTopScreen();
  if (!topScreen) {
    bQuitRequested = true;
    return;
  }
  if (topScreen != enteredScreen) {
    if (enteredScreen) enteredScreen->onExit(false);
    forgetPointerTargets();
    topScreen->onEnter(topScreen->bFirstEnter);
    topScreen->bFirstEnter = false;
    spiralWipe->target = 0.0f;
    enteredScreen = topScreen;
  }
  oxa->pOxaInput->bReleaseMouseAtEdge = topScreen->bShowPointer;
  if (topScreen->pointerContext) topScreen->pointerContext->tick(t, step);

  pointerLayer->tickRoot(t, step);
  wipeLayer->tickRoot(t, step);
  topScreen->tickRoot(t, step);

  handleKeys();
  if (confirmResult == 0) {
    // The box has closed itself; the screen that asked is the one beneath it.
    BasicLink* asking = topScreen->owner == this ? topScreen->prev : nullptr;
    if (asking) static_cast<Context*>(asking)->bDone = true;
    confirmResult = -1;
  }
}

void ContextManager::renderContents() {
  Context* top = getTopScreen();
  if (!top) return;
  top->renderRoot();
  if (top->bShowPointer) {
    if (top->pointerContext) top->pointerContext->render();
    else pointerLayer->renderRoot();
  }
  // The wipe covers the pointer too.
  wipeLayer->renderRoot();
  if (gameState->settings.bShowFps && !top->bHideFrameRate) drawFrameRate();
  if (oxa->debugLevel & 4) drawFrameGraph();
}

void ContextManager::drawFrameGraph() {
  // Newest frame at the right edge, one unit per frame, a quarter unit per frame per second
  // up from the bottom edge; the line marks the frame-rate limit.
  const int n = Oxa::FRAME_RATE_RING;
  frameGraph.setSize(n + 2);
  Vertex* v = frameGraph.pVertices;
  for (int k = 0; k < n; ++k) {
    const int32_t rate = oxa->frameRates[(oxa->frameCount - k) & (n - 1)];
    const uint32_t colour = rate <= 30 ? 0xFF800000 : (rate <= 60 ? 0xFFC0C000 : 0xFF008000);
    v[k] = Vertex{float(400 - k), float(rate / 4 - 300), 0.0f, colour, 0.0f, 0.0f};
  }
  const float limit = float(gameState->settings.maxFps / 4 - 300);
  v[n] = Vertex{-112.0f, limit, 0.0f, 0xFFFF0000, 0.0f, 0.0f};
  v[n + 1] = Vertex{400.0f, limit, 0.0f, 0xFFFF0000, 0.0f, 0.0f};
  frameGraph.update();
  oxa->pOxaGraphics->resetWorldTransform();
  frameGraph.draw(nullptr, 2, 0, n);
  frameGraph.draw(nullptr, 1, n, 2);
}

void ContextManager::drawFrameRate() {
  // Refreshed eight times a second at most, so that the digits stay readable.
  const double now = oxa->pTimeKeeper->getPhysicalTime();
  if (now > nextRateRefresh) {
    nextRateRefresh = now + 0.125;
    displayedRate = float(oxa->fps);
  }
  // The loader makes the fonts only after the first frames; until then there is no text.
  FontQuad* font = oxa->pResourceManager->getOptional<FontQuad>("fontSmall");
  if (!font) return;
  // Right-aligned in the top-right corner; glyph by glyph, as ever-changing digits would only
  // crowd the glyph cache.
  const std::string text = formatString("%.1lf", double(displayedRate));
  font->print(398.0f, 298.0f, 0.0f, 0xFFFFFFFF, TEXT_RIGHT | TEXT_NOCACHE, text);
}

OxaBase* ContextManager::pickUnderPointer(int* skip) {
  Context* top = getTopScreen();
  return top ? top->pickUnderPointer(skip) : nullptr;
}
