#pragma once
// A plain replicated container: the eleven object layers of the game view, the holding
// container, a ship's attachments and docks, an enemy's drops, a queue's waiting members. It
// has a class of its own only so that a client joining a game in progress can make it from
// the snapshot: the engine's plain object is a local class that no peer may spawn.
//
// Under the game view a layer steps each child once a frame, by the view's frame numbers: a
// child that joins it after its step in that frame (made or moved there by another layer's
// objects, or by its own after the walk passed them) is stepped by stepLateJoiners, and one
// that another layer has stepped already in that frame is not stepped again.
#include <cstdint>

#include "engine/core/OxaBase.h"

class GameLayer : public OxaBase {
  OXA_DECLARE_CLASS()
  GameLayer() = default;

  // The layer's frame: its state, then each child not yet stepped in this frame.
  void step(uint32_t frame, double t, double dt);
  // After the step, in the same frame: the children not stepped in it yet, each once; how
  // many were. Nothing before the layer's step of the frame.
  int stepLateJoiners(uint32_t frame, double t, double dt);

  uint32_t steppedFrame = 0;  // the last frame the layer stepped

 private:
  // Since the last walk of the frame: a child may wait for its step only if one has joined
  // (BasicLink::linksAdded moved on) or a hidden one was passed over, which may show again.
  uint32_t linksWalked = 0;
  bool bPassedHidden = false;
};
