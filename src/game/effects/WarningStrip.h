#pragma once
// A circular zone of the play field marked for a few seconds: a slowly turning ring of the
// warning texture with a text in its middle, fading in and out over half a second. Local.
#include <cstdint>
#include <string>

#include "engine/core/Renderable.h"

class WarningStrip : public Renderable {
 public:
  WarningStrip(float x, float y, float z, float radius, uint32_t colour, const std::string& text);
  ~WarningStrip() override;

  // "SAFE ZONE" in green and "DANGER ZONE!" in orange, in the current language.
  static WarningStrip* makeSafeZone(float x, float y, float z, float radius);
  static WarningStrip* makeDangerZone(float x, float y, float z, float radius);

  void tick(double t, double dt) override;
  // The ring, then the text on top.
  void render() override;

  double duration = 3.0;
  double elapsed = 0.0;
};
