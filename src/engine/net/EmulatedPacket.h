#pragma once
// One datagram on its way through the in-process emulated link.
#include <cstdint>
#include <vector>

#include "engine/net/NetAddress.h"

struct EmulatedPacket {
  NetAddress source;
  NetAddress destination;
  std::vector<uint8_t> data;
  double timeQueued = 0.0;
  // When the receiver may fetch it: timeQueued, plus the drawn delay when the link is
  // set to misbehave.
  double timeDue = 0.0;
};
