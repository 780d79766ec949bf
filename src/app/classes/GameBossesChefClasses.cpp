// The rows of the program's class table for the classes of src/game/bosses/chef, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesChefClasses[] = {
    {"BossChef", 0x5e02012d},
    {"BossChefA", 0x1e42270e},
    {"BossChefAAttackRPC", 0x2611d889, FIXED_ID},
    {"BossChefAConstructRPC", 0xd8369676, FIXED_ID},
    {"BossChefAOnStateChangeRPC", 0x3909bc35, FIXED_ID},
    {"BossChefConstructRPC", 0x59e036d5, FIXED_ID},
    {"BossChefDieRPC", 0xc052d773, FIXED_ID},
    {"BossChefOnHitRPC", 0x74cf76ff, FIXED_ID},
    // The chef's arm took its present name later and keeps the ids it had.
    {"IronChefArm", 0x1f732516, FIXED_ID},
    {"IronChefArmConstructRPC", 0x93423000, FIXED_ID},
    {"IronChefArmSetBendRPC", 0x45d287a0, FIXED_ID},
    {"IronChefArmSetPhaseRPC", 0xb572ab38, FIXED_ID},
    {"IronChefArmSetTargetRPC", 0xc09fd4ae, FIXED_ID},
    {},
};
