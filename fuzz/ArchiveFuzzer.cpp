// libFuzzer target: data archives from disk. A damaged directory is refused whole; every
// entry of an accepted one opens and reads exactly its size (a damaged compressed entry as
// an empty file), and nothing is read outside the archive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/DataStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FileEngine& e = fuzzsupport::fileEngine();
  const std::string path = e.write("input.wad", data, size);
  FileManager archives;  // reading mode: names resolve in the loaded archive
  if (!archives.useWad(path)) {
    if (!archives.wadMap.empty()) std::abort();  // a refused archive adds nothing
    return 0;
  }
  std::vector<uint8_t> buffer(4096);
  for (const auto& [name, entry] : archives.wadMap) {
    if (name == path) continue;  // the archive's own marker
    int announced = -1;
    DataStream* in = archives.open(name, &announced);
    long long total = 0;
    for (int n; (n = in->read(buffer.data(), static_cast<int>(buffer.size()))) > 0;) total += n;
    delete in;
    const bool stored = entry.storedSize == entry.size;
    if (announced != total) std::abort();
    if (stored ? total != entry.size : total != entry.size && total != 0) std::abort();
  }
  return 0;
}
