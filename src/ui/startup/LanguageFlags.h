#pragma once
// One clickable flag of the language selection: the flag picture with a highlight over it,
// bright while the pointer is on the flag. A mouse button going down over it chooses its
// language and closes the top screen.
#include <cstdint>

#include "engine/core/Renderable.h"

class LanguageFlags : public Renderable {
 public:
  // Frames 2 x language (the flag) and 2 x language + 1 (the highlight) of "languageFlags".
  explicit LanguageFlags(int32_t language);
  ~LanguageFlags() override = default;

  void tick(double t, double dt) override;
  // The flag, then the highlight.
  void render() override;
  // Moves the flag and its highlight together.
  void place(float x, float y, float z);

  int32_t language;
  bool bHovered = false;
  Renderable* highlight = nullptr;  // child
};
