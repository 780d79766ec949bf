/*
 * Returns true only for the refusal that fails the packet, so fields read afterwards as zero log
 * no further warnings.
 */
#include "engine/net/RefuseValue.h"

#include <string>

#include "engine/core/LogWarning.h"
#include "engine/net/Packet.h"

bool refuseValue(Packet* p, bool bAccepted, int32_t value, const char* where, const char* what) {
  if (p->bWriting || !p->ok() || bAccepted) return false;
  logWarning(where, "%s %d refused.", what, value);
  p->fail(std::string(what) + " out of range");
  return true;
}
