#pragma once
// A sun for the story screens: the sun picture over a glowing corona of its own skin, scale
// and colour at the same place. Local.
#include <cstdint>
#include <memory>

#include "engine/core/Renderable.h"

class Skin;

class Sun : public Renderable {
 public:
  Sun(float x, float y, float z, float scale, uint32_t colour, Skin* coronaSkin, float coronaScale,
      uint32_t coronaColour);
  ~Sun() override;

  // Ticks the corona only: the disc itself does not animate.
  void tick(double t, double dt) override;
  // The corona, then the disc over it.
  void render() override;

  // Makes the corona: the wobbling glow of the screens above the game, installed by the
  // program. Without one (tools, tests) the corona is a plain sprite of its skin.
  using CoronaMaker = Renderable* (*)(Skin* skin, float rotationSpeed, double animationSpeed);
  static CoronaMaker coronaMaker;
  // A corona of the installed maker, or the plain sprite of its skin without one.
  static Renderable* makeCorona(Skin* skin, float rotationSpeed, double animationSpeed);

  std::unique_ptr<Renderable> corona;
};
