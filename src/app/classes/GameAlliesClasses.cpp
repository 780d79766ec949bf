// The rows of the program's class table for the classes of src/game/allies, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameAlliesClasses[] = {
    {"RuzDaveSpaceship", 0xc7926b05},
    {"RuzDaveSpaceshipEnterRPC", 0x5a7a1a08},
    {"RuzDaveSpaceshipFireRPC", 0x7a372d50},
    {"RuzDaveSpaceshipFlyToRPC", 0xb73bfad8},
    {"RuzDaveSpaceshipOnStateChangeRPC", 0xf1e19fce},
    {},
};
