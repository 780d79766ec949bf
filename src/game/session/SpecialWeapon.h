#pragma once
// The base of the ship's second weapon: it watches the owner's missile control and, on the
// server, spends one missile per press while the ship is alive and launches what its kind
// launches. The ship ticks and draws it; it is registered but not in the object tree.
#include "game/core/GameObject.h"

class PlayerInfo;

class SpecialWeapon : public GameObject {
  OXA_DECLARE_CLASS()
  static constexpr int32_t SHIP_ALIVE = 3;

  // The ship's launcher lives above the session: the ship makes it by this class name.
  static constexpr const char* LAUNCHER_CLASS = "MissileLauncher";

  void tick(double t, double dt) override;
  // Every peer: the player whose ship carries it.
  virtual void local_setOwner(PlayerInfo* owner);
  // Every peer: what is launched from the point (z is 0); nothing here.
  virtual void local_launch(Vector3 at, float angle);

  // Remote calls, run on every peer; only the server sends them.
  static void setOwner(SpecialWeapon* weapon, PlayerInfo* owner);
  static void launch(SpecialWeapon* weapon, Vector3 at, float angle);
};
