#pragma once
// What a ship knows of its primary weapon. The weapons live above the session, so the ship
// makes one by the class name of its type and reaches it through this face: its type and
// power level (the savegame writes them) and the two calls of a weapon change.
#include <cstdint>

#include "game/app/StoredRange.h"
#include "game/core/GameObject.h"

class PlayerInfo;

class ShipWeapon : public GameObject {
 public:
  static constexpr int32_t TYPE_COUNT = 10;
  static constexpr int32_t NO_TYPE = 10;
  static constexpr int32_t TYPE_MACHINE_GUN = 7;
  // The top power level: a raise there keeps it.
  static constexpr int32_t LEVEL_LIMIT = storedTop(StoredNumber::WEAPON_LEVEL);
  static_assert(storedTop(StoredNumber::WEAPON_TYPE) == TYPE_COUNT - 1);

  // One power level more, up to the top.
  static constexpr int32_t raisedLevel(int32_t level) { return raiseStored(StoredNumber::WEAPON_LEVEL, level); }

  // The C++ class name of a weapon type, or null outside 0 .. TYPE_COUNT - 1.
  static const char* className(int32_t type);

  // Remote calls of a weapon change, sent by the ship inside its own call on every peer.
  virtual void sendOwner(PlayerInfo* owner) = 0;
  virtual void sendPowerLevel(int32_t level) = 0;

  int32_t type = NO_TYPE;
  int32_t powerLevel = -1;
};
