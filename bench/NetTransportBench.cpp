// The network transport on its per-step path: datagrams written and read per second, and what a
// peer sending 100 reliable messages of 200 bytes a second puts on the wire, headers and
// acknowledgements included.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/net/NetClock.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetHost.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"

namespace {

// Payload byte i is i * 7 cut to eight bits, so byte 37 holds 259 - 256 = 3. Size 0 skips the loop
// and gives the empty message used as acknowledgement or keep-alive.
std::unique_ptr<Packet> message(int size) {
  auto p = std::make_unique<Packet>(Packet::FLAG_NETWORK, -1);
  for (int i = 0; i < size; ++i) {
    uint8_t b = static_cast<uint8_t>(i * 7);
    p->doRaw(b);
  }
  return p;
}

// Member order matters: the network is built from the clock and both hosts from the network.
struct Pair {
  ManualNetClock clock;
  OxaNetwork network{clock, true};
  NetHost server{network, "BVM", "S", 2, true, 4.05};
  NetHost client{network, "BVM", "C", 2, false, 4.05};
  Pair() {
    server.maxConnections = 4;
    client.maxConnections = 1;
    server.hostUID = 0x12345678;
    server.attachConnection(new NetConnection(network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    client.attachConnection(new NetConnection(network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    // The connect needs the server's address, so both connections are attached first. The server
    // then handles the request before the client reads the reply; the benchmarks rely on this
    // having filled server.nodes.
    client.sendConnect(server.connection->address);
    server.service();
    client.service();
  }
};

void BM_SendAndReceiveOneChunkMessage(benchmark::State& state) {
  Pair pair;
  auto m = message(static_cast<int>(state.range(0)));
  Node* toClient = pair.server.nodes.front().get();
  auto empty = message(0);
  for (auto _ : state) {
    // The unique_ptr keeps ownership, so one message serves every iteration.
    pair.server.sendMessage(m.get(), toClient);
    pair.client.service();
    pair.client.sendToAll(empty.get());  // the acknowledgement that releases the kept copy
    pair.server.service();
    pair.clock.advance(0.001);
  }
  state.SetItemsProcessed(state.iterations());
  // Payload only: argument 200 counts 200 bytes an iteration, argument 0 none.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendAndReceiveOneChunkMessage)->Arg(0)->Arg(200)->Arg(512);

// 20 network steps a second, 5 messages of 200 bytes each step, one keep-alive each way.
void BM_WireBytesOfHundredMessagesASecond(benchmark::State& state) {
  double bytesPerSecond = 0.0;
  for (auto _ : state) {
    Pair pair;
    auto m = message(200);
    auto empty = message(0);
    Node* toClient = pair.server.nodes.front().get();
    uint32_t before = pair.server.connection->currentStatsBucket()->bytesOut;
    pair.server.connection->totalStats.reset();
    const int steps = 20 * 10;
    for (int step = 0; step < steps; ++step) {
      for (int i = 0; i < 5; ++i) pair.server.sendMessage(m.get(), toClient);
      // Sent before the client reads this step's five messages, so it can acknowledge only earlier
      // steps.
      pair.client.sendToAll(empty.get());
      pair.client.service();
      pair.server.service();
      pair.clock.advance(0.05);
    }
    NetConnection* c = pair.server.connection;
    uint32_t out = c->totalStats.bytesOut + c->currentStatsBucket()->bytesOut - before;
    uint32_t in = c->totalStats.bytesIn + c->currentStatsBucket()->bytesIn;
    // 200 steps of 0.05 s are 10 simulated seconds, so the divisor must follow both. The payload
    // alone is 1000 * 200 / 10 = 20000 bytes a second.
    bytesPerSecond = (out + in) / 10.0;
  }
  // Each iteration overwrites the figure, so the last one is reported.
  state.counters["wire_bytes_per_second"] = bytesPerSecond;
}
BENCHMARK(BM_WireBytesOfHundredMessagesASecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
