#pragma once
// The story screen before the burger headquarters: a violet portal opens among white stars,
// the narration points it out, the pilot whoops and the ship is through.
#include "game/cutscenes/CutscenePortalFlight.h"

class CutsceneBurgerHQIntro : public CutscenePortalFlight {
 public:
  CutsceneBurgerHQIntro();
};
