// The rows of the program's class table for the classes of src/game/bosses/chef, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesChefClasses[] = {
    {"BossChef", 0x5e02012d},
    {"BossChefA", 0x1e42270e},
    {"BossChefAAttackRPC", 0x2611d889},
    {"BossChefAConstructRPC", 0xd8369676},
    {"BossChefAOnStateChangeRPC", 0x3909bc35},
    {"BossChefConstructRPC", 0x59e036d5},
    {"BossChefDieRPC", 0xc052d773},
    {"BossChefOnHitRPC", 0x74cf76ff},
    {"IronChefArm", 0x1f732516},
    {"IronChefArmConstructRPC", 0x93423000},
    {"IronChefArmSetBendRPC", 0x45d287a0},
    {"IronChefArmSetPhaseRPC", 0xb572ab38},
    {"IronChefArmSetTargetRPC", 0xc09fd4ae},
    {},
};
