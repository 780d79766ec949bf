#pragma once
// A display text of the story screens, read in the current language when its cue fires.
#include <string>

#include "text/TextId.h"

std::string cutsceneText(TextId id);
