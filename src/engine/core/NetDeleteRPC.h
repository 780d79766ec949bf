#pragma once
// NETDELETE: the network-wide deletion of a registered object. Its target is the session's
// root object; every peer that knows the object unregisters and deletes it.
#include "engine/core/RPC.h"

class NetDeleteRPC : public RPC {
  OXA_DECLARE_CLASS()
  NetDeleteRPC() : RPC(true, true, false, nullptr) {}
  NetDeleteRPC(OxaBase* root, OxaBase* aObject) : RPC(true, true, false, root), object(aObject) {}

  void serializeArgs(Packet* packet) override;
  void describeArgs(PropertyContainer* container) override;
  // Nothing happens for an object this peer does not have (it arrives as null).
  void execute() override;

  OxaBase* object = nullptr;
};
