/*
 * Fills in a Look: the pilot speaks at 2.1 s, a caption follows at 4.1 s.
 */
#include "game/cutscenes/CutsceneInvaderEnd.h"

#include "text/TextIdsInGame.h"

CutsceneInvaderEnd::CutsceneInvaderEnd()
    : CutscenePortalFlight({2, 0xFF008000u, tid::NULL_, tid::NULL_, tid::CUTSCENEINVADEREND1, tid::CUTSCENEINVADEREND2, tid::NULL_}) {}
