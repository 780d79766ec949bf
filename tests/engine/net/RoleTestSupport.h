#pragma once
// A role without a connection for the unit tests: what it would send is taken from its
// outgoing packet and handed to another role by the test.
#include <memory>

#include "engine/net/NetRole.h"

namespace roletest {

struct BareRole : NetRole {
  BareRole(OxaNetwork& n, bool bServer) : NetRole(n, GAME_LAN, "BVM", "Pilot", bServer, 4.05, 0.05) {}
  std::unique_ptr<Packet> take() {
    auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, outgoing.size());
    p->append(&outgoing);
    p->rewindToRead();
    outgoing.reset();
    return p;
  }
  // Runs what another role sent, as this role.
  void receive(Packet* message) {
    makeCurrent();
    processMessage(message);
  }
};

}  // namespace roletest
