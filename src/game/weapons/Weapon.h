#pragma once
// The primary weapon of a player's ship and the base of the ten weapon types. The ship holds
// one, ticks and draws it, and makes a new one for every change of type or power level.
//
// The server decides when it fires: a fresh press fires at once (at half the heat cost) when
// the last shot is at least tapInterval old, a held button every firePeriod, and nothing while
// the ship is not flying or is overheated. The shot itself is the remote call fire, which runs
// the type's local_fire on every peer, so every peer makes the same projectiles with the same
// ids inside it.
#include <cstdint>

#include "game/session/ShipWeapon.h"

class PlayerInfo;
class PlayerObject;

class Weapon : public ShipWeapon {
  OXA_DECLARE_CLASS()
  Weapon();

  void sendOwner(PlayerInfo* owner) override { setOwnerRemote(this, owner); }
  void sendPowerLevel(int32_t level) override { setPowerLevel(this, level); }

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;

  // Server: the shot from the owner ship's position along its heading.
  virtual void fireFromOwner();
  // Server, on the edges of a run of firing ticks (the continuous weapons' beams).
  virtual void startFiring() {}
  virtual void stopFiring() {}
  // Every peer: the owner, and the power level back to 0.
  virtual void setOwner(PlayerInfo* owner);
  // Every peer: the type's shot pattern from the muzzle along the angle.
  virtual void local_fire(Vector3 at, float fireAngle);
  // Every peer: the level; the server of a game on one machine keeps it in the profile.
  virtual void local_setPowerLevel(int32_t level);

  // A new weapon of the type, not yet registered or owned. A number outside the table is the
  // program's fault: every reader of a peer's message or a file checks the type first.
  static Weapon* createByType(int32_t type);
  // The type's class name, or null outside 0 .. TYPE_COUNT - 1.
  static const char* typeName(int32_t type);

  // Remote calls, run on every peer; only the server sends them.
  static void setOwnerRemote(Weapon* weapon, PlayerInfo* owner);
  static void fire(Weapon* weapon, Vector3 at, float fireAngle);
  static void setPowerLevel(Weapon* weapon, int32_t level);

  // The owning record, or null: a record torn down before its ship leaves a weapon without
  // one for a frame, and such a weapon neither fires nor counts.
  PlayerInfo* ownerRecord() const;
  // The owner's ship, or null.
  PlayerObject* ownerShip() const;

  double firePeriod = 1.0;
  double tapInterval = 0.15;
  double lastShotTime = 0.0;
  double holdTime = 0.0;
  float heatCost = 0.0f;
  bool bFiring = false;
  double statTimer = 0.0;
  double statInterval = 1.0;

 private:
  // Server, in a game on one machine: a second of play for the profile's wave record.
  void sampleStatistics(double dt);
};
