// The rows of the program's class table for the classes of src/game/bosses/eggcity, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesEggCityClasses[] = {
    {"BossEggCity", 0x4f192cc3},
    {"BossEggCityAttackRPC", 0x19d5699e, FIXED_ID},
    {"BossEggCityConstructRPC", 0x28a80b6b, FIXED_ID},
    {"BossEggCityDieRPC", 0x78d08e89, FIXED_ID},
    {"BossEggCityOnHitRPC", 0x55fba695, FIXED_ID},
    {"BossEggCityOnStateChangeRPC", 0x9e66a3aa, FIXED_ID},
    {},
};
