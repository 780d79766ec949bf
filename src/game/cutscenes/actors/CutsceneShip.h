#pragma once
// A hero's ship of the story screens: a hull sprite showing the view of the ship that fits its
// heading, an exhaust flame behind it whose length follows an eased thrust, and one object it
// carries along (the speech bubble of a talking ship). Scripts write position, scale and
// heading directly and move the thrust with setTarget. Local.
#include "engine/core/InterpolatedValue.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"
#include "game/effects/ExhaustSpaceship.h"

class CutsceneShip : public Renderable {
 public:
  CutsceneShip();
  ~CutsceneShip() override;

  // Moves the follower to the ship's place in whole units plus its offset. The base tick is
  // not run: the ship's own state time stands still and it has no children to tick.
  void tick(double t, double dt) override;
  // The exhaust, then the hull over the root of the flame.
  void render() override;

  InterpolatedValue thrust{0, 4.0f, false};
  float heading = 0.0f;  // radians, kept in [0, 2 pi) by the derived ticks
  Renderable hull;
  ExhaustSpaceship exhaust;
  ObjectRef follower{this};
  Vector3 followerOffset{0, 0, 0};

 protected:
  // Places the exhaust 16 scaled units behind the ship along the heading, its y part flattened
  // to three quarters, turned by `roll`, and ticks it at the given flame length.
  void placeExhaust(float roll, float length, double t, double dt);
};
