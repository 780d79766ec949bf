#pragma once
// The general timed text drawable: a line of text in a font at the object's position and in
// its colour, shown after an optional delay for a lifetime, fading its alpha in and out,
// with an optional drop shadow, removing itself once its time is over. Callers set the
// timing and style fields directly after construction. Local: each peer makes its own.
#include <cstdint>
#include <string>

#include "engine/core/Renderable.h"

class FontQuad;

class SpriteDrawable : public Renderable {
 public:
  SpriteDrawable(float x, float y, float z, std::string text, FontQuad* font, uint32_t colour);
  ~SpriteDrawable() override;

  // Ages the sprite and writes the fade into the colour's alpha; the children are not ticked
  // and the state clock does not run.
  void tick(double t, double dt) override;
  // The text only: never a skin, never the children.
  void render() override;

  bool bRemoveWhenDone = true;  // sets its own bDeleted once the lifetime has run out
  bool bShadow = true;
  double delay = 0.0;           // seconds before the text is first shown
  double duration = 999999.0;   // seconds shown once the delay is over
  double fadeIn = 0.0;
  double fadeOut = 0.0;
  int layoutFlags = 5;          // the font's text flags
  FontQuad* font = nullptr;     // not owned
  std::string text;
  double elapsed = 0.0;         // seconds shown so far, at most duration
};
