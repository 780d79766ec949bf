/*
 * Gives the shared portal flight its colour and two texts; three text slots stay NULL_.
 */
#include "game/cutscenes/CutsceneBurgerHQIntro.h"

#include "text/TextIdsInGame.h"

CutsceneBurgerHQIntro::CutsceneBurgerHQIntro()
    : CutscenePortalFlight(
          {0, 0xFF8000FFu, tid::NULL_, tid::CUTSCENEBURGERHQ1INTRO, tid::NULL_, tid::NULL_, tid::CUTSCENEBURGERHQ2INTRO}) {}
