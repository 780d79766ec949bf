/*
 * Holds INI-style text as nested maps, answers typed lookups from them and writes them back whole.
 * Construction reads the bytes and parse() fills the sections; getters and setters convert from
 * and to the stored strings. The table-based readers first let rowFor() supply a missing default,
 * and numbers are then checked against their range. Lookups and writes also record the names used,
 * which save() consults once keepOnlyKnown() has been called. A player's file that is refused in
 * part is kept aside once, as it was read.
 */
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
#include "engine/core/RefusedFile.h"
#include "engine/core/TextUtils.h"

MemoryIniFile::MemoryIniFile(std::string name) : MemoryIniFile(std::move(name), false) {}

MemoryIniFile::MemoryIniFile(std::string name, bool bUser) : fileName(std::move(name)), bUserFile(bUser) {
  if (!bUserFile) {
    OXA_ASSERT(oxa && oxa->pFileManager);
    if (!oxa->pFileManager->exists(fileName)) return;
    MemoryFile file(fileName);
    if (file.size > 0) parse(std::string(reinterpret_cast<const char*>(file.pData), static_cast<size_t>(file.size)));
    return;
  }
  FileStream in(fileName, FileStream::MODE_READ | FileStream::MODE_USER);
  if (in.bMissing) {
    RefusedFile::release(fileName);
    return;
  }
  std::string text(in.bOk ? static_cast<size_t>(in.size) : 0, '\0');
  const int got = in.bOk ? readToEnd(in, text.data(), in.size) : 0;
  // A short read counts as unreadable too. Parsing half a file would let a later save() replace
  // the lost half with defaults.
  if (!in.bOk || got != in.size) {
    RefusedFile::leaveAlone(fileName, "could not be read at start");
    logWarning("MemoryIniFile::MemoryIniFile", "'%s' is there but cannot be read (%s); the defaults are used and the "
               "file will be left as it is.", fileName.c_str(), in.bOk ? "it ended early" : in.problem.c_str());
    return;
  }
  RefusedFile::release(fileName);
  // Both members are set before parsing because parse() may call keepAsRefused(), which needs
  // them. That call also empties asRead, the very string parse() is given, so parse() must not
  // touch its text afterwards.
  asRead = std::move(text);
  bRead = true;
  parse(asRead);
}

std::string MemoryIniFile::keepAsRefused() {
  if (!bRead || !keptNote.empty()) return keptNote;
  const auto* bytes = reinterpret_cast<const uint8_t*>(asRead.data());
  // Made apart and moved in: GCC 12 takes a literal put into the member for an overlapping copy.
  std::string note(1, ' ');
  note.append(RefusedFile::keep(fileName, std::span(bytes, asRead.size())));
  // The leading space makes the note non-empty whatever keep() returns, and a non-empty note is
  // what marks the copy as made.
  keptNote = std::move(note);
  // Kept once; a later refusal of the same file names the same copy.
  asRead = std::string();
  return keptNote;
}

void MemoryIniFile::parse(const std::string& text) {
  static const char* const blanks = " \t\r\n";
  std::string current;
  // Keys after a dropped section line go with it, not into the section before.
  bool currentDropped = false;
  size_t keyCount = 0;
  // Text is added to what is already held, so existing keys count towards the limit.
  for (const auto& [name, keys] : sections) keyCount += keys.size();
  int dropped = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const size_t lineStart = start;
    // Moved on before any check, so each continue below goes to the next line. A last line without
    // a newline leaves start past the end, which stops the loop.
    start = end + 1;
    if (end - lineStart > MAX_LINE_LENGTH) {
      ++dropped;
      continue;
    }
    std::string line = text.substr(lineStart, end - lineStart);
    size_t last = line.find_last_not_of(blanks);
    if (last == std::string::npos) continue;
    line.erase(last + 1);
    line.erase(0, line.find_first_not_of(blanks));
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      // The two bracket places are not examined: any line without "=" names a section.
      std::string name = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
      // The count limits new names only: with MAX_SECTIONS held, a repeated section line still
      // reopens its section.
      currentDropped = name.size() > MAX_NAME_LENGTH ||
                       (sections.find(name) == sections.end() && sections.size() >= MAX_SECTIONS);
      if (currentDropped) {
        ++dropped;
        continue;
      }
      current = std::move(name);
      sections[current];
      continue;
    }
    // The position of "=" is also the key's length: in "abc=12" it is 3, leaving 6 - 3 - 1 = 2
    // characters of value. The section test matters for keys before any section line, which go
    // into the section with the empty name and may have to create it.
    if (currentDropped || equals > MAX_NAME_LENGTH || line.size() - equals - 1 > MAX_VALUE_LENGTH ||
        keyCount >= MAX_KEYS || (sections.find(current) == sections.end() && sections.size() >= MAX_SECTIONS)) {
      ++dropped;
      continue;
    }
    // Only the ends of the line were trimmed, so "a = 1" gives the key "a " and the value " 1". A
    // duplicate key changes neither the stored value nor the count.
    keyCount += sections[current].emplace(line.substr(0, equals), line.substr(equals + 1)).second ? 1 : 0;
  }
  if (dropped > 0)
    logWarning("MemoryIniFile::parse", "'%s': %d lines dropped (too long, or past the limits of names, values, "
               "sections or keys).%s", fileName.c_str(), dropped, keepAsRefused().c_str());
}

MemoryIniFile::Section& MemoryIniFile::getSection(std::string section) {
  // Even a mere lookup marks the section as used, so save() then writes it whether or not a table
  // lists it.
  usedSections.insert(section);
  return sections[section];
}

bool MemoryIniFile::hasKey(std::string section, std::string key) {
  const Section& s = getSection(section);
  return s.find(key) != s.end();
}

std::string MemoryIniFile::getString(std::string section, std::string key) {
  const Section& s = getSection(section);
  auto it = s.find(key);
  if (it == s.end())
    OXA_ERROR(formatString("Key '%s' could not be found in section '%s'.", key.c_str(), section.c_str()));
  // This mark lets isKnownKey() keep the key when saving; hasKey() alone marks only the section.
  usedKeys.emplace(section, key);
  return it->second;
}

int MemoryIniFile::getInt(std::string section, std::string key) {
  std::string value = getString(section, key);
  // strtoll never clears errno, so an ERANGE left by an earlier call would look like an overflow
  // here.
  errno = 0;
  long long v = std::strtoll(value.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
    // On overflow strtoll returns the limit on the number's own side, so the sign still picks the
    // right end: "3000000000" becomes 2147483647.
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
  // Adding to the map does not overwrite an existing key, so the old value has to go first.
  removeKey(section, key);
  getSection(section).emplace(key, value);
  usedKeys.emplace(section, key);
}

void MemoryIniFile::setInt(std::string section, std::string key, int value) {
  setString(section, key, formatString("%d", value));
}

void MemoryIniFile::setDouble(std::string section, std::string key, double value) {
  // Digits past the eighth decimal are rounded off, and later reads in the same run see the
  // rounded number.
  setString(section, key, formatString("%.8lf", value));
}

void MemoryIniFile::setBool(std::string section, std::string key, bool value) {
  setString(section, key, value ? "Yes" : "No");
}

void MemoryIniFile::removeKey(std::string section, std::string key) { getSection(section).erase(key); }

namespace {

// A value as a warning quotes it: a damaged file may hold a value of any length.
std::string quoted(const std::string& value) {
  constexpr size_t LIMIT = 40;
  return value.size() <= LIMIT ? value : value.substr(0, LIMIT) + "...";
}

std::string numberText(const SettingRow& row, double v) {
  return row.type == SettingType::INT ? formatString("%d", static_cast<int>(v)) : formatString("%g", v);
}

// A row's own wording: "{}" is the value read, the second "{}" the default.
std::string fillIn(const char* wording, const std::string& value, const std::string& byDefault) {
  std::string out = wording;
  for (const std::string* part : {&value, &byDefault}) {
    size_t at = out.find("{}");
    if (at != std::string::npos) out.replace(at, 2, *part);
  }
  return out;
}

}  // namespace

// Makes sure the key exists before a reader fetches it, so the fatal missing-key case in
// getString() is not reached. Defaults go through the ordinary setters, which also mark the key as
// used.
const SettingRow& MemoryIniFile::rowFor(const SettingsTable& table, const std::string& key, SettingType type) {
  const SettingRow& row = table.row(key);
  OXA_ASSERT(row.type == type);
  if (!hasKey(table.section, key)) {
    switch (row.type) {
      case SettingType::INT: setInt(table.section, key, row.defaultInt()); break;
      case SettingType::DOUBLE: setDouble(table.section, key, row.byDefault); break;
      case SettingType::BOOL: setBool(table.section, key, row.defaultBool()); break;
      case SettingType::TEXT: setString(table.section, key, row.text); break;
    }
  }
  return row;
}

// Take an INT row with range 1 to 10 and default 5: "42" is warned about, "5" replaces it in the
// map and 5 is returned. The next read finds "5" and gives no warning.
double MemoryIniFile::readNumber(const SettingsTable& table, const SettingRow& row) {
  const std::string value = getString(table.section, row.key);
  errno = 0;
  double v = 0.0;
  bool fits = true;
  if (row.type == SettingType::INT) {
    const long long n = std::strtoll(value.c_str(), nullptr, 10);
    // Only integers consult errno. strtod may also report ERANGE for a tiny number that
    // underflows, which can still lie within the row's range.
    fits = errno != ERANGE;
    v = static_cast<double>(n);
  } else {
    v = std::strtod(value.c_str(), nullptr);
  }
  // The comparison is false for NaN, so NaN is out of range as well.
  if (fits && v >= row.min && v <= row.max) return v;
  // Each section's class reads its keys when it is made, so the warning names its constructor.
  const std::string reader = std::string(table.section) + "::" + table.section;
  const std::string byDefault = numberText(row, row.byDefault);
  const std::string kept = keepAsRefused();
  if (row.rangeWarning)
    logWarning(reader.c_str(), "%s%s", fillIn(row.rangeWarning, quoted(value), byDefault).c_str(), kept.c_str());
  else
    logWarning(reader.c_str(), "Value '%s' of key '%s' in section '%s' is out of range; using %s.%s",
               quoted(value).c_str(), row.key, table.section, byDefault.c_str(), kept.c_str());
  // The file written back holds the value in use, not the one refused.
  if (row.type == SettingType::INT) setInt(table.section, row.key, row.defaultInt());
  else setDouble(table.section, row.key, row.byDefault);
  return row.byDefault;
}

int MemoryIniFile::readInt(const SettingsTable& table, const std::string& key) {
  return static_cast<int>(readNumber(table, rowFor(table, key, SettingType::INT)));
}

double MemoryIniFile::readDouble(const SettingsTable& table, const std::string& key) {
  return readNumber(table, rowFor(table, key, SettingType::DOUBLE));
}

bool MemoryIniFile::readBool(const SettingsTable& table, const std::string& key) {
  // Called for the default it may write. There is no range to check: a value that does not begin
  // with Y simply reads as false.
  rowFor(table, key, SettingType::BOOL);
  return getBool(table.section, key);
}

std::string MemoryIniFile::readText(const SettingsTable& table, const std::string& key) {
  rowFor(table, key, SettingType::TEXT);
  return getString(table.section, key);
}

void MemoryIniFile::writeInt(const SettingsTable& table, const std::string& key, int value) {
  // The type is checked but not the range: a value outside it is stored here, then refused and
  // replaced by the default at the next readInt().
  OXA_ASSERT(table.row(key).type == SettingType::INT);
  setInt(table.section, key, value);
}

void MemoryIniFile::writeDouble(const SettingsTable& table, const std::string& key, double value) {
  OXA_ASSERT(table.row(key).type == SettingType::DOUBLE);
  setDouble(table.section, key, value);
}

void MemoryIniFile::writeBool(const SettingsTable& table, const std::string& key, bool value) {
  OXA_ASSERT(table.row(key).type == SettingType::BOOL);
  setBool(table.section, key, value);
}

void MemoryIniFile::keepOnlyKnown(std::span<const SettingsTable* const> tables) {
  bKeepOnlyKnown = true;
  // Only pointers are copied, so the tables must outlive the last save(). Nothing is removed from
  // memory; the filter works while writing.
  knownTables.assign(tables.begin(), tables.end());
}

bool MemoryIniFile::isKnownSection(const std::string& section) const {
  if (!bKeepOnlyKnown || usedSections.count(section)) return true;
  for (const SettingsTable* table : knownTables)
    if (section == table->section) return true;
  return false;
}

bool MemoryIniFile::isKnownKey(const std::string& section, const std::string& key) const {
  // Parsing marks nothing as used, so a key that was merely in the file survives only if a table
  // lists it under the same section.
  if (!bKeepOnlyKnown || usedKeys.count({section, key})) return true;
  for (const SettingsTable* table : knownTables)
    if (section == table->section && table->has(key)) return true;
  return false;
}

bool MemoryIniFile::save() {
  const std::string leftAlone = bUserFile ? RefusedFile::whyLeftAlone(fileName) : std::string();
  if (!leftAlone.empty()) {
    logWarning("MemoryIniFile::save", "'%s' %s; it is left as it is and this run's settings are not saved.",
               fileName.c_str(), leftAlone.c_str());
    return false;
  }
  // A cut-off write (a full disk) must not cost the player the settings already on disk.
  FileStream out(fileName + ".part", FileStream::MODE_WRITE | (bUserFile ? FileStream::MODE_USER : 0));
  for (const auto& [name, keys] : sections) {
    if (!isKnownSection(name)) continue;
    // Joined as strings, not formatted: a NUL byte the player's file held is kept, not a cut.
    out.writeLine("[" + name + "]");
    for (const auto& [key, value] : keys)
      if (isKnownKey(name, key)) out.writeLine(key + "=" + value);
    out.writeLine("");
  }
  // The single writes above are not checked one by one; this result decides for the whole file
  // whether the old one is replaced.
  if (!out.commitTo(fileName)) {
    logWarning("MemoryIniFile::save", "'%s' could not be saved (%s); the file on disk is as it was.",
               fileName.c_str(), out.problem.c_str());
    return false;
  }
  return true;
}
