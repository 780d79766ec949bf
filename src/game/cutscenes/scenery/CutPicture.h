#pragma once
// A frame of a picture set shown only up to a fraction of its width, from its left edge: the
// story screens' egg that sinks into its target and the splat that spreads there. Local.
#include "engine/core/Renderable.h"

class Texture;

class CutPicture : public Renderable {
 public:
  // Starts with nothing shown.
  CutPicture(Texture* pictures, int frame);
  ~CutPicture() override;

  // Held in 0..1.
  void setProgress(float fraction);
  // The shown part, turned and placed with the drawable.
  void render() override;
  void updateXform() override;

  Texture* pictures = nullptr;  // not owned
  int frame = 0;
  float progress = 0.0f;
  Renderable fill;  // owns its quad
};
