#include "engine/net/SharedHalfFloat.h"

#include "engine/net/Packet.h"

void doSharedHalfFloat(Packet* packet, float& value) {
  packet->doHalfFloat(value);
  if (!packet->bWriting) return;
  Packet copy(Packet::FLAG_NETWORK, 16);
  copy.doHalfFloat(value);
  copy.rewindToRead();
  copy.doHalfFloat(value);
}
