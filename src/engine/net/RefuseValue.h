#pragma once
// A reader's check of a number it has just read from a peer or a file: a value the reader
// cannot accept fails the packet (the rest of it is refused) with the line
// "WARNING: where(): <what> <value> refused." and the failure "<what> out of range".
#include <cstdint>

class Packet;

// True when it refused; a packet being written, or one that has already failed, passes.
bool refuseValue(Packet* p, bool bAccepted, int32_t value, const char* where, const char* what);
