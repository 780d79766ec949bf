#pragma once
// The root context of the application: a stack of screens (its children, the last one on top)
// of which only the top one is ticked, drawn and given the pointer. It closes finished
// screens, turns Escape and the skip keys into closing the top screen, and draws the system
// overlay over every screen: the mouse pointer, the spiral wipe and, when the player asked for
// it, the frame rate, and a graph of the recent frame rates in debug mode. With no screen left
// it asks the application to quit.
#include <cstdint>

#include "engine/core/Context.h"
#include "engine/media/VertexBuffer.h"

class MousePointer;
class SpiralWipe;

class ContextManager : public Context {
  OXA_DECLARE_CLASS()
  ContextManager();
  // The layers go with the manager; screens still on the stack are only detached.
  ~ContextManager() override;

  void tickContents(double t, double dt) override;
  void renderContents() override;
  // Only the top screen is asked; the layers never take pointer events.
  OxaBase* pickUnderPointer(int* skip) override;

  // The top of the stack, or null when it is empty.
  Context* getTopScreen() const { return static_cast<Context*>(getLastChild()); }

  bool bQuitRequested = false;
  Context* pointerLayer = nullptr;  // owned; its only child is mousePointer
  MousePointer* mousePointer = nullptr;
  Context* wipeLayer = nullptr;  // owned; its only child is spiralWipe
  SpiralWipe* spiralWipe = nullptr;
  Context* enteredScreen = nullptr;  // the last to get onEnter; null after a screen closed
  Context* topScreen = nullptr;      // the top as seen by the current tick
  float displayedRate = 0.0f;
  double nextRateRefresh = 0.0;
  // Where the quit confirmation leaves its answer: -1 none, 0 yes, 1 no.
  int32_t confirmResult = -1;

 private:
  void closeFinishedScreens();
  void handleKeys();
  // The "Are you sure?" box over a screen that asks before Escape closes it.
  void openQuitConfirmation();
  void drawFrameRate();
  void drawFrameGraph();

  VertexBuffer frameGraph;  // the debug graph's strip, then its limit line
};
