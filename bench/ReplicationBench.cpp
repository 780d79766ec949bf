// The network role on its per-step path: a server with 500 replicated objects whose state
// changes every network step, and three clients following it over the emulated link. Reports
// the CPU time of one network step of all four roles and the bytes a second each client gets.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Oxa.h"
#include "engine/core/RootObject.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Client.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetConnection.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Server.h"

namespace benchobjects {
// A replicated object class under a hidden name, as the game's are.
class Ship : public OxaBase {
  OXA_DECLARE_CLASS()
};
RuntimeClass oxaClass_Ship(RuntimeClass::hiddenName(0x5b1c0001u), 0x5b1c0001u, makeRegisteredObject<Ship>,
                           OxaBase::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(Ship)
}  // namespace benchobjects

namespace {
constexpr double STEP = 0.05;

class BenchServer : public Server {
 public:
  explicit BenchServer(OxaNetwork& n) : Server(n, "BVM", "Host", GAME_LAN, 4, 4.05, STEP) {}
  OxaBase* createRootObject() override { return new RootObject(); }
};

struct Session {
  ManualNetClock clock{10.0};
  Oxa engine;
  OxaNetwork network{clock, true};
  std::unique_ptr<BenchServer> server;
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<OxaBase*> ships;

  Session() {
    RuntimeClassManager::getInstance()->build();
    engine.pOxaNetwork = &network;
    engine.timer.previousFrameStart = 0.0;
    engine.timer.frameStart = STEP;  // one network step per frame
    server = std::make_unique<BenchServer>(network);
    server->attachConnection(new NetConnection(network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
    server->start();
    server->makeCurrent();
    for (int i = 0; i < 500; ++i) {
      OxaBase* ship = new benchobjects::Ship();
      server->registerObject(ship);
      OxaBase::netAddChild(server->root, ship);
      ships.push_back(ship);
    }
    NetRole::clearCurrent();
    for (int i = 0; i < 3; ++i) {
      clients.push_back(std::make_unique<Client>(network, "BVM", "Pilot", NetRole::GAME_LAN, 4.05, STEP));
      clients.back()->attachConnection(new NetConnection(network, NetAddress::of(NetAddress::LOCALHOST, 0)), true);
      clients.back()->start(server->connection->address);
    }
    for (int i = 0; i < 40; ++i) frame(i);
  }
  ~Session() {
    clients.clear();
    server.reset();
    engine.pOxaNetwork = nullptr;
  }
  void frame(int32_t stateNumber) {
    server->makeCurrent();
    for (OxaBase* ship : ships) OxaBase::netSetState(ship, stateNumber);
    NetRole::clearCurrent();
    const double t = clock.now();
    server->tick(t, STEP);
    for (auto& c : clients) c->tick(t, STEP);
    clock.advance(STEP);
  }
};

void BM_ServerWith500ChangingObjectsAndThreeClients(benchmark::State& state) {
  Session session;
  int32_t n = 0;
  const uint32_t bytesBefore = session.server->connection->totalStats.bytesOut;
  for (auto _ : state) session.frame(++n);
  const double seconds = static_cast<double>(state.iterations()) * STEP;
  const double bytesPerClient =
      static_cast<double>(session.server->connection->totalStats.bytesOut - bytesBefore) / 3.0 / seconds;
  state.counters["bytes/s per client"] = bytesPerClient;
  state.counters["clients in step"] = static_cast<double>(
      session.clients[0]->objectMap.size() == session.server->objectMap.size() && session.clients[0]->quitReason == 0);
}
BENCHMARK(BM_ServerWith500ChangingObjectsAndThreeClients)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
