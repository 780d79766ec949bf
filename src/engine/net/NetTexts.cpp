#include "engine/net/NetTexts.h"

std::string englishNetText(int textId) {
  switch (textId) {
    case ERRORSERVERISFULL: return "Server is full.";
    case ERRORINCOMPATIBLEGAME: return "Incompatible game.";
    case ERRORMINVERSIONCLIENT: return "You need at least version %s of the game (you have %.2lf).";
    case ERRORMINVERSIONSERVER: return "Server must be at least version %s of the game (it's %.2lf).";
    default: return std::string();
  }
}
