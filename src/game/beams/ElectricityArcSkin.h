#pragma once
// A wobbling textured strip through a row of knots: the skin of the plasma and lightning beams.
// Each knot is a vertex pair (top and bottom) at a rest position along the strip that moves on
// a small circle (mode 0, random phases and speeds), on a wave that travels along the strip
// (mode 1, y only) or not at all (mode 2). The texture shows at its natural size, so a longer
// strip shows more of it. Local: owned by the drawable that shows it; the drawable ticks it.
#include <cstdint>

#include "engine/media/Quad.h"

class ElectricityArcSkin : public Quad {
 public:
  static constexpr int MAXKNOTS = 32;
  enum Mode { MODE_RANDOM = 0, MODE_WAVE = 1, MODE_FLAT = 2 };

  struct Knot {
    float bow = 0;        // fixed y offset
    float x = 0;          // rest position along the strip
    float u = 0;          // texture u at rest
    float amplitude = 0;  // radius of the knot's movement
    float phase = 0;      // radians
    float speed = 0;      // radians per second
  };

  // More than MAXKNOTS knots is the program's fault.
  ElectricityArcSkin(int knotCount, int mode);

  // Takes the source frame's texture, window and height; not owned.
  void attachSource(Quad* source);
  // Length L from +L/2 at knot 0 to -L/2 at the last; the movement's amplitude peaks in the
  // middle (A x L / knots) and the bow sags the middle by B x L / 8.
  void setLength(float length, float amplitude, float bow);
  // Moves the knots and uploads the strip.
  void tick(double t, double dt) override;
  // Resets every knot's vertices and, by mode, its phase and speed.
  void updateSizeFromTexture() override;

  float pinch = 0.0f;           // thinning toward both ends: 0 none, 1 to nothing
  float thicknessScale = 1.0f;  // height relative to the source's
  float uScroll = 0.0f;         // added to every u
  float waveStrength = 1.0f;    // scales every knot's movement: 0 lies flat
  int mode;
  Quad* source = nullptr;
  int knotCount;
  Knot knots[MAXKNOTS];
};
