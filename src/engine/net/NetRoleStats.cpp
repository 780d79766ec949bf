// The network role's debug statistics display.
#include "engine/core/Oxa.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontGDI.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetRole.h"
#include "engine/net/NetStatsGraph.h"

// Builds the text without drawing or changing anything, so a caller can read it with no font. The
// packet and byte figures come from the connection's running totals, the command counts from one
// bucket. With no connection both stay at zero and the lines are still listed.
std::vector<std::string> NetRole::statsLines() const {
  std::vector<std::string> lines;
  // Callers cast size_t and unsigned counters to int, since the arguments go through a format
  // string and must match its %d.
  auto add = [&](const char* format, auto... args) { lines.push_back(formatString(format, args...)); };
  add("hostUID: %08x", hostUID);
  NetStatsBucket total;
  NetStatsBucket second;
  size_t simulated = 0;
  if (connection) {
    total = connection->totalStats;
    // The newest bucket, whose second may still be running, so these counts can grow between
    // frames. Commands of the current step join it only once flushOutgoing has run.
    if (!connection->getBuckets().empty()) second = connection->getBuckets().back();
    simulated = connection->inQsimulated.size();
  }
  lines.push_back("STATS (in/out)");
  add("packets: %8d %8d", static_cast<int>(total.packetsIn), static_cast<int>(total.packetsOut));
  add("bytes:   %8d %8d", static_cast<int>(total.bytesIn), static_cast<int>(total.bytesOut));
  add("packetsLost: %d", static_cast<int>(total.packetsLost));
  add("resendRequests: %d", static_cast<int>(total.resendRequests));
  add("resends: %d", static_cast<int>(total.resends));
  add("outOfOrder: %d", static_cast<int>(total.outOfOrder));
  add("STATE: %d", static_cast<int>(state));
  add(isServer() ? "--- SERVER objectMap (%d) ---" : "--- CLIENT objectMap (%d) ---", static_cast<int>(objectMap.size()));
  lines.push_back("--- PACKET CONTENTS ---");
  add("SPAWNOBJ: %d ", static_cast<int>(second.commandCounts[SPAWNOBJ]));
  add("SPAWNNAMED: %d ", static_cast<int>(second.commandCounts[SPAWNNAMED]));
  add("COPYOBJ: %d ", static_cast<int>(second.commandCounts[COPYOBJ]));
  add("RPC: %d ", static_cast<int>(second.commandCounts[RPC_CALL]));
  add("  -- inQsimulated %d", static_cast<int>(simulated));
  add("--- %d NODES ---", countConnections());
  for (const auto& node : nodes) {
    add("nodeUID: %08x (%s) ping: %.3lf", node->UID, node->address.toString().c_str(), node->ping);
    add("  -- sequenceIn %d", static_cast<int>(node->sequenceIn));
    add("  -- outQunacked %d", static_cast<int>(node->outQunacked.size()));
    // Chunks here normally wait for an earlier sequence to arrive; those in inQcontiguous are in
    // order but their message still lacks its last fragment.
    add("  -- inQarrived %d", static_cast<int>(node->inQarrived.size()));
    add("  -- inQcontiguous %d", static_cast<int>(node->inQcontiguous.size()));
  }
  // One queue shared by all nodes: Node::joinMessages puts every completed message here.
  add("  -- inQready %d", static_cast<int>(readyMessages.size()));
  lines.push_back("OUTGOING RPCs");
  const auto& classes = RuntimeClassManager::getInstance()->classArray;
  // Slot i belongs to the class with index i, as queueRPC counts them. tick fills rpcCountLast
  // when a network step ends, so this shows the last finished step, not the one being gathered.
  for (size_t i = 0; i < classes.size() && i < rpcCountLast.size(); ++i)
    if (rpcCountLast[i] > 0) add("%d x %s", rpcCountLast[i], classes[i]->name.c_str());
  return lines;
}

void NetRole::dumpStats(float x, float y, float z, FontGDI* font) {
  (void)z;
  if (!oxa || !(oxa->debugLevel & 512)) return;
  const std::vector<std::string> lines = statsLines();
  if (font) {
    float lineY = y;
    for (const std::string& line : lines) {
      // Advanced before drawing, so the first line sits 20 pixels below y: y = 10 gives 30, 50,
      // 70.
      lineY += 20.0f;
      font->drawText(static_cast<int32_t>(x), static_cast<int32_t>(lineY), "%s", line.c_str());
    }
  }
  if (!connection) return;
  // Three graphs side by side along the bottom of the virtual screen.
  const NetStatsGraph::Counter counters[3] = {&NetStatsBucket::bytesIn, &NetStatsBucket::bytesOut,
                                              &NetStatsBucket::resends};
  const char* labels[3] = {"bytes in", "bytes out", "resends"};
  for (int i = 0; i < 3; ++i) {
    // Left edges fall at -390, -130 and 130; each graph is 240 wide, which leaves a gap of 20.
    const float left = -390.0f + 260.0f * static_cast<float>(i);
    NetStatsGraph::compute(connection->getBuckets(), counters[i], left, -200.0f, left + 240.0f, -290.0f)
        .draw(font, labels[i]);
  }
}
