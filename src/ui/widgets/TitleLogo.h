#pragma once
// The game's title logo: the base picture fades with the sprite's own times; three seconds
// after the delay the upper layer and two glows behind it grow out of nothing within a second.
// The four parts follow the logo's transform, so placing or scaling the logo moves them all.
#include "engine/core/Renderable.h"
#include "ui/widgets/CircleSprite.h"
#include "ui/widgets/FadingSprite.h"

class TitleLogo : public FadingSprite {
 public:
  // The pictures "logo:0" and "logo:1" and the glows "godcorona1:0" and "godcorona2:0".
  TitleLogo();
  ~TitleLogo() override = default;

  void tick(double t, double dt) override;
  // The glows, then the base, then the upper layer; nothing while the delay runs.
  void render() override;
  void updateXform() override;

  Renderable logoBase;
  Renderable logoTop;
  CircleSprite glowRed;
  CircleSprite glowOrange;
  double phase = 0.0;  // seconds ticked
};
