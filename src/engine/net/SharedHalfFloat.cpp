#include "engine/net/SharedHalfFloat.h"

#include "engine/net/Packet.h"

void doSharedHalfFloat(Packet* packet, float& value) {
  packet->doHalfFloat(value);
  if (packet->bWriting) value = halfFloatValue(value);
}

float halfFloatValue(float value) {
  Packet copy(Packet::FLAG_NETWORK, 16);
  copy.doHalfFloat(value);
  copy.rewindToRead();
  copy.doHalfFloat(value);
  return value;
}
