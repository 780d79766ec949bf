// The rows of the program's class table for the classes of src/game/bosses/infinichick, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesInfinichickClasses[] = {
    {"BossInfinichick", 0x9284f496},
    {"BossInfinichickA", 0xe3238797},
    {"BossInfinichickAAttackRPC", 0x7b97a2f4},
    {"BossInfinichickASetShotAngleRPC", 0xd08a4acd},
    {"BossInfinichickAStartRPC", 0x10710cca},
    {"BossInfinichickB", 0xe3238798},
    {"BossInfinichickBAttackRPC", 0x7fa23415},
    {"BossInfinichickConstructRPC", 0xb0073f80},
    {"EnemyGroupMultiplicity", 0xa262e2f4},
    {"EnemyGroupMultiplicityAddMemberRPC", 0xde6d203a},
    {"EnemyGroupMultiplicityConstructRPC", 0xf31faade},
    {},
};
