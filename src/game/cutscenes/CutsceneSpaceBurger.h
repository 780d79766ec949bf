#pragma once
// The story scene on the way to the fifth planet: the players' ship flies in past a red sun to
// a space-burger outlet and greets it; a choir bursts out while two glows flare up behind the
// burger, the partner off screen tells the ship off in captions, and the ship flies on to the
// lower right. No music of its own: the map's theme plays on, turned nearly silent under the
// choir and back up after it.
#include "game/cutscenes/Cutscene.h"

class Renderable;

class CutsceneSpaceBurger : public Cutscene {
 public:
  static constexpr double COVER_TIME = 55.1;
  static constexpr double DONE_TIME = 57.1;

  CutsceneSpaceBurger();
  ~CutsceneSpaceBurger() override = default;

  void tickContents(double t, double dt) override;

  // The glows behind the burger, at scale 0 until the choir starts; owned by the sprite layer.
  Renderable* coronaOrange = nullptr;
  Renderable* coronaYellow = nullptr;
};
