// libFuzzer target: recorded sessions from disk, played back by a viewing role. A foreign or
// damaged recording ends the playback as finished; nothing crashes, hangs or leaks, whatever
// the recorded messages hold. Any class of the program may be made, in the game's context
// (GameContext.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "GameContext.h"
#include "RunSeed.h"
#include "engine/net/NetPlayback.h"
#include "engine/net/RoleHarness.h"

namespace {

struct Viewing {
  Viewing() : game(*h.env.engine) {
    h.frameTime = 0.05;
    h.env.engine->pLogger = nullptr;  // every refusal would be a line: a long run fills the disk
    file = h.env.home.path() + "/input.rec";
  }
  roletest::RoleHarness h;
  fuzzsupport::GameContext game;
  std::string file;
};

Viewing& viewing() {
  static Viewing* v = new Viewing();  // lives for the whole run, like the engine of a real session
  return *v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::secretsFromStart();  // the viewer's host draws its cookie key
  Viewing& v = viewing();
  {
    std::ofstream out(v.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto viewer = std::make_unique<Client>(*v.h.env.network, "BVM", "Viewer", NetRole::GAME_PLAYBACK, 4.05, 0.05);
  viewer->startPlayback(v.file);
  for (int i = 0; i < 300 && viewer->quitReason == 0; ++i) {
    v.h.frame();
    viewer->tick(v.h.env.clock.now(), v.h.frameTime);
  }
  // A finished playback has ended the role by its next frame.
  if (viewer->quitReason == 0) {
    v.h.frame();
    viewer->tick(v.h.env.clock.now(), v.h.frameTime);
    if (viewer->netPlayback->bFinished && viewer->quitReason == 0) std::abort();
  }
  return 0;
}
