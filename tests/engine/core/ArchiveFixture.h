#pragma once
// A private working folder with an engine, a log and a file manager, and a builder for
// archives made byte by byte, so that reader tests do not depend on the writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

#include "EngineServices.h"
#include "TestSupport.h"
#include "engine/core/DataStream.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"

namespace archivetest {

struct RawEntry {
  std::string name;
  std::string data;
  bool compressed = false;
  bool masked = true;
};

inline void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

inline std::string deflate(const std::string& data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(size);
  return out;
}

inline std::string buildArchive(const std::vector<RawEntry>& entries, uint32_t version = WAD_VERSION) {
  std::string out;
  putU32(out, version);
  putU32(out, static_cast<uint32_t>(entries.size()));
  uint32_t offset = 8 + 92 * static_cast<uint32_t>(entries.size());
  std::string blocks;
  for (const RawEntry& e : entries) {
    // The name, its NUL and filler to the field's 80 bytes.
    std::string field = e.name;
    field.push_back('\0');
    field.resize(80, 'q');
    if (e.masked)
      for (char& c : field) c = static_cast<char>(c ^ WAD_NAME_MASK);
    std::string block = e.compressed ? deflate(e.data) : e.data;
    out += field;
    putU32(out, offset);
    putU32(out, static_cast<uint32_t>(e.data.size()));
    putU32(out, static_cast<uint32_t>(block.size()));
    offset += static_cast<uint32_t>(block.size());
    blocks += block;
  }
  return out + blocks;
}

inline void writeFile(const std::string& path, const std::string& data) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << data;
}

inline std::string readStream(DataStream* stream, int size) {
  std::string out(static_cast<size_t>(size), '\0');
  const int got = readToEnd(*stream, out.data(), size);
  out.resize(static_cast<size_t>(got));
  delete stream;
  return out;
}

// Works inside a fresh folder (names in archives are relative paths).
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::makeTempDir("wad");
    home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    options.logFile = dir + "/test.log";
    engineservices::start(engine, engineservices::LOGGER, options);
  }
  void TearDown() override {
    engineservices::stop(engine, engineservices::FILES | engineservices::LOGGER);
    std::filesystem::current_path(home);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  FileManager& reader() {
    engineservices::Options o = options;
    o.bDirectDisk = false;
    engineservices::start(engine, engineservices::FILES, o);
    return *engine.pFileManager;
  }
  std::string read(const std::string& name) {
    int size = -1;
    DataStream* s = reader().open(name, &size);
    return readStream(s, size);
  }
  std::string log() const { return testsupport::readFile(dir + "/test.log"); }

  // The log in the working folder; settings files are named relative to it.
  engineservices::Options options;
  Oxa engine;
  std::string dir;
  std::filesystem::path home;
};

}  // namespace archivetest
