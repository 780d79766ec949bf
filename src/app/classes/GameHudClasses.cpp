// The rows of the program's class table for the classes of src/game/hud, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameHudClasses[] = {
    {"GameHud", 0x4398517b},
    {},
};
