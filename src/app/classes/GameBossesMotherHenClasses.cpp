// The rows of the program's class table for the classes of src/game/bosses/motherhen, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesMotherHenClasses[] = {
    {"BossMotherRuz4", 0x97330d9b},
    {"BossMotherRuz4A", 0x7d94c13c},
    {"BossMotherRuz4B", 0x7d94c13d},
    {"BossMotherRuz4BConstructRPC", 0x2c283ea7},
    {"BossMotherRuz4Chip", 0xef0ce8df},
    {"BossMotherRuz4ChipB", 0xd0aa0501},
    {"BossMotherRuz4ChipConstructRPC", 0x4636e949},
    {"BossMotherRuz4ChipDieRPC", 0x83597576},
    {"BossMotherRuz4ChipOnHitRPC", 0x2552a1c6},
    {"BossMotherRuz4Structure", 0x8e205b6c},
    {"BossMotherRuz4StructureAttackRPC", 0x547c9669},
    {"BossMotherRuz4StructureConstructRPC", 0x235d9756},
    {"BossMotherRuz4StructureDieRPC", 0xb98dddc3},
    {"BossMotherRuz4StructureOnHitRPC", 0xba425153},
    {},
};
