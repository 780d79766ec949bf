#pragma once
// A card of the medal details screen: the medal's name over its icon stack, the count under
// the icon, the description at the foot of the card; a medal not yet earned is a dark
// silhouette.
#include <string>

#include "engine/core/Renderable.h"

class MedalsPanel : public Renderable {
 public:
  static constexpr int WIDTH = 240, HEIGHT = 420;
  static constexpr uint32_t TEXT_COLOUR = 0xFFBF80FF;
  static constexpr uint32_t UNEARNED_COLOUR = 0x40000000;

  // A kind outside 0..14 is clamped; a negative count is taken as 0.
  MedalsPanel(float x, float y, float z, std::string title, std::string hint, int medal, int count);
  ~MedalsPanel() override;

  // The card, then its contents while it is in view.
  void render() override;

  int count = 0;
};
