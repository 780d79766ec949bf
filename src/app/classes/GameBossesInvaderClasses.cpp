// The rows of the program's class table for the classes of src/game/bosses/invader, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesInvaderClasses[] = {
    {"BossInvader", 0x947607e0},
    {"BossInvaderAttackRPC", 0x38bd855d},
    {"BossInvaderConstructRPC", 0x22a591ca},
    {"BossInvaderDieRPC", 0x6dd81137},
    {"BossInvaderLinkPartsRPC", 0xbb77b47d},
    {},
};
