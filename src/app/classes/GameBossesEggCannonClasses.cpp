// The rows of the program's class table for the classes of src/game/bosses/eggcannon, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesEggCannonClasses[] = {
    {"BossEggCannon", 0x79833b27},
    {"BossEggCannonA", 0xa9eaa048},
    {"BossEggCannonAConstructRPC", 0x4d822eb0, FIXED_ID},
    {"BossEggCannonB", 0xa9eaa049},
    {"BossEggCannonBAttackRPC", 0xdac99fe4, FIXED_ID},
    {"BossEggCannonBConstructRPC", 0xd2dee3f1, FIXED_ID},
    {"BossEggCannonBOnStateChangeRPC", 0xc1c24f30, FIXED_ID},
    {"BossEggCannonConstructRPC", 0x179cafcf, FIXED_ID},
    {"BossEggCannonDieRPC", 0x88c8c9ed, FIXED_ID},
    {"BossEggCannonOnHitRPC", 0x3db3dcf9, FIXED_ID},
    {"BossEggCannonPart", 0xb19800be},
    {},
};
