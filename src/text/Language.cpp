/*
 * Builds a table with one text pointer per language and id, and uses it to name the input codes.
 * The constructor gathers the rows by id, registers their names, fills each language's column and
 * reports entries that are still null. setCurrentLanguage then selects a language and refills the
 * input layer's key names through KEY_CODES, the map from text id to input code. The table keeps
 * pointers, not copies, so the texts must outlive it.
 */
#include "text/Language.h"

#include <array>

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "text/TextFamilies.h"

namespace {

// The rows that belong to no family: the table's own metadata.
const TextRow METADATA_ROWS[] = {
    {0, "NULL", {"", "", "", "", "", "", ""}},
    {1, "LANGUAGENAME", {W("English"), W("Français"), W("Deutsch"), W("Italiano"), W("Español"), R("Русский язык"), W("English")}},
    {2, "LANGUAGECODEPAGE", {W("1252"), W("1252"), W("1252"), W("1252"), W("1252"), R("1251"), W("1252")}},
    {3, "THOUSANDSEPARATOR", {W(","), W(" "), W("."), W("."), W("."), R(" "), W(",")}},
    {4, "DECIMALSEPARATOR", {W("."), W(","), W(","), W(","), W(","), R(","), W(".")}},
    {5, "PLACEHOLDER0", {W(" "), "", "", "", "", "", W(" ")}},
    {6, "PLACEHOLDER1", {W(" "), "", "", "", "", "", W(" ")}},
    {7, "PLACEHOLDER2", {W(" "), "", "", "", "", "", W(" ")}},
    {8, "PLACEHOLDER3", {W(" "), "", "", "", "", "", W(" ")}},
};

// Reserved blocks outside the families; the ids keep their numbers so later ids keep theirs.
struct IdRange {
  // Both ends are included: {1038, 1123} covers 86 ids.
  int first, last;
};
constexpr IdRange RESERVED_BLOCKS[] = {{1038, 1123}, {1598, 1607}};

// The line the missing-entry report has always named; crash reports are compared by it.
constexpr int MISSING_ENTRY_REPORT_LINE = 77;

const std::span<const TextRow> ALL_FAMILIES[] = {
    keyNameTexts, countryTexts,   menuTexts,      networkTexts,    careerTexts, creditsTexts,
    inGameTexts,  cutsceneTexts1, cutsceneTexts2, waveBannerTexts, bubbleTexts,
};

// The input codes named by the key-name texts 11 to 198, in id order: DirectInput's keyboard
// scan codes, then joystick directions and buttons, mouse directions and buttons.
constexpr IdRange KEY_CODE_RUNS[] = {
    {1, 83},    {86, 88},   {100, 102}, {112, 112}, {115, 115}, {121, 121}, {123, 123}, {125, 126},
    {141, 141}, {144, 151}, {153, 153}, {156, 157}, {160, 162}, {164, 164}, {174, 174}, {176, 176},
    {178, 179}, {181, 181}, {183, 184}, {197, 197}, {199, 201}, {203, 203}, {205, 205}, {207, 211},
    {219, 223}, {227, 227}, {229, 237}, {256, 259}, {272, 303}, {304, 307}, {308, 311},
};

constexpr TextId FIRST_KEY_NAME = tid::DIK_ESCAPE;
constexpr TextId LAST_KEY_NAME = tid::DIK_MOUSEBUTTON3;
constexpr int KEY_NAME_TEXT_COUNT = LAST_KEY_NAME - FIRST_KEY_NAME + 1;
static_assert(KEY_NAME_COUNT == KEY_ENTRY_COUNT, "one key name per input entry");

// Flattens the runs so that the index is the text id minus FIRST_KEY_NAME. The first run fills
// entries 0 to 82 with codes 1 to 83, so entry 83 holds code 86. Because KEY_CODES is constexpr, a
// run list that is too long or too short stops the build.
constexpr std::array<short, KEY_NAME_TEXT_COUNT> makeKeyCodes() {
  std::array<short, KEY_NAME_TEXT_COUNT> codes{};
  int i = 0;
  for (const IdRange& run : KEY_CODE_RUNS)
    for (int code = run.first; code <= run.last; ++code) codes[i++] = static_cast<short>(code);
  if (i != KEY_NAME_TEXT_COUNT) throw "key code runs do not match the key-name ids";
  return codes;
}
constexpr std::array<short, KEY_NAME_TEXT_COUNT> KEY_CODES = makeKeyCodes();

}  // namespace

Language::Language() : Language(ALL_FAMILIES) {}

Language::Language(std::span<const std::span<const TextRow>> families) {
  currentLanguage = -1;
  for (auto& column : texts)
    for (const char*& entry : column) entry = nullptr;

  // Gather the rows by id, so that names are registered in id order whatever the family order.
  std::array<const TextRow*, TEXT_COUNT> rows{};
  auto place = [&rows](const TextRow& row) {
    OXA_ASSERT(row.id >= 0 && row.id < TEXT_COUNT);
    OXA_ASSERT(rows[row.id] == nullptr);  // two rows for one id
    rows[row.id] = &row;
  };
  for (const TextRow& row : METADATA_ROWS) place(row);
  for (std::span<const TextRow> family : families)
    for (const TextRow& row : family) place(row);

  idsByName.reserve(TEXT_COUNT);
  // A row with a null name gets no entry here, but its texts still go into the table below.
  for (const TextRow* row : rows)
    if (row && row->name) idsByName.emplace(row->name, row->id);

  for (int column = 0; column < LANGUAGE_MAX; ++column) {
    for (const TextRow* row : rows)
      if (row) texts[column][row->id] = row->columns[column];
    // Reserved ids get an empty text so that the check below accepts them. The test looks at the
    // row, not the text: a row placed inside a reserved block keeps its own texts, and a null
    // among them is still reported.
    for (const IdRange& block : RESERVED_BLOCKS)
      for (int id = block.first; id <= block.last; ++id)
        if (!rows[id]) texts[column][id] = "";
  }

  // Only a null pointer counts as missing; an empty text, as PLACEHOLDER0 has in some columns,
  // passes. This must come after the reserved blocks are filled.
  for (int column = 0; column < LANGUAGE_MAX; ++column)
    for (int id = 0; id < TEXT_COUNT; ++id)
      if (!texts[column][id])
        fatalCheck(formatString("String %d is missing from language %d.", id, column), __PRETTY_FUNCTION__,
                   __FILE__, MISSING_ENTRY_REPORT_LINE);
}

void Language::setCurrentLanguage(int language) {
  currentLanguage = language;
  OXA_ASSERT(currentLanguage>=0);
  OXA_ASSERT(currentLanguage<LANGUAGE_MAX);
  // Without an input object only the language changes, and no key names are filled here.
  if (oxa && oxa->pOxaInput) fillKeyNames(oxa->pOxaInput->keyNames);
}

// Each code first gets a fallback made of the unknown-key text and its number, such as "-86" after
// that text; code 0 is then cleared, and codes with a text of their own are overwritten. The
// fallback loop has to run first or it would wipe out the real names. The largest code in
// KEY_CODES is 311, so KEY_NAME_COUNT must be greater than that.
void Language::fillKeyNames(std::span<std::string, KEY_NAME_COUNT> keyNames) const {
  const char* unknown = getText(tid::DIK_UNKNOWN);
  for (int code = 0; code < KEY_NAME_COUNT; ++code) keyNames[code] = formatString("%s-%d", unknown, code);
  keyNames[0].clear();
  for (TextId id = FIRST_KEY_NAME; id <= LAST_KEY_NAME; ++id) keyNames[keyCodeOfKeyNameText(id)] = getText(id);
}

// The id must lie between FIRST_KEY_NAME and LAST_KEY_NAME, since it is used directly as an
// offset: id 11 gives code 1 and id 198 gives code 311.
int Language::keyCodeOfKeyNameText(TextId id) { return KEY_CODES[id - FIRST_KEY_NAME]; }
