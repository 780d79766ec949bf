// The rows of the program's class table for the classes of src/game/attachments, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameAttachmentsClasses[] = {
    {"CoronaEffect", 0x490b85cf},
    {"CoronaEffectTriggerRPC", 0x5d23f608},
    {"EnergyPull", 0x9ab88327},
    {"EnergyPullSetupRPC", 0x4ead24fd},
    {"EnergyPullSyncAngleRPC", 0xe0ce1850},
    {"FryingPan", 0x6e8c776e},
    {"FryingPanSetupRPC", 0x2fb87044},
    {"FryingPanSyncAngleRPC", 0xa18baf17},
    {},
};
