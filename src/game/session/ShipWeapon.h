#pragma once
// What a ship knows of its primary weapon. The weapons live above the session, so the ship
// makes one through the maker that the weapons install, and reaches it through this face:
// its type and power level (the savegame writes them) and the two calls of a weapon change.
#include <cstdint>

#include "game/core/GameObject.h"

class PlayerInfo;

class ShipWeapon : public GameObject {
 public:
  static constexpr int32_t TYPE_COUNT = 10;
  static constexpr int32_t NO_TYPE = 10;
  static constexpr int32_t TYPE_MACHINE_GUN = 7;

  // A new weapon of a type 0 .. TYPE_COUNT - 1, not yet registered or owned.
  using Maker = ShipWeapon* (*)(int32_t type);
  static Maker maker;

  // Remote calls of a weapon change, sent by the ship inside its own call on every peer.
  virtual void sendOwner(PlayerInfo* owner) = 0;
  virtual void sendPowerLevel(int32_t level) = 0;

  int32_t type = NO_TYPE;
  int32_t powerLevel = -1;
};
