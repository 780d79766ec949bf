/*
 * Rounds the writer's own value after writing it, so both ends continue with one number.
 */
#include "engine/net/SharedHalfFloat.h"

#include "engine/net/Packet.h"

void doSharedHalfFloat(Packet* packet, float& value) {
  packet->doHalfFloat(value);
  if (packet->bWriting) value = halfFloatValue(value);
}

float halfFloatValue(float value) { return Packet::halfFloatOf(Packet::halfFloatBits(value)); }
