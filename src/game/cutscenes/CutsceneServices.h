#pragma once
// What the story screens use of the screens above the game layer, installed by the program:
// the menus' star field, title logo and credits list and the system overlay's screen cover.
// Without them (tools, tests) a cutscene shows none of them and covers nothing.
#include "engine/media/Starfield.h"

class Context;
class Renderable;

struct CutsceneServices {
  // A full-screen star backdrop, in hyperspace form or plain with style 0; a scene may change
  // the style.
  Starfield* (*makeStarfield)(bool hyperspace) = nullptr;
  // Sets the level (0 clear, 1 black) the screen cover moves to at one unit per second.
  void (*setCoverTarget)(float target) = nullptr;
  // The game's title logo centred on a point, starting at once, shown for `seconds` with its
  // fades in and out; it removes itself when its time is over.
  Renderable* (*makeTitleLogo)(float x, float y, float z, double seconds, double fadeIn, double fadeOut) = nullptr;
  // The menus' credits list, scrolling with its own camera, closed by seven empty headings
  // and the closing words: a screen to append to another and tick with it.
  Context* (*makeClosingCredits)() = nullptr;
};

extern CutsceneServices cutsceneServices;
