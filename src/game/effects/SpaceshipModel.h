#pragma once
// The look of a player's ship and of the AI wingman: a hull picture that tilts as the ship
// banks, an exhaust flame behind it and, on the classic ship at High detail, two vapour
// streaks at the wing tips while it banks. A local drawable embedded in its owner, which sets
// the look and calls tick and render from its own; each peer derives it from the owner's state.
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/effects/ExhaustSpaceship.h"

class Texture;

class SpaceshipModel : public Renderable {
 public:
  static constexpr int STYLE_CLASSIC = 1;
  static constexpr int STYLE_HENSOLO = 2;

  SpaceshipModel();
  ~SpaceshipModel() override = default;

  void tick(double t, double dt) override;
  // The exhaust, the streaks, then the hull on top.
  void render() override;

  // 1 the classic ship, 2 the AI ship; another value is kept and changes nothing. The hull
  // shown changes at the next setTilt.
  void updateSkin(int newStyle);
  void colorizeExhaust(int colorIndex, uint32_t colour);
  void updateExhaust(float thrust);
  // -1 full bank one way, 0 level, 1 full bank the other way: the hull frame for it.
  void setTilt(float t);
  // The hull frame a tilt shows with n frames.
  static int frameForTilt(int frames, float t);

  int32_t style = 0;
  Texture* hull = nullptr;
  float tilt = 0.0f;
  Renderable* owner = nullptr;
  ExhaustSpaceship exhaust;
  Renderable streaks[2];

 private:
  bool streaksShown() const;
};
