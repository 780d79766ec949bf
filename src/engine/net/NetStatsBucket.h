#pragma once
// Traffic of one connection during one second; buckets tile the time line.
#include <array>
#include <cstdint>

struct NetStatsBucket {
  // The command codes the network role counts (SPAWNOBJ, SPAWNNAMED, COPYOBJ, RPC).
  static constexpr int COMMAND_CODES = 4;
  // Every datagram is counted with the IPv4 (20) and UDP (8) headers it travels in.
  static constexpr uint32_t HEADER_BYTES = 28;

  uint32_t packetsOut = 0;
  uint32_t packetsIn = 0;
  uint32_t bytesOut = 0;
  uint32_t bytesIn = 0;
  uint32_t resendRequests = 0;
  uint32_t resends = 0;
  uint32_t packetsLost = 0;
  uint32_t outOfOrder = 0;
  double startTime = 0.0;
  double endTime = 1.0;
  double duration = 1.0;
  std::array<uint32_t, COMMAND_CODES> commandCounts{};

  explicit NetStatsBucket(double start = 0.0) : startTime(start), endTime(start + 1.0) {}

  // Zeroes the counters; the time span stays.
  void reset();
  // Adds every counter of the other bucket.
  void accumulate(const NetStatsBucket& other);
};
