#pragma once
// Shared fixture of the network tests: an engine with a log of its own that the test can read,
// a clock the test moves, and the network service on that clock.
#include <memory>
#include <string>

#include "TestSupport.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/net/NetClock.h"
#include "engine/net/OxaNetwork.h"

namespace nettest {

class NetEngine {
 public:
  explicit NetEngine(bool bEmulateLocalhost = true) {
    seedGameRandom(12345);  // node ids repeat from run to run
    engine = std::make_unique<Oxa>();
    logger = std::make_unique<Logger>(home.path() + "/net.log");
    engine->pLogger = logger.get();
    network = std::make_unique<OxaNetwork>(clock, bEmulateLocalhost);
    engine->pOxaNetwork = network.get();
  }
  ~NetEngine() {
    network.reset();
    engine->pLogger = nullptr;
  }
  std::string log() const { return testsupport::readFile(home.path() + "/net.log"); }
  int countInLog(const std::string& needle) const {
    std::string text = log();
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
  }

  testsupport::ScopedDataHome home;
  ManualNetClock clock{100.0};
  std::unique_ptr<Oxa> engine;
  std::unique_ptr<Logger> logger;
  std::unique_ptr<OxaNetwork> network;
};

}  // namespace nettest
