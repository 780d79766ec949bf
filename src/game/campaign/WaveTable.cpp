/*
 * Maps a campaign wave number to a class name and a variant through one constant table, where the
 * position of a row is its wave number. The number splits into planet and place: 47 is planet 4,
 * place 7, and its row is WaveSurroundFences. Inserting or removing a row shifts the waves behind
 * it, and with them the bosses that PlanetData's hints expect at the tenth place. A class may
 * appear in several rows, often told apart by variant: WaveRodevizi plays as 0, 1 and 2 in planet
 * 6.
 */
#include "game/campaign/WaveTable.h"

#include <cstring>

#include "engine/core/ErrorManager.h"

namespace {
// In wave order, ten to a planet: the class and the variant it is set to.
const WaveRow ROWS[WaveTable::WAVE_COUNT] = {
    // planet 0
    {"WaveClassicFlag", 0},  // 0
    {"WaveCircus", 0},  // 1
    {"WaveSector", 0},  // 2
    {"WaveEggshellIntroduction", 0},  // 3
    {"WaveOnslaught360", 0},  // 4
    {"WaveViruvorsNChicks", 0},  // 5
    {"WaveSpiral", 0},  // 6
    {"WaveViruvorRings", 0},  // 7
    {"WaveSafeboxIntroduction", 0},  // 8
    {"WaveBossSuperchick", 0},  // 9
    // planet 1
    {"WaveClassicWobble", 0},  // 10
    {"WaveBarrierIntroduction", 0},  // 11
    {"WaveSwimming", 0},  // 12
    {"WaveSurroundMorph", 0},  // 13
    {"WaveSweep1", 0},  // 14
    {"WaveDescendingFencePairs", 0},  // 15
    {"WaveClassic2x2A", 0},  // 16
    {"WaveVendingMachine", 0},  // 17
    {"WaveSafebox", 0},  // 18
    {"WaveBossCrabA", 0},  // 19
    // planet 2
    {"WaveClassicCircular", 0},  // 20
    {"WaveUfoIntroduction", 0},  // 21
    {"WaveGyroscopeMalfunction", 0},  // 22
    {"WaveRecursiveBall", 0},  // 23
    {"WaveDescendingBarriers", 0},  // 24
    {"WaveClassicComb", 0},  // 25
    {"WaveEggshells", 0},  // 26
    {"WaveEnemyCrossing", 0},  // 27
    {"WaveSafebox", 0},  // 28
    {"WaveBossMotherRuz4", 0},  // 29
    // planet 3
    {"WaveFeatherBelt", 0},  // 30
    {"WaveFeatherBelt", 1},  // 31
    {"WaveFeatherAmbush", 2},  // 32
    {"WaveFeatherBelt", 3},  // 33
    {"WaveFeatherBelt", 4},  // 34
    {"WaveFeatherAmbush", 5},  // 35
    {"WaveFeatherBelt", 6},  // 36
    {"WaveFeatherBelt", 7},  // 37
    {"WaveSafebox", 0},  // 38
    {"WaveBossInfinichick", 0},  // 39
    // planet 4
    {"WaveClassicSwoop", 0},  // 40
    {"WaveBulletSpray", 0},  // 41
    {"WaveFenceBarrier", 0},  // 42
    {"WaveClassic2x2B", 0},  // 43
    {"WaveShootAndScoot", 0},  // 44
    {"WaveVendingRows", 0},  // 45
    {"WaveRecursiveSquare", 0},  // 46
    {"WaveSurroundFences", 0},  // 47
    {"WaveSafebox", 0},  // 48
    {"WaveBossCrabB", 0},  // 49
    // planet 5
    {"WaveClassicInterleaved", 0},  // 50
    {"WaveRoulette", 0},  // 51
    {"WaveSweep2", 0},  // 52
    {"WaveFenceGrid", 0},  // 53
    {"WaveFortification", 0},  // 54
    {"WaveSurroundFootball", 0},  // 55
    {"WaveBubbleBath", 0},  // 56
    {"WaveCyclone", 0},  // 57
    {"WaveSafebox", 0},  // 58
    {"WaveBossEggCity", 0},  // 59
    // planet 6
    {"WaveRodevizi", 0},  // 60
    {"WaveInvaderFlyBy", 0},  // 61
    {"WaveInvaderCrossing", 0},  // 62
    {"WaveRodevizi", 1},  // 63
    {"WaveInvaderFlyBy", 1},  // 64
    {"WaveInvaderCrossing", 1},  // 65
    {"WaveRodevizi", 2},  // 66
    {"WaveInvaderFlyBy", 2},  // 67
    {"WaveInvaderCrossing", 2},  // 68
    {"WaveBossInvader", 0},  // 69
    // planet 7
    {"WaveSupernova", 0},  // 70
    {"WaveSupernova", 1},  // 71
    {"WaveSupernova", 2},  // 72
    {"WaveSupernova", 3},  // 73
    {"WaveSupernova", 4},  // 74
    {"WaveSupernova", 5},  // 75
    {"WaveSupernova", 6},  // 76
    {"WaveSupernova", 7},  // 77
    {"WaveSupernovaSafebox", 0},  // 78
    {"WaveBossAppleCore", 0},  // 79
    // planet 8
    {"WaveClassicAttack", 0},  // 80
    {"WaveRecursiveBall", 1},  // 81
    {"WaveClassic2x2C", 0},  // 82
    {"WaveShootAndScoot", 1},  // 83
    {"WaveSweep1", 1},  // 84
    {"WaveFenceGrid", 1},  // 85
    {"WaveRollingBall", 0},  // 86
    {"WaveSurroundMorph", 1},  // 87
    {"WaveSafebox", 0},  // 88
    {"WaveBossCrabC", 0},  // 89
    // planet 9
    {"WaveDroidHorizontal", 0},  // 90
    {"WaveDroidSurround", 0},  // 91
    {"WaveDroidAttack", 1},  // 92
    {"WaveDroidsPath", 0},  // 93
    {"WaveDroidRows", 0},  // 94
    {"WaveDroidHorizontal", 1},  // 95
    {"WaveDroidSurround", 1},  // 96
    {"WaveDroidsPath", 1},  // 97
    {"WaveSafebox", 0},  // 98
    {"WaveBossChef", 0},  // 99
    // planet 10
    {"WaveClassicWobble", 1},  // 100
    {"WaveDescendingBarriers", 1},  // 101
    {"WaveOverlappingSquares", 0},  // 102
    {"WaveCyclone", 1},  // 103
    {"WaveDescendingFencePairs", 1},  // 104
    {"WaveViruvorsNChicks2", 0},  // 105
    {"WaveVendingRows", 1},  // 106
    {"WaveRecursiveSquare", 1},  // 107
    {"WaveSafebox", 1},  // 108
    {"WaveBossMultiplicity", 0},  // 109
    // planet 11
    {"WaveClassicInterleaved", 1},  // 110
    {"WaveSurroundFootball", 1},  // 111
    {"WaveRoulette", 1},  // 112
    {"WaveViruvorRings", 1},  // 113
    {"WaveFortification", 1},  // 114
    {"WaveVendingMachine", 1},  // 115
    {"WaveSweep2", 1},  // 116
    {"WaveThreeRingCircus", 0},  // 117
    {"WaveSafebox", 2},  // 118
    {"WaveBossEggCannon", 0},  // 119
};
}  // namespace

// The number is signed, so both ends are tested before it is used as an index; 119 is the last one
// accepted and gives WaveBossEggCannon. The reference points into the static table, so it stays
// valid for the program's whole run and nothing has to be freed. The table's size is fixed by
// WAVE_COUNT: an extra row does not compile, while a row too few would leave a null className at
// the end. Class names are plain strings, so the compiler does not catch a misspelt one.
const WaveRow& WaveTable::row(int32_t wave) {
  if (wave < 0 || wave >= WAVE_COUNT) OXA_ERROR("Unknown wave.");
  return ROWS[wave];
}

// Compares the first eight characters, case included. WaveBossCrabA matches, while
// WaveBarrierIntroduction already differs at the sixth. A name shorter than the prefix does not
// match either, as the comparison stops at its end. The argument must not be null. In the table
// the rule picks out the tenth wave of each planet, so an ordinary wave class must not be given
// this prefix.
bool WaveTable::isBossClass(const char* className) { return std::strncmp(className, "WaveBoss", 8) == 0; }
