/*
 * Fills in a Look with one spoken line, at 1.1 s; the other texts stay empty.
 */
#include "game/cutscenes/CutsceneMilkyWayIntro.h"

#include "text/TextIdsInGame.h"

CutsceneMilkyWayIntro::CutsceneMilkyWayIntro()
    : CutscenePortalFlight({3, 0xFF0080FFu, tid::CUTSCENEMILKYWAYINTRO1, tid::NULL_, tid::NULL_, tid::NULL_, tid::NULL_}) {}
