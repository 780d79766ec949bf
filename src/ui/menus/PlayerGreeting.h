#pragma once
// The main menu's greeting of the current player: lights up under the pointer, opens the
// player list on a click, and asks for a name for as long as the current player has none.
#include "engine/core/OxaBase.h"

class SpriteDrawable;

class PlayerGreeting : public OxaBase {
 public:
  PlayerGreeting();
  ~PlayerGreeting() override = default;

  void tick(double time, double dt) override;

  SpriteDrawable* helloText = nullptr;  // a child
};
