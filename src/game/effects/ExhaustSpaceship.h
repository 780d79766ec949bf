#pragma once
// The flame behind a spaceship: a flickering flame sprite whose length follows the thrust and
// a jet of ten small particles streaming backwards from it in the player's colour. A local
// drawable: nothing is sent, its random numbers are the local generator's. The particles are
// owned in a fixed array, moved by the exhaust's tick and drawn by its render in the
// exhaust's own coordinate space.
#include <cstdint>
#include <memory>

#include "engine/core/Renderable.h"
#include "game/effects/ExhaustParticle.h"

class ExhaustSpaceship : public Renderable {
 public:
  static constexpr int COLOR_SCHEMES = 4;

  ExhaustSpaceship();
  ~ExhaustSpaceship() override;

  void tick(double t, double dt) override;
  // The flame, then the particles on top.
  void render() override;

  // Frame colorIndex (below 4) of the exhaust texture for the flame; the particles take the
  // colour a quarter of the way to white.
  void colorizeExhaust(int colorIndex, uint32_t colour);
  void setLength(float length, float newThrust);
  // Hides every particle and spreads the restarts over the first flight again.
  void randomizeParticles();
  void respawnParticle(ExhaustParticle* p);
  // The flicker's amplitude for the current thrust.
  float flickerAmplitude() const;

  std::unique_ptr<ExhaustParticle[]> particles;
  int32_t particleCount = 10;
  float widthScale = 1.0f;
  float lengthScale = 1.0f;
  float flameLength = 16.0f;
  float particleDistance = 100.0f;
  float thrust = 1.0f;
};

// Whether the detail setting asks for the decorations (High or more).
bool detailIsHigh();
