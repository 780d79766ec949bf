// libFuzzer target: settings files and texture side files from disk, read through the file
// manager into sections of keys. Every value reads as each type without harm, and what is
// held survives being saved and read again: a setting the player wrote is never lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/MemoryIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FileEngine& e = fuzzsupport::fileEngine();
  const std::string path = e.write("input.ini", data, size);
  MemoryIniFile ini(path);
  for (auto& [section, keys] : std::map<std::string, MemoryIniFile::Section>(ini.sections)) {
    for (const auto& [key, value] : keys) {
      if (ini.getString(section, key) != value) std::abort();
      (void)ini.getInt(section, key);
      (void)ini.getDouble(section, key);
      (void)ini.getBool(section, key);
    }
  }
  // As the game does with its settings: add its own keys, save, read back.
  ini.setInt("Graphics", "detail", 2);
  ini.setBool("Sound", "music", true);
  if (!ini.save()) std::abort();
  MemoryIniFile again(path);
  if (again.sections != ini.sections) std::abort();
  return 0;
}
