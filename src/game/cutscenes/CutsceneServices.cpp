/*
 * Defines the shared table of hooks, its pointers null until the program installs them.
 */
#include "game/cutscenes/CutsceneServices.h"

CutsceneServices cutsceneServices;
