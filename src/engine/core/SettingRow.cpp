/*
 * Searches a section's rows from first to last for a key: has() only reports the result, while
 * row() raises an error when nothing matches.
 */
#include "engine/core/SettingRow.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/TextUtils.h"

bool SettingsTable::has(const std::string& key) const {
  for (const SettingRow& r : rows)
    if (key == r.key) return true;
  return false;
}

const SettingRow& SettingsTable::row(const std::string& key) const {
  for (const SettingRow& r : rows)
    if (key == r.key) return r;
  OXA_ERROR(formatString("Setting '%s' has no row in section '%s'.", key.c_str(), section));
}
