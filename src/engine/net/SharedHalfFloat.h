#pragma once
// A remote call's float argument as a half float that the sender continues with too: the
// server runs its own call with exactly the number its clients read, so the peers' movers and
// paths start from the same values (as Packet::doDoubleAsFloat does for full floats).
class Packet;

void doSharedHalfFloat(Packet* packet, float& value);
// The number a half float carries for value: what every peer reads of it.
float halfFloatValue(float value);
