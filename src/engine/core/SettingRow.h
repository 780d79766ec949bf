#pragma once
// One row per setting of the player's settings file: the key, its default and the values it may
// take. A subsystem keeps its rows in a table per section and reads and writes them through
// MemoryIniFile's row helpers, which write a missing key with its default and put a value
// outside the range back to the default with a warning.
#include <climits>
#include <cstdint>
#include <span>
#include <string>

enum class SettingType : uint8_t { INT, DOUBLE, BOOL, TEXT };

struct SettingRow {
  const char* key;
  SettingType type;
  double byDefault;
  double min;
  double max;
  const char* text;  // a TEXT row's default
  // The out-of-range warning where a subsystem has its own words for it: "{}" stands for the
  // value read, the second "{}" for the default. Null: the common wording.
  const char* rangeWarning;

  int defaultInt() const { return static_cast<int>(byDefault); }
  bool defaultBool() const { return byDefault != 0.0; }
};

constexpr SettingRow intSetting(const char* key, int byDefault, int min = INT_MIN, int max = INT_MAX,
                                const char* rangeWarning = nullptr) {
  return SettingRow{key, SettingType::INT, double(byDefault), double(min), double(max), nullptr, rangeWarning};
}
// NaN and the infinities are outside every range.
constexpr SettingRow doubleSetting(const char* key, double byDefault, double min, double max) {
  return SettingRow{key, SettingType::DOUBLE, byDefault, min, max, nullptr, nullptr};
}
constexpr SettingRow boolSetting(const char* key, bool byDefault) {
  return SettingRow{key, SettingType::BOOL, byDefault ? 1.0 : 0.0, 0.0, 1.0, nullptr, nullptr};
}
constexpr SettingRow textSetting(const char* key, const char* byDefault) {
  return SettingRow{key, SettingType::TEXT, 0.0, 0.0, 0.0, byDefault, nullptr};
}

// A section's rows, static data.
struct SettingsTable {
  const char* section;
  std::span<const SettingRow> rows;

  // The row of the key; a key without a row is the program's own mistake and fatal.
  const SettingRow& row(const std::string& key) const;
  bool has(const std::string& key) const;
};
