#pragma once
// The localized text table: every display text in seven columns, read by text id from the
// current column. The texts are constants of the program; the table holds only pointers.
#include <span>
#include <string>
#include <unordered_map>

#include "text/TextId.h"

struct TextRow;

inline constexpr int KEY_NAME_COUNT = 312;  // input codes 0 to 311

class Language {
 public:
  // The whole table: every family of text/TextFamilies.h.
  Language();
  // A table built from the given families only, for checks that need a table with holes.
  // Metadata rows and the reserved blocks outside the families are always added.
  explicit Language(std::span<const std::span<const TextRow>> families);
  ~Language() = default;
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // One index and one load; callers keep to ids 0 to 1607 and read only after a column is set.
  const char* getText(TextId id) const { return texts[currentLanguage][id]; }

  // Chooses the column for the rest of the run and renames every input in it.
  void setCurrentLanguage(int language);
  // The display names of all input codes in the current column (default "UNKNOWN-k" names,
  // code 0 empty, then each key-name text on its own code). Every entry is replaced.
  void fillKeyNames(std::span<std::string, KEY_NAME_COUNT> keyNames) const;

  // A text id received from a peer names a table text only from 1 to 1607 (0 carries its own
  // string); the receiver ignores any other number instead of reading outside the table.
  static constexpr bool isTableTextId(int id) { return id >= 1 && id < TEXT_COUNT; }
  // A language number read from the settings file names a column only from 0 to 6; any other
  // value counts as "not chosen", so a damaged file never reaches setCurrentLanguage's check.
  static constexpr bool isLanguageColumn(int language) { return language >= 0 && language < LANGUAGE_MAX; }

  // The input code that a key-name text names (ids DIK_ESCAPE to DIK_MOUSEBUTTON3).
  static int keyCodeOfKeyNameText(TextId id);

  const char* texts[LANGUAGE_MAX][TEXT_COUNT];
  std::unordered_map<std::string, TextId> idsByName;
  int currentLanguage = -1;
};
