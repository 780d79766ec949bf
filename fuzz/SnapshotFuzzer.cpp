// libFuzzer target: object graphs in a snapshot packet, read as a state copy is read: the
// session's root bound, then the objects one after another, each of any class of the program,
// made in the game's context (GameContext.h) with its state read by its own reader. A snapshot
// that cannot be read fails its packet and leaves nothing behind; one that can is placed in
// the session's tree and goes with it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "GameContext.h"
#include "RunSeed.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/RoleTestObjects.h"
#include "engine/net/RoleTestSupport.h"
#include "engine/net/SnapshotPacket.h"

namespace {

// Lives for the whole run, like a real session's engine and the game around it.
struct Reading {
  Reading() { env.engine->pLogger = nullptr; }  // every refusal would be a line: a long run fills the disk
  nettest::NetEngine env;
  fuzzsupport::GameContext game{*env.engine};
};

nettest::NetEngine& netEngine() {
  static Reading* reading = (RuntimeClassManager::getInstance()->build(), new Reading());
  return reading->env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::secretsFromStart();  // the loading role's host draws its cookie key
  nettest::NetEngine& env = netEngine();
  auto snapshot = std::make_unique<SnapshotPacket>(static_cast<int32_t>(size));
  std::vector<uint8_t> bytes(data, data + size);
  if (!bytes.empty()) snapshot->doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  snapshot->rewindToRead();
  roletest::BareRole loading(*env.network, false);
  loading.makeCurrent();
  loading.registerObject(new roletest::TestRoot(), 1);
  snapshot->doObjectID(loading.root);
  for (int i = 0; i < 256 && snapshot->ok() && snapshot->remaining() > 0; ++i) {
    OxaBase* o = nullptr;
    if (snapshot->doPointer2(o) && o && !o->owner && o != loading.root) loading.root->addChild(o);
  }
  snapshot.reset();  // a failed snapshot takes back what it made while the role still stands
  NetRole::clearCurrent();
  return 0;
}
