/*
 * Fills row 7 of the drop table, which makeDrop turns into coins.
 */
#include "game/enemies/EggShellAlt.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EggShellAlt, EggShell, makeRegisteredObject<EggShellAlt>)

EggShellAlt::EggShellAlt() {
  dropChance[DROP_COIN] = 1.0f;
  dropCount[DROP_COIN] = 1;
}
