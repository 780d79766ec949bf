/*
 * Looks the text up at the moment of the call, through the language object in oxa, which must
 * exist by then.
 */
#include "game/cutscenes/CutsceneText.h"

#include "engine/core/Oxa.h"
#include "text/Language.h"

std::string cutsceneText(TextId id) { return oxa->pLanguage->getText(id); }
