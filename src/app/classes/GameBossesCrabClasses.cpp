// The rows of the program's class table for the classes of src/game/bosses/crab, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameBossesCrabClasses[] = {
    {"CrabSegment", 0x309277cb},
    {"CrabSegmentLaser", 0xd0d27c62},
    {"CrabSegmentLaserConstructRPC", 0x2792d94c},
    {"CrabSegmentLaserFireRPC", 0xce84740d},
    {"CrabSegmentLaunch", 0xeb234626},
    {"CrabSegmentLaunchConstructRPC", 0x9d1c6910},
    {"CrabSegmentLaunchForceLaunchRPC", 0xd63c3895},
    {"CrabSegmentLaunchLaunchRPC", 0xefd5e886},
    {"CrabSegmentLaunchSetCargoRPC", 0x4e069203},
    {"CrabSegmentLaunchSetTargetRPC", 0xca7a0dbe},
    {"CrabSegmentTentacle", 0xc71c589b},
    {"CrabSegmentTentacleConstructRPC", 0x2bafd305},
    {"CrabSegmentTurnToRPC", 0x93c99e3c},
    {"CrabTentacle", 0x3ff3ad08},
    {"CrabTentacleConstructRPC", 0x999c32f2},
    {"CrabTentacleLaser", 0xd4877fbf},
    {"CrabTentacleLaserConstructRPC", 0x556ad029},
    {"CrabTentacleLaunch", 0x6578b523},
    {"CrabTentacleLaunch1", 0x148f59b4},
    {"CrabTentacleLaunch2", 0x148f59b5},
    {"CrabTentacleLaunch3", 0x148f59b6},
    {"CrabTentacleLaunchConstructRPC", 0x85f33b8d},
    {"CrabTentacleLaunchOnStateChangeRPC", 0xcca465ec},
    {"CrabTentacleLaunchStartLaunchingRPC", 0x2acd5c4f},
    {"CrabTentacleSetPoseRPC", 0x48e915d0},
    {},
};
