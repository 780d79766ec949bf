#pragma once
// Something a player's ship carries in its attachment container besides its weapons: the ship
// ticks the container, draws each attachment behind or in front of itself, clears the
// container when it waits or explodes, and takes no harm while one of them protects it.
#include "game/core/GameObject.h"

class PlayerInfo;

class ShipAttachment : public GameObject {
  OXA_DECLARE_CLASS()
  // Every peer: the player whose ship carries it.
  virtual void local_setOwner(PlayerInfo* owner);
  // Remote call, run on every peer; only the server sends it.
  static void setOwner(ShipAttachment* attachment, PlayerInfo* owner);

  // The respawn corona lives above the session: the ship makes it by this class name and,
  // inside its spawn, starts it for the owner and the seconds it lasts (the corona's own
  // remote call; an attachment without one is the program's fault).
  static constexpr const char* CORONA_CLASS = "CoronaEffect";
  virtual void sendStart(PlayerInfo* owner, double seconds);

  bool bDrawnBehind = false;   // drawn before the ship's weapons and hull
  bool bProtectsShip = false;  // while carried, the ship takes no damage and makes no crash test
};
