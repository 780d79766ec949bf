#pragma once
// The story screen before the Milky Way: a blue portal waits among cyan stars, the pilot
// cheers that it leads home, and the ship is through.
#include "game/cutscenes/CutscenePortalFlight.h"

class CutsceneMilkyWayIntro : public CutscenePortalFlight {
 public:
  CutsceneMilkyWayIntro();
};
