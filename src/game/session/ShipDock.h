#pragma once
// What a ship knows of one of its satellite docks. The docks and satellites live above the
// session, so the ship makes its docks by their class name (DOCK_CLASS) and works them through
// this face: the fields it reads for the docking pass, the look it sets, and the
// calls that set a dock up, lock it, and take or give up a satellite.
//
// A dock is an invisible mount point beside the ship: it lights up when a free satellite it
// could take comes near, and the one nearest to that satellite spins until it takes it.
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "engine/core/Renderable.h"

class PlayerInfo;
class SnapshotPacket;

class ShipDock : public Renderable {
 public:
  enum DisplayState { DISPLAY_IDLE = 1, DISPLAY_AVAILABLE = 2, DISPLAY_SELECTED = 3 };

  ShipDock();
  ~ShipDock() override = default;

  static constexpr const char* DOCK_CLASS = "SatelliteDock";

  // Remote calls sent by the ship inside its own call on every peer, or from its server code.
  virtual void sendConstruct(int32_t acceptedKind, PlayerInfo* player, ShipDock* prerequisite, Vector3 dockOffset) = 0;
  virtual void sendSetLocked(bool bLock) = 0;
  // The satellite (one of the satellite layer's children), or null to give up the held one.
  virtual void sendInstallSatellite(OxaBase* satellite) = 0;
  // The savegame part of the dock, written or read by the packet's direction.
  virtual void serializeSavegame(int32_t savegameType, SnapshotPacket* packet) = 0;
  // Whether the object is a satellite of the kind this dock takes.
  virtual bool acceptsKindOf(OxaBase* satellite) const = 0;

  // Free for the satellite: not locked, empty, of its kind, and its prerequisite (if any) full.
  bool isFreeFor(OxaBase* satellite) const;
  OxaBase* heldSatellite() const { return satellite.get(); }
  // The look of the docking pass: idle hides the dock; available shows frame 0 of its
  // picture, selected frame 1.
  void setDisplayState(int32_t displayState);

  int32_t kind = 0;
  ObjectRef player;
  ObjectRef prerequisite;
  // From the ship's steering position, before the view's rotation; z is 0.
  Vector3 offset{0, 0, 0};
  ObjectRef satellite;
  int32_t dockState = DISPLAY_IDLE;
  bool bLocked = false;
};
