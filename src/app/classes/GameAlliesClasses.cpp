// The rows of the program's class table for the classes of src/game/allies, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameAlliesClasses[] = {
    {"WingmanShip", 0xc7926b05},
    {"WingmanShipEnterRPC", 0x5a7a1a08},
    {"WingmanShipFireRPC", 0x7a372d50},
    {"WingmanShipFlyToRPC", 0xb73bfad8},
    {"WingmanShipOnStateChangeRPC", 0xf1e19fce},
    {},
};
