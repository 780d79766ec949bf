#pragma once
// One of the six mount points around a player's ship. It follows the ship's steering position
// at its offset, turned with the view; it carries, ticks and draws the satellite it holds (a
// held satellite is in no other container) and destroys one that has used itself up. Taking
// a satellite first lets the held one go, back into the satellite layer with a drift away.
#include <cstdint>

#include "game/session/ShipDock.h"

class PlayerInfo;
class Satellite;

class SatelliteDock : public ShipDock {
  OXA_DECLARE_CLASS()
  SatelliteDock();
  ~SatelliteDock() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;

  void sendConstruct(int32_t acceptedKind, PlayerInfo* owner, ShipDock* before, Vector3 dockOffset) override {
    construct(this, acceptedKind, owner, before, dockOffset);
  }
  void sendSetLocked(bool bLock) override { setLocked(this, bLock); }
  void sendInstallSatellite(OxaBase* s) override;
  // The dock's binding in the snapshot, then its satellite's type (-1 for none). Reading makes
  // a satellite of that type on every peer and docks it here; a type outside the table is left
  // out with a "WARNING: " line.
  void serializeSavegame(int32_t savegameType, SnapshotPacket* packet) override;
  bool acceptsKindOf(OxaBase* candidate) const override;

  // Every peer.
  virtual void local_construct(int32_t acceptedKind, PlayerInfo* owner, ShipDock* before, Vector3 dockOffset);
  virtual void local_setLocked(bool bLock) { bLocked = bLock; }
  virtual void local_installSatellite(Satellite* s);

  // Remote calls, run on every peer; only the server sends them.
  static void construct(SatelliteDock* dock, int32_t acceptedKind, PlayerInfo* owner, ShipDock* before,
                        Vector3 dockOffset);
  static void setLocked(SatelliteDock* dock, bool bLock);
  static void installSatellite(SatelliteDock* dock, Satellite* s);

  Satellite* held() const;
  // Where the dock stands this frame: the ship's steering position and the turned offset.
  void follow();
};
