#pragma once
// One medal of the career medals screen: its icon stacked by the times it was earned, the
// count under it, a medal not yet earned fading to a dark silhouette; under the pointer it
// grows to full size and shows its name and description at the bottom of the screen.
#include <string>

#include "engine/core/Renderable.h"

class Medals : public Renderable {
 public:
  // A kind outside 0..14 is clamped; a negative count is taken as 0.
  Medals(int medal, float x, float y, float z, int count);
  ~Medals() override;

  void tick(double t, double dt) override;
  // The copies, then the description bar while fully hovered and the count when above 1.
  void render() override;
  // The copies follow the medal: its transform becomes theirs after their own.
  void updateXform() override;

  // 0.75 at rest, 1 under the pointer, eased out in between.
  static float scaleForHover(double hover);
  // The glyph 0x0C, a space and the count, or nothing for a count below 2.
  static std::string countText(int count);

  std::string name;
  std::string hint;
  int medal = 0;
  double hover = 1.0;
  int count = 0;
};
