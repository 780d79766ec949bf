#pragma once
// The mine a ship's launcher drops when the alternative-super option is on: it stays where it
// was dropped, pulls energy in, and after one second goes off with the missile's blast.
#include "game/core/GameObject.h"

class PlayerInfo;

class SuperMine : public GameObject {
  OXA_DECLARE_CLASS()
  void tick(double t, double dt) override;

  virtual void local_launch(PlayerInfo* owner, Vector3 at);
  virtual void local_explode();

  // Remote calls, run on every peer; only the server sends them.
  static void launch(SuperMine* mine, PlayerInfo* owner, Vector3 at);
  static void explode(SuperMine* mine);

  double fuse = 1.0;  // seconds left, counted by the server
};
