// The rows of the program's class table for the classes of src/game/waves, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameWavesClasses[] = {
    {"WaveCircus", 0x6bc6225c},
    {"WaveCircusCreateWaveRPC", 0x7a50fae8},
    {"WaveClassicFlag", 0x475f212f},
    {"WaveClassicFlagCreateWaveRPC", 0xfc06389b},
    {"WaveEggshellIntroduction", 0x6245c760},
    {"WaveEggshellIntroductionCreateWaveRPC", 0x975ed18a},
    {"WaveEggshellIntroductionStartWaveRPC", 0x080136d1},
    {"WaveViruvorRings", 0x29619ff3},
    {"WaveViruvorRingsCreateWaveRPC", 0x8ad195df},
    {"WaveViruvorRingsStartWaveRPC", 0x770671f9},
    {"WaveViruvorsNChicks", 0x034f04c6},
    {"WaveViruvorsNChicksCreateWaveRPC", 0x4a50f992},
    {"WaveBossSuperchick", 0x89788a3b},
    {"WaveBossSuperchickCreateWaveRPC", 0x3d64f527},
    {"WaveBossSuperchickOnStateChangeRPC", 0x1c1b6b04},
    {"WaveBossSuperchickStartWaveRPC", 0xd9870841},
    {"WaveSafeboxIntroduction", 0x3e909cfd},
    {"WaveSafeboxIntroductionCreateWaveRPC", 0xe435f329},
    {"WaveSafeboxIntroductionOnStateChangeRPC", 0x9c34c1c6},
    {"WaveOnslaught360", 0xad958d81},
    {"WaveOnslaught360CreateWaveRPC", 0x5cde9a2d},
    {"WaveSector", 0x90c85843},
    {"WaveSectorCreateWaveRPC", 0xf575502f},
    {"WaveSpiral", 0x9192a5be},
    {"WaveSpiralCreateWaveRPC", 0x37b06d8a},
    {"WaveSpiralStartWaveRPC", 0x7c438044},
    {},
};
