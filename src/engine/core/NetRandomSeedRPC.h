#pragma once
// The replicated reseed: every peer restarts its replicated generator from the same seed, so
// the waves they build agree.
#include <cstdint>

#include "engine/core/RPC.h"

class NetRandomSeedRPC : public RPC {
  OXA_DECLARE_CLASS()
  NetRandomSeedRPC() : RPC(true, true, false, nullptr) {}
  NetRandomSeedRPC(OxaBase* aTarget, uint32_t aSeed) : RPC(true, true, false, aTarget), seed(aSeed) {}

  void serializeArgs(Packet* packet) override;
  void describeArgs(PropertyContainer* container) override;
  void execute() override;

  // The stub: reseeds every peer's replicated generator.
  static void send(OxaBase* target, uint32_t seed);
  // A fresh seed from two local draws, the first in the low 16 bits.
  static uint32_t drawSeed();

  uint32_t seed = 0;
};
