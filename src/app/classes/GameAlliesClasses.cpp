// The rows of the program's class table for the classes of src/game/allies, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameAlliesClasses[] = {
    // The ally ship took its present name later and keeps the ids it had.
    {"RuzDaveSpaceship", 0xc7926b05, FIXED_ID},
    {"RuzDaveSpaceshipEnterRPC", 0x5a7a1a08, FIXED_ID},
    {"RuzDaveSpaceshipFireRPC", 0x7a372d50, FIXED_ID},
    {"RuzDaveSpaceshipFlyToRPC", 0xb73bfad8, FIXED_ID},
    {"RuzDaveSpaceshipOnStateChangeRPC", 0xf1e19fce, FIXED_ID},
    {},
};
