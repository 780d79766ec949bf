// Reading every entry of a 50 MB archive, stored and zlib-compressed: reading should be limited
// by inflate, not by our own copies.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/DataStream.h"
#include "engine/core/FileManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"

namespace fs = std::filesystem;

namespace {

constexpr int FILES = 50;
constexpr int FILE_SIZE = 1 << 20;

// A folder with two archives of the same 50 files: "stored.dat" and "packed.dat".
struct ArchiveSet {
  ArchiveSet() {
    folder = fs::temp_directory_path() / ("bvm-archive-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "data");
    seedGameRandom(7);
    std::vector<char> bytes(FILE_SIZE);
    for (int f = 0; f < FILES; ++f) {
      // Texture-like content: runs and noise, so that zlib has work of both kinds.
      for (int i = 0; i < FILE_SIZE; ++i) bytes[i] = static_cast<char>((i / 64) % 3 ? gameRandom() : i / 256);
      names.push_back("data/file" + std::to_string(f) + ".bin");
      std::ofstream(folder / names.back(), std::ios::binary).write(bytes.data(), FILE_SIZE);
    }
    const fs::path home = fs::current_path();
    fs::current_path(folder);
    for (bool compress : {false, true}) {
      FileManager writer(true);
      oxa->pFileManager = &writer;
      const std::string archive = compress ? "packed.dat" : "stored.dat";
      writer.useWad(archive);
      for (const std::string& n : names) delete writer.open(n);
      writer.saveSubWadTo(archive, archive, compress);
      oxa->pFileManager = nullptr;
    }
    fs::current_path(home);
  }
  ~ArchiveSet() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
  std::vector<std::string> names;
};

Oxa engine;
ArchiveSet& archives() {
  static ArchiveSet set;
  return set;
}

void readAll(benchmark::State& state, const char* archive) {
  ArchiveSet& set = archives();
  const fs::path home = fs::current_path();
  fs::current_path(set.folder);
  FileManager reader;
  oxa->pFileManager = &reader;
  reader.useWad(archive);
  std::vector<char> buffer(1 << 16);
  int64_t total = 0;
  for (auto _ : state) {
    for (const std::string& n : set.names) {
      int size = 0;
      std::unique_ptr<DataStream> s(reader.open(n, &size));
      for (int got; (got = s->read(buffer.data(), static_cast<int>(buffer.size()))) > 0;) total += got;
    }
  }
  state.SetBytesProcessed(total);
  oxa->pFileManager = nullptr;
  fs::current_path(home);
}

void BM_ReadStoredArchive(benchmark::State& state) { readAll(state, "stored.dat"); }
void BM_ReadCompressedArchive(benchmark::State& state) { readAll(state, "packed.dat"); }

}  // namespace

BENCHMARK(BM_ReadStoredArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCompressedArchive)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
