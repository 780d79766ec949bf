#include "engine/net/NetTexts.h"

#include "engine/core/Oxa.h"
#include "text/Language.h"
#include "text/TextFamilies.h"

std::string currentNetText(TextId id) {
  if (oxa && oxa->pLanguage && oxa->pLanguage->currentLanguage >= 0) {
    const char* text = oxa->pLanguage->getText(id);
    return text ? text : "";
  }
  // The English column of the protocol's own rows, without building the whole table.
  for (const TextRow& row : networkTexts)
    if (row.id == id) return row.columns[0];
  return std::string();
}
