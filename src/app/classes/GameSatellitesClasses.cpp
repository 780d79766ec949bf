// The rows of the program's class table for the classes of src/game/satellites, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameSatellitesClasses[] = {
    {"Satellite", 0x1e2638e7},
    {"SatelliteDock", 0xc6fd8388},
    {"SatelliteDockConstructRPC", 0x179bc972},
    {"SatelliteDockInstallSatelliteRPC", 0x4604fd0b},
    {"SatelliteDockSetLockedRPC", 0x1351d78b},
    {"SatelliteFlamethrower", 0xc8e3bb17},
    {"SatelliteFlugun", 0x80ea6a98},
    {"SatelliteGun", 0x539b2111},
    {"SatelliteGunFireRPC", 0x0dad1ddc},
    {"SatelliteGunPressTriggerRPC", 0x353f3b17},
    {"SatelliteGunReleaseTriggerRPC", 0xdc3595cb},
    {"SatelliteGunStartFiringRPC", 0x0a4f5c83},
    {"SatelliteGunStopFiringRPC", 0xd579677b},
    {"SatelliteInstallRPC", 0x45893ac3},
    {"SatelliteMicrogun", 0xcad4662b},
    {"SatelliteRecoilRPC", 0xb35e258a},
    {"SatelliteRocket", 0x9d14cbcf},
    {"SatelliteSetMotionRPC", 0x99a12cce},
    {"SatelliteSpawnRPC", 0x6ae64b55},
    {"SatelliteVanishRPC", 0x15bd0215},
    {},
};
