#pragma once
// A screen or mode in the object tree: its own clock and time scale, an optional duration, a
// camera, the pointer in world coordinates, and background and foreground contexts drawn
// behind and in front of it. While a context ticks or renders it is the engine's current one.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class Camera;

class Context : public OxaBase {
  OXA_DECLARE_CLASS()
  Context();
  ~Context() override;

  // The caller's arguments are ignored: a context keeps its own clock.
  void tick(double t, double dt) override;
  void render() override;

  virtual void tickRoot(double t, double dt) { tick(t, dt); }
  virtual void renderRoot() { render(); }
  virtual void onEnter(bool firstTime) { (void)firstTime; }
  virtual void onExit(bool finished) { (void)finished; }
  virtual void tickContents(double time, double dt) { OxaBase::tick(time, dt); }
  virtual void renderContents() { OxaBase::render(); }

  // Opens a screen on a stack: clears its done flag and makes it the parent's last child. A
  // screen still linked somewhere is taken out first, so reopening one cannot corrupt a list.
  static void attachTo(Context* screen, OxaBase* parent);

  bool bDone = false;
  bool bDeleteWhenDone = false;
  bool bEscapeEnds = true;
  bool bSkippable = false;
  bool bConfirmEscape = false;
  bool bShowPointer = true;
  bool bHideFrameRate = false;
  double duration = 0.0;
  uint32_t clearColor = 0;
  Context* background = nullptr;
  Context* foreground = nullptr;
  OxaBase* pointerContext = nullptr;
  double time = 0.0;
  double dt = 0.0;
  double timescale = 1.0;
  Vector3 pointerPosition;
  Vector3 previousPointerPosition;
  Vector3 pointerDelta;
  Camera* camera = nullptr;
  bool bFirstEnter = true;
};
