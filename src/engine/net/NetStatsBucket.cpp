/*
 * Zeroes and sums a bucket's counters field by field, leaving its time span alone; a counter added
 * to the struct must be named in both functions to take part.
 */
#include "engine/net/NetStatsBucket.h"

void NetStatsBucket::reset() {
  packetsOut = packetsIn = bytesOut = bytesIn = 0;
  resendRequests = resends = packetsLost = outOfOrder = 0;
  commandCounts.fill(0);
}

void NetStatsBucket::accumulate(const NetStatsBucket& o) {
  packetsOut += o.packetsOut;
  packetsIn += o.packetsIn;
  bytesOut += o.bytesOut;
  bytesIn += o.bytesIn;
  resendRequests += o.resendRequests;
  resends += o.resends;
  packetsLost += o.packetsLost;
  outOfOrder += o.outOfOrder;
  for (int i = 0; i < COMMAND_CODES; ++i) commandCounts[i] += o.commandCounts[i];
}
