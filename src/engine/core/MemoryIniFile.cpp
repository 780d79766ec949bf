#include "engine/core/MemoryIniFile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/LogWarning.h"
#include "engine/core/MemoryFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"

MemoryIniFile::MemoryIniFile(std::string name) : fileName(std::move(name)) {
  OXA_ASSERT(oxa && oxa->pFileManager);
  if (!oxa->pFileManager->exists(fileName)) return;
  MemoryFile file(fileName);
  if (file.size > 0) parse(std::string(reinterpret_cast<const char*>(file.pData), static_cast<size_t>(file.size)));
}

void MemoryIniFile::parse(const std::string& text) {
  static const char* const blanks = " \t\r\n";
  std::string current;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    size_t last = line.find_last_not_of(blanks);
    if (last == std::string::npos) continue;
    line.erase(last + 1);
    line.erase(0, line.find_first_not_of(blanks));
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      // The two bracket places are not examined: any line without "=" names a section.
      current = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
      sections[current];
      continue;
    }
    sections[current].emplace(line.substr(0, equals), line.substr(equals + 1));
  }
}

MemoryIniFile::Section& MemoryIniFile::getSection(std::string section) { return sections[section]; }

bool MemoryIniFile::hasKey(std::string section, std::string key) {
  const Section& s = getSection(section);
  return s.find(key) != s.end();
}

std::string MemoryIniFile::getString(std::string section, std::string key) {
  const Section& s = getSection(section);
  auto it = s.find(key);
  if (it == s.end())
    OXA_ERROR(formatString("Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str()));
  return it->second;
}

int MemoryIniFile::getInt(std::string section, std::string key) {
  std::string value = getString(section, key);
  errno = 0;
  long long v = std::strtoll(value.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
    v = v < 0 ? INT_MIN : INT_MAX;
    logWarning("MemoryIniFile::getInt", "Value '%s' of key '%s' in section '%s' is out of range; using %lld.",
               value.c_str(), key.c_str(), section.c_str(), v);
  }
  return static_cast<int>(v);
}

double MemoryIniFile::getDouble(std::string section, std::string key) {
  std::string value = getString(section, key);
  double v = std::strtod(value.c_str(), nullptr);
  if (!std::isfinite(v)) {
    logWarning("MemoryIniFile::getDouble", "Value '%s' of key '%s' in section '%s' is not a finite number; using 0.",
               value.c_str(), key.c_str(), section.c_str());
    v = 0.0;
  }
  return v;
}

bool MemoryIniFile::getBool(std::string section, std::string key) {
  std::string value = getString(section, key);
  return !value.empty() && value[0] == 'Y';
}

void MemoryIniFile::setString(std::string section, std::string key, std::string value) {
  removeKey(section, key);
  getSection(section).emplace(key, value);
}

void MemoryIniFile::setInt(std::string section, std::string key, int value) {
  setString(section, key, formatString("%d", value));
}

void MemoryIniFile::setDouble(std::string section, std::string key, double value) {
  setString(section, key, formatString("%.8lf", value));
}

void MemoryIniFile::setBool(std::string section, std::string key, bool value) {
  setString(section, key, value ? "Yes" : "No");
}

void MemoryIniFile::removeKey(std::string section, std::string key) { getSection(section).erase(key); }

bool MemoryIniFile::save() {
  // A cut-off write (a full disk) must not cost the player the settings already on disk.
  const std::string partName = fileName + ".part";
  FileStream out(partName, FileStream::MODE_WRITE);
  if (!out.bOk) return false;
  bool ok = true;
  // Joined as strings, not formatted: a NUL byte the player's file held is kept, not a cut.
  for (const auto& [name, keys] : sections) {
    ok = out.writeLine("[" + name + "]") && ok;
    for (const auto& [key, value] : keys) ok = out.writeLine(key + "=" + value) && ok;
    ok = out.writeLine("") && ok;
  }
  ok = out.close() && ok;
  if (ok) ok = std::rename(partName.c_str(), fileName.c_str()) == 0;
  if (!ok) std::remove(partName.c_str());
  return ok;
}
