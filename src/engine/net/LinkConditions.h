#pragma once
// How badly the emulated link behaves. All zero (the default) is the perfect link: datagrams
// arrive in sending order, once, unchanged.
struct LinkConditions {
  double latency = 0.0;           // seconds added to every datagram
  double jitter = 0.0;            // up to this many seconds more, drawn per datagram (reorders)
  double lossPercent = 0.0;       // chance of a datagram vanishing
  double duplicatePercent = 0.0;  // chance of a datagram arriving twice (each copy its own delay)
};
