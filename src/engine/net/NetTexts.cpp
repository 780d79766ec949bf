#include "engine/net/NetTexts.h"

#include "engine/core/Oxa.h"
#include "text/Language.h"

std::string currentNetText(TextId id) {
  if (oxa && oxa->pLanguage && oxa->pLanguage->currentLanguage >= 0) {
    const char* text = oxa->pLanguage->getText(id);
    return text ? text : "";
  }
  switch (id) {
    case tid::ERRORSERVERISFULL: return "Server is full.";
    case tid::ERRORINCOMPATIBLEGAME: return "Incompatible game.";
    case tid::ERRORMINVERSIONCLIENT: return "You need at least version %s of the game (you have %.2lf).";
    case tid::ERRORMINVERSIONSERVER: return "Server must be at least version %s of the game (it's %.2lf).";
    default: return std::string();
  }
}
