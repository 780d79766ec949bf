// The rows of the program's class table for the classes of src/game/bosses/superchick, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesSuperchickClasses[] = {
    {"BossSuperchick", 0xefb68bc8},
    {"BossSuperchickA", 0xe6880509},
    {"BossSuperchickAAttackRPC", 0x850d60a6},
    {"BossSuperchickAConstructRPC", 0xb8d39473},
    {"BossSuperchickB", 0xe688050a},
    {"BossSuperchickBAttackRPC", 0x8917f1c7},
    {"BossSuperchickBConstructRPC", 0x08329df4},
    {},
};
