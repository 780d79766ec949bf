// The rows of the program's class table for the classes of src/game/bosses/bigchick, in the
// table's order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesBigChickClasses[] = {
    {"BossChick", 0x1e4237d9},
    {"BossChickB", 0xe689333a, FIXED_ID},
    {"BossChickBAttackRPC", 0x981787b5, FIXED_ID},
    {"BossChickBConstructRPC", 0x282a0622, FIXED_ID},
    {"BossChickConstructRPC", 0x640e6101, FIXED_ID},
    {"BossChickDieRPC", 0x3258869f, FIXED_ID},
    {"BossChickOnHitRPC", 0xe11ed72b, FIXED_ID},
    {},
};
