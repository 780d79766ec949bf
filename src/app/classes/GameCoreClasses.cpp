// The rows of the program's class table for the classes of src/game/core, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameCoreClasses[] = {
    {"GameObject", 0xf8477391},
    {"GameObjectAnnounceStateChangeRPC", 0x4c0a1294},
    {"GameObjectOnCrashRPC", 0xbffacf04},
    {"GameObjectSetIntangibleRPC", 0x2975e9df},
    {"GameObjectSetPlayerOwnerRPC", 0x6a64bbba},
    {"HitSphere", 0x552548cc},
    {"HitSphereAttachRPC", 0x8c50eaa6},
    {"HitSphereDamageOwnerRPC", 0xa37709db},
    {"HitSphereSetEnabledRPC", 0xaed5e568},
    {"HitSphereSetParamRPC", 0xd63c048e},
    {"HitSphereSetPrimaryRPC", 0x45592cc1},
    {},
};
