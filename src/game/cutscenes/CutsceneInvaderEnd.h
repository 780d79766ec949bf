#pragma once
// The story screen after the invaders' mothership: a green portal under a green sky, "Portal
// up ahead!", "Take it!", and the ship is through.
#include "game/cutscenes/CutscenePortalFlight.h"

class CutsceneInvaderEnd : public CutscenePortalFlight {
 public:
  CutsceneInvaderEnd();
};
