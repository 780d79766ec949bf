// libFuzzer target: savegames from disk. The bytes are saved as a profile's savegame (so
// the digest holds), loaded back and read as the loader does: the session's root bound, then
// the saved object graph. A snapshot that cannot be read fails its packet and leaves nothing
// behind; one that can is placed in the session's tree and goes with it. Any class of the
// program may be made, in the game's context (GameContext.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GameContext.h"
#include "engine/net/RoleTestObjects.h"
#include "engine/net/RoleTestSupport.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/NetTestSupport.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/ProfileData.h"

namespace {

// Lives for the whole run, like a real session's engine and the game around it.
struct Loading {
  Loading() { env.engine->pLogger = nullptr; }  // every refusal would be a line: a long run fills the disk
  nettest::NetEngine env;
  fuzzsupport::GameContext game{*env.engine};
};

nettest::NetEngine& netEngine() {
  static Loading* loading = (RuntimeClassManager::getInstance()->build(), new Loading());
  return loading->env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nettest::NetEngine& env = netEngine();
  ProfileData profile;
  const int type = size > 0 && (data[0] & 1) ? SAVEGAME_PLANET : SAVEGAME_WAVE;
  {
    Packet written(Packet::FLAG_SNAPSHOT, static_cast<int32_t>(size));
    std::vector<uint8_t> bytes(data, data + size);
    if (!bytes.empty()) written.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    profile.saveSavegame(written, type);
  }
  std::unique_ptr<Packet> saved(profile.loadSavegamePacket(type));
  if (!saved) return 0;  // under 16 bytes: nothing to read
  auto* snapshot = dynamic_cast<SnapshotPacket*>(saved.get());
  if (!snapshot) std::abort();
  {
    roletest::BareRole loading(*env.network, false);
    loading.makeCurrent();
    loading.registerObject(new roletest::TestRoot(), 1);
    snapshot->doObjectID(loading.root);
    for (int i = 0; i < 256 && snapshot->ok() && snapshot->remaining() > 0; ++i) {
      OxaBase* o = nullptr;
      if (snapshot->doPointer2(o) && o && !o->owner && o != loading.root) loading.root->addChild(o);
    }
    saved.reset();  // a failed snapshot takes back what it made while the role still stands
    NetRole::clearCurrent();
  }
  std::remove(profile.getSavegameFile(type).c_str());
  return 0;
}
