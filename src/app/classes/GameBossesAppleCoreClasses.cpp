// The rows of the program's class table for the classes of src/game/bosses/applecore, in the
// table's order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesAppleCoreClasses[] = {
    {"BossAppleCore", 0x0a8269f2},
    {"BossAppleCoreAttackRPC", 0xa4d504ed, FIXED_ID},
    {"BossAppleCoreConstructRPC", 0x9c71185a, FIXED_ID},
    {"BossAppleCoreDieRPC", 0x63c393b8, FIXED_ID},
    {},
};
