// The rows of the program's class table for the classes of src/game/bosses/eggcannon, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesEggCannonClasses[] = {
    {"BossEggCannon", 0x79833b27},
    {"BossEggCannonA", 0xa9eaa048},
    {"BossEggCannonAConstructRPC", 0x4d822eb0},
    {"BossEggCannonB", 0xa9eaa049},
    {"BossEggCannonBAttackRPC", 0xdac99fe4},
    {"BossEggCannonBConstructRPC", 0xd2dee3f1},
    {"BossEggCannonBOnStateChangeRPC", 0xc1c24f30},
    {"BossEggCannonConstructRPC", 0x179cafcf},
    {"BossEggCannonDieRPC", 0x88c8c9ed},
    {"BossEggCannonOnHitRPC", 0x3db3dcf9},
    {"BossEggCannonPart", 0xb19800be},
    {},
};
