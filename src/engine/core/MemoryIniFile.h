#pragma once
// A small INI-style text file held in memory: sections of key=value lines, typed lookups,
// written back whole. No comment syntax: every line without "=" starts a section.
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SettingRow.h"

class MemoryIniFile {
 public:
  using Section = std::map<std::string, std::string>;

  // Loads the file when the file manager finds it (archive or disk, as its switches choose);
  // otherwise starts empty.
  explicit MemoryIniFile(std::string fileName);
  // A file of the player's, read from disk only: one that is there but cannot be read (a
  // folder, a pipe, a link, too long) is warned about, the object starts empty, and save()
  // leaves the file alone. When anything of it is refused (lines dropped, a value out of
  // range), the file as it was read is kept first (RefusedFile).
  MemoryIniFile(std::string fileName, bool bUserFile);
  virtual ~MemoryIniFile() = default;

  // Each of these creates the section, empty, when it is missing.
  bool hasKey(std::string section, std::string key);
  // A missing key is fatal: the program writes every key it reads with its default first.
  std::string getString(std::string section, std::string key);
  // The number at the start of the value, 0 when there is none. The file belongs to the
  // player, so an out-of-range or non-finite value is cut to something usable and warned.
  int getInt(std::string section, std::string key);
  double getDouble(std::string section, std::string key);
  // True exactly when the value begins with an upper-case Y ("Yes", "Y").
  bool getBool(std::string section, std::string key);
  void setString(std::string section, std::string key, std::string value);
  void setInt(std::string section, std::string key, int value);
  void setDouble(std::string section, std::string key, double value);
  void setBool(std::string section, std::string key, bool value);
  void removeKey(std::string section, std::string key);
  Section& getSection(std::string section);

  // Settings with a row: a missing key is first written with the row's default; a value
  // outside the row's range (for a number: also NaN, the infinities and what does not fit an
  // int) is read as the default, with a warning, and the default takes its place in the file.
  int readInt(const SettingsTable& table, const std::string& key);
  double readDouble(const SettingsTable& table, const std::string& key);
  bool readBool(const SettingsTable& table, const std::string& key);
  std::string readText(const SettingsTable& table, const std::string& key);
  void writeInt(const SettingsTable& table, const std::string& key, int value);
  void writeDouble(const SettingsTable& table, const std::string& key, double value);
  void writeBool(const SettingsTable& table, const std::string& key, bool value);

  // From now on save() writes only the sections and keys this run has read or written, and
  // those the tables list: whatever else the file held is not carried on.
  void keepOnlyKnown(std::span<const SettingsTable* const> tables);

  // What a line may hold; a longer line, name or value, or a section or key past the counts,
  // is dropped while parsing (one warning for the whole text).
  static constexpr size_t MAX_LINE_LENGTH = 4096;
  static constexpr size_t MAX_NAME_LENGTH = 100;
  static constexpr size_t MAX_VALUE_LENGTH = 1024;
  static constexpr size_t MAX_SECTIONS = 4096;
  static constexpr size_t MAX_KEYS = 32768;

  // Writes every section as "[name]", its "key=value" lines and an empty line, each ending in
  // CR LF. The old file is replaced only once the new one is complete and on the disk; false,
  // with a warning, when it could not be written (the old file then stays as it was).
  bool save();

  // Parses text in the file format, adding to what is held (earlier keys win).
  void parse(const std::string& text);

  std::string fileName;
  // Ordered maps: a saved file lists sections and keys in name order, the same every time.
  std::map<std::string, Section> sections;

 private:
  const SettingRow& rowFor(const SettingsTable& table, const std::string& key, SettingType type);
  // The number of a numeric row's value, or its default after the warning.
  double readNumber(const SettingsTable& table, const SettingRow& row);
  bool isKnownSection(const std::string& section) const;
  bool isKnownKey(const std::string& section, const std::string& key) const;

  bool bKeepOnlyKnown = false;
  std::vector<const SettingsTable*> knownTables;
  std::set<std::string> usedSections;
  std::set<std::pair<std::string, std::string>> usedKeys;

  // What ends a refusal's warning: a space and where the file as read is kept. Empty for
  // text that came from no file of the player's.
  std::string keepAsRefused();

  bool bUserFile = false;
  // The player's file as it was read, until a refusal keeps it.
  std::string asRead;
  bool bRead = false;
  std::string keptNote;
};
