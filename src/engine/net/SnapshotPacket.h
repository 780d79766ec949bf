#pragma once
// The packet of savegames: a graph of objects written with ids local to the packet, so it
// can be rebuilt in another session where the saved network ids mean nothing. The first
// reference to an object writes the object itself (class, state, registered flag); later
// ones write its packet-local id. Reading makes the objects again with their classes'
// factories, registers those that were registered and rebuilds every reference.
//
// A stored snapshot is a per-user file: a class that cannot be made, a nesting deeper than
// any saved game, or a cut-off record fails the packet (the caller refuses the savegame with
// a warning). The objects made for a failed read are released with the packet.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/net/Packet.h"

class SnapshotPacket : public Packet {
 public:
  // Objects nested deeper than this in one snapshot are refused (the reader recurses).
  static constexpr int MAX_DEPTH = 200;

  explicit SnapshotPacket(int32_t size = -1);
  ~SnapshotPacket() override;

  bool doPointer2(OxaBase*& object) override;
  // Binds an object both sides already have before any reference to it.
  void doObjectID(OxaBase* object);

  std::unordered_map<OxaBase*, uint32_t> objectToId;
  uint32_t nextId = 1;

 private:
  // An object reading met: one it made (and whether it registered it) or one bound by id.
  // Held weakly, since a reader may let an object go before the packet ends.
  struct Met {
    Met(OxaBase* o, bool made) : bMade(made) { ref.setTarget(o); }
    ObjectRef ref;
    bool bMade;
    bool bRegistered = false;
  };
  bool readObject(uint32_t id, OxaBase*& object);
  Met* meet(uint32_t id, OxaBase* o, bool made);

  int depth = 0;
  // In the order met.
  std::vector<std::unique_ptr<Met>> met;
  std::unordered_map<uint32_t, Met*> idToObject;
};
