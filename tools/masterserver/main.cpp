// bvm_masterserver [--bind ADDRESS] [--port PORT] [--interval SECONDS]: the master server of
// Internet games, on UDP (default 0.0.0.0 port 23017, heartbeat interval 60 s). One line per
// exchange on standard output; SIGINT or SIGTERM ends it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "MasterServer.h"
#include "engine/core/Oxa.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetConnection.h"
#include "engine/net/OxaNetwork.h"
#include <chrono>

namespace {

volatile std::sig_atomic_t bStop = 0;
void onSignal(int) { bStop = 1; }

class SteadyClock : public NetClock {
 public:
  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--bind ADDRESS] [--port PORT] [--interval SECONDS]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string bind = "0.0.0.0";
  int port = 23017;
  double interval = 60.0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(argv[0]);
    const char* value = argv[++i];
    if (arg == "--bind") bind = value;
    else if (arg == "--port") port = std::atoi(value);
    else if (arg == "--interval") interval = std::atof(value);
    else return usage(argv[0]);
  }
  if (port <= 0 || port > 65535 || !(interval > 0.0)) return usage(argv[0]);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  Oxa engine;  // the network layer logs through the engine, which has no log here
  SteadyClock clock;
  OxaNetwork network(clock, false);
  NetAddress address;
  if (!address.setBoth(bind, port)) {
    std::fprintf(stderr, "bvm_masterserver: %s is no address\n", bind.c_str());
    return 1;
  }
  NetConnection connection(network, address);
  if (!connection.isOpen()) {
    std::fprintf(stderr, "bvm_masterserver: cannot listen on %s: %s\n", address.toString().c_str(),
                 connection.failureText().c_str());
    return 1;
  }
  std::printf("listening %s interval=%.1f\n", connection.address.toString().c_str(), interval);
  std::fflush(stdout);
  MasterServer server(connection, interval, stdout);
  while (!bStop) {
    server.service(clock.now());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::printf("stopped\n");
  return 0;
}
