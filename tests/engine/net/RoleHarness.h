#pragma once
// The multi-peer harness of the session tests: a server role and one to three client roles
// in one process over the emulated link (or real sockets on 127.0.0.1), driven with a fixed
// frame time on the test's clock. After a scenario it compares the peers' registries (ids,
// classes, states) and their replicated generators and names the first divergence.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "NetTestSupport.h"
#include "RoleTestObjects.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Client.h"
#include "engine/net/NetConnection.h"
#include "engine/net/Server.h"

namespace roletest {

// The root a test server makes: the test root unless a harness names another.
using RootFactory = OxaBase* (*)();

class TestServer : public Server {
 public:
  explicit TestServer(OxaNetwork& n, double stepPeriod, RootFactory rootFactory = nullptr)
      : Server(n, "BVM", "Host", GAME_LAN, 4, 4.05, stepPeriod), makeRoot(rootFactory) {}
  OxaBase* createRootObject() override { return makeRoot ? makeRoot() : new TestRoot(); }
  RootFactory makeRoot;
};

class RoleHarness {
 public:
  explicit RoleHarness(bool bEmulated = true, double stepPeriod = 0.05, RootFactory rootFactory = nullptr)
      : env(bEmulated) {
    RuntimeClassManager::getInstance()->build();
    server = std::make_unique<TestServer>(*env.network, stepPeriod, rootFactory);
    attach(*server);
    server->start();
  }
  ~RoleHarness() {
    clients.clear();
    server.reset();
  }

  // A client's step period below the frame time makes it take every message in the frame the
  // server sent it, so both tick the same frames from the same calls.
  Client* addClient(const std::string& name = "Pilot", double clientStepPeriod = 0.05) {
    clients.push_back(std::make_unique<Client>(*env.network, "BVM", name, NetRole::GAME_LAN, 4.05, clientStepPeriod));
    Client* c = clients.back().get();
    attach(*c);
    c->start(server->connection->address);
    return c;
  }
  // One frame of every role, then the clock moves on.
  void frame() {
    env.engine->timer.previousFrameStart = 0.0;
    env.engine->timer.frameStart = frameTime;
    const double t = env.clock.now();
    if (server) server->tick(t, frameTime);
    for (auto& c : clients) c->tick(t, frameTime);
    if (!env.network->bEmulateLocalhost) usleep(1000);
    env.clock.advance(frameTime);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until every client holds a server node and has processed its first message.
  bool connectAll(int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      bool bAll = true;
      for (auto& c : clients) bAll = bAll && !c->bFirstMessage;
      if (bAll) return true;
      frame();
    }
    return false;
  }
  // Runs code as the server's own, outside any remote call (as game code between frames).
  template <class F>
  void asServer(F&& f) {
    server->makeCurrent();
    f();
    NetRole::clearCurrent();
  }

  // "" when the peer holds exactly the server's objects, states and generator position. With
  // bStates false the states are not compared: a peer that joined late took them from a copy
  // whose numbers are rounded (half floats), and what it computes from them stays that near.
  std::string firstDivergence(NetRole& peer, bool bStates = true) {
    if (peer.objectMap.size() != server->objectMap.size())
      return formatString("%zu objects, the server has %zu", peer.objectMap.size(), server->objectMap.size());
    for (auto& [id, o] : server->objectMap) {
      OxaBase* mine = peer.findObject(static_cast<uint32_t>(id));
      if (!mine) return formatString("object %d is missing", id);
      if (mine->getRuntimeClass() != o->getRuntimeClass()) return formatString("object %d has another class", id);
      if (bStates && stateOf(*server, o) != stateOf(peer, mine))
        return formatString("object %d has another state (%s)", id, typeid(*o).name());
    }
    if (!(peer.random == server->random)) return "the replicated generators are out of step";
    return "";
  }

  nettest::NetEngine env;
  double frameTime = 0.01;
  std::unique_ptr<TestServer> server;
  std::vector<std::unique_ptr<Client>> clients;

 private:
  void attach(NetRole& role) {
    auto* c = new NetConnection(*env.network, NetAddress::of(NetAddress::LOCALHOST, 0));
    role.attachConnection(c, true);
  }
  static std::string stateOf(NetRole& role, OxaBase* o) {
    role.makeCurrent();
    Packet p;
    o->serializeState(&p);
    NetRole::clearCurrent();
    return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size()));
  }
};

}  // namespace roletest
