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

  // The respawn corona, made by the weapons' side (this layer cannot name it): created,
  // registered, started for the owner and the seconds, post-replicated and post-spawned.
  using CoronaMaker = ShipAttachment* (*)(PlayerInfo* owner, double seconds);
  static CoronaMaker coronaMaker;

  bool bDrawnBehind = false;   // drawn before the ship's weapons and hull
  bool bProtectsShip = false;  // while carried, the ship takes no damage and makes no crash test
};
