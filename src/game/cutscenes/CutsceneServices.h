#pragma once
// What the story screens use of the screens above the game layer, installed by the program:
// the menus' star field and the system overlay's screen cover. Without them (tools, tests) a
// cutscene shows no star field and covers nothing.
#include "engine/media/Starfield.h"

struct CutsceneServices {
  // A full-screen star backdrop, in hyperspace form or plain with style 0; a scene may change
  // the style.
  Starfield* (*makeStarfield)(bool hyperspace) = nullptr;
  // Sets the level (0 clear, 1 black) the screen cover moves to at one unit per second.
  void (*setCoverTarget)(float target) = nullptr;
};

extern CutsceneServices cutsceneServices;
