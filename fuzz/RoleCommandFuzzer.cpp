// libFuzzer target: a connected client sends arbitrary command streams after the handshake.
// The server must neither crash nor hang, and the other client must stay in step with it.
// Every class of the program is there to be called, in the game's context (GameContext.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "GameContext.h"
#include "RunSeed.h"
#include "engine/net/RoleHarness.h"

namespace {

// One context for the whole run, lent to each input's session.
fuzzsupport::GameContext& game() {
  static Oxa* holder = new Oxa();
  static auto* context = new fuzzsupport::GameContext(*holder);
  return *context;
}

struct Session {
  // No log: its lines carry the clock's milliseconds, and the run would not repeat.
  Session() { h.env.engine->pLogger = nullptr; }
  // The roles and their objects go while the game's services are still there.
  ~Session() {
    h.clients.clear();
    h.server.reset();
  }
  roletest::RoleHarness h;
  fuzzsupport::GameContext::Lent lent{game(), *h.env.engine};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::secretsFromStart();  // the handshakes' secrets, the same for every input
  game();  // before the session's engine, which is then the current one
  Session session;
  roletest::RoleHarness& h = session.h;
  h.asServer([&] {
    auto* thing = new roletest::Thing();
    thing->value = 1;
    h.server->registerObject(thing);
    OxaBase::netAddChild(h.server->root, thing);
  });
  Client* good = h.addClient("Good");
  Client* bad = h.addClient("Bad");
  if (!h.connectAll()) return 0;
  // The input is cut into the command bytes of a few of the bad client's steps.
  for (size_t at = 0; at < size && bad->quitReason == 0;) {
    const size_t n = 1 + data[at] % 48;
    for (size_t i = at + 1; i < at + 1 + n && i < size; ++i) {
      uint8_t b = data[i];
      bad->outgoing.doRaw(b);
    }
    at += 1 + n;
    h.frames(2);
  }
  h.frames(60);
  if (good->quitReason != 0 || !h.firstDivergence(*good).empty()) std::abort();
  return 0;
}
