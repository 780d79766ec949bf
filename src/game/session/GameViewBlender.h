#pragma once
// The game view: a blending layer seen through the game camera, parent of the eleven object
// layers. Its own class, like GameLayer's, lets a snapshot make it on a joining client.
#include <cstdint>

#include "engine/core/ContextBlender.h"

class GameViewBlender : public ContextBlender {
  OXA_DECLARE_CLASS()
  GameViewBlender() = default;

  // The layers step in their drawing order, then whatever joined a layer after its step.
  void tickContents(double time, double dt) override;
  // The end of the controller's frame: what joined a layer after the view's tick (in the rest
  // of the controller's frame) is stepped in it too. Nothing in a frame the view did not tick.
  void endFrame();

  uint32_t frame = 0;  // this peer's count of the view's frames, never sent

 private:
  // The frame's late joiners, pass after pass until a pass finds none.
  void stepLateJoiners();
  bool bFrameOpen = false;  // the view has ticked in the frame the controller has not ended
};
