/*
 * Builds story screens from their names. createCutscene looks the name up through
 * findCutsceneClass, which walks a constant table to its closing null row, and then calls the
 * function stored in the row it found. Nothing registers itself at run time, so a class can be
 * built by name here only if it has a row in the table.
 */
#include "game/cutscenes/CutsceneClasses.h"

#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/cutscenes/CutsceneEndDroid.h"
#include "game/cutscenes/CutsceneEnterBlackHole.h"
#include "game/cutscenes/CutsceneExitBlackHole.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro2.h"
#include "game/cutscenes/CutsceneIntro3.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/cutscenes/CutsceneIntro5.h"
#include "game/cutscenes/CutsceneIntro6.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneMilkyWay.h"
#include "game/cutscenes/CutsceneMilkyWayIntro.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"
#include "game/cutscenes/CutsceneSolarSystem.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"
#include "game/cutscenes/CutsceneTheEnd.h"
#include "game/cutscenes/CutsceneWingman.h"
#include "game/cutscenes/CutsceneWin1.h"
#include "game/cutscenes/CutsceneWin2.h"

namespace {
// Gives each class a plain function of the same signature, whose address fits in a table row. T
// must derive from Cutscene and have a default constructor, so a class like CutsceneChapterMap,
// whose constructor needs arguments, cannot be made this way.
template <class T>
Cutscene* make() {
  return new T();
}
}  // namespace

// The null row must stay last, as the search has no other bound and would run off the array
// without it. New rows go above it.
const CutsceneClass cutsceneClasses[] = {
    {"CutsceneIntro1", &make<CutsceneIntro1>},
    {"CutsceneIntro2", &make<CutsceneIntro2>},
    {"CutsceneIntro3", &make<CutsceneIntro3>},
    {"CutsceneIntro4", &make<CutsceneIntro4>},
    {"CutsceneIntro5", &make<CutsceneIntro5>},
    {"CutsceneIntro6", &make<CutsceneIntro6>},
    {"CutsceneWingman", &make<CutsceneWingman>},
    {"CutsceneSplitUp", &make<CutsceneSplitUp>},
    {"CutsceneRuzDaveLeaves", &make<CutsceneRuzDaveLeaves>},
    {"CutsceneSpaceBurger", &make<CutsceneSpaceBurger>},
    {"CutsceneEggCity", &make<CutsceneEggCity>},
    {"CutsceneEnterBlackHole", &make<CutsceneEnterBlackHole>},
    {"CutsceneExitBlackHole", &make<CutsceneExitBlackHole>},
    {"CutsceneInvaderEnd", &make<CutsceneInvaderEnd>},
    {"CutsceneSupernova", &make<CutsceneSupernova>},
    {"CutsceneSupernovaEnd", &make<CutsceneSupernovaEnd>},
    {"CutsceneReturnToViruvorGalaxy", &make<CutsceneReturnToViruvorGalaxy>},
    {"CutsceneBurgerHQIntro", &make<CutsceneBurgerHQIntro>},
    {"CutsceneBurgerHQ", &make<CutsceneBurgerHQ>},
    {"CutsceneMilkyWayIntro", &make<CutsceneMilkyWayIntro>},
    {"CutsceneMilkyWay", &make<CutsceneMilkyWay>},
    {"CutsceneSolarSystem", &make<CutsceneSolarSystem>},
    {"CutsceneWin1", &make<CutsceneWin1>},
    {"CutsceneWin2", &make<CutsceneWin2>},
    {"CutsceneTheEnd", &make<CutsceneTheEnd>},
    {"CutsceneEndDroid", &make<CutsceneEndDroid>},
    {nullptr, nullptr},
};

// Compares whole names, case included, and the first match wins if a name appears twice. The
// result points into the table itself, so it stays valid and must not be deleted.
const CutsceneClass* findCutsceneClass(std::string_view name) {
  for (const CutsceneClass* c = cutsceneClasses; c->name; ++c)
    if (name == c->name) return c;
  return nullptr;
}

// Each call makes a separate object with new and hands it over as a raw pointer, so the caller has
// to take charge of it and be ready for null.
Cutscene* createCutscene(std::string_view name) {
  const CutsceneClass* c = findCutsceneClass(name);
  return c ? c->create() : nullptr;
}
