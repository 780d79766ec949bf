#pragma once
// The backdrop layer of the game view: the scrolling stars behind the play field, seen
// through the background camera that the controller's zoom and shake move. Speed and
// direction are replicated so every peer scrolls the same stars the same way; in hyperspace a
// second, brighter field fades in on top (only on clients that draw at high detail).
#include <cstdint>
#include <vector>

#include "engine/core/ContextBlender.h"
#include "engine/core/InterpolatedValue.h"
#include "engine/media/Camera.h"

class Starfield;

class GameOverlayBlender : public ContextBlender {
  OXA_DECLARE_CLASS()
  GameOverlayBlender();
  ~GameOverlayBlender() override;

  void serializeState(Packet* packet) override;
  // The back field takes the copied speed and direction; the front one waits for the next
  // speed call.
  void netPostReplicate() override;
  void tickContents(double t, double dt) override;
  void renderContents() override;
  // Rectangles of the virtual screen that the frame covers with opaque pixels after the stars:
  // both fields leave them out in the next render.
  void leaveOut(const std::vector<ViewRect>& screenCovers);

  // Remote calls, run on every peer; only the server (or code every peer runs) starts them.
  static void setStarfieldSpeed(GameOverlayBlender* blender, float speed, bool hyperspace);
  static void setStarfieldAngle(GameOverlayBlender* blender, float angle);
  static void setStarfieldStyle(GameOverlayBlender* blender, int32_t style);

  void local_setStarfieldSpeed(float speed, bool hyperspace);
  void local_setStarfieldAngle(float angle);
  void local_setStarfieldStyle(int32_t style);

  InterpolatedValue frontOpacity{0, 0.25f, false};
  Starfield* backStarfield = nullptr;
  Starfield* frontStarfield = nullptr;
  float starfieldSpeed = 0.0f;
  float starfieldAngle = 1.5707964f;
};
