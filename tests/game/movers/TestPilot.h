#pragma once
// The smallest enemy the movers need: a replicated drawable that owns a mover sequence, ticks
// it and takes its pose, answers the visibility test from a fixed play field and counts the
// attacks it is told to make on every peer.
#include "engine/core/ObjectRef.h"
#include "engine/core/RPC.h"
#include "engine/core/Renderable.h"
#include "game/movers/MoverOwner.h"
#include "game/movers/MoverSequence.h"

namespace motiontest {

class TestPilot : public Renderable, public MoverOwner {
  OXA_DECLARE_CLASS()
  TestPilot() = default;
  ~TestPilot() override;
  void tick(double t, double dt) override;
  void serializeState(Packet* p) override;

  MoverSequence* getMoverSequence() override { return static_cast<MoverSequence*>(sequenceRef.get()); }
  bool refreshVisibility() override;
  void attack(const Vector3& at, int32_t kind) override;
  EdgeRect getPlayfieldBounds() override { return bounds; }
  EdgeRect getZoomedPlayfieldBounds() override { return bounds; }

  // Server code: a pilot under the parent with its sequence, on every peer.
  static TestPilot* spawn(OxaBase* parent);

  // Weak: a role ending the session deletes its objects in any order.
  ObjectRef sequenceRef;
  MoverSequence* sequence = nullptr;
  EdgeRect bounds{-400.0f, 300.0f, 400.0f, -300.0f};
  float radius = 20.0f;
  int attacks = 0;
  int32_t lastAttackKind = -1;
};

// Every peer: links the pilot and its sequence both ways.
class PilotBindRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PilotBindRPC(OxaBase* t = nullptr, OxaBase* s = nullptr) : RPC(true, true, false, t), sequence(s) {}
  void serializeArgs(Packet* p) override;
  void execute() override;
  OxaBase* sequence;
};

// Every peer: the attack's body.
class PilotAttackRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit PilotAttackRPC(OxaBase* t = nullptr, int32_t k = 0) : RPC(true, true, false, t), kind(k) {}
  void serializeArgs(Packet* p) override;
  void execute() override;
  int32_t kind;
};

}  // namespace motiontest
