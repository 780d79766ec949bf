// The rows of the program's class table for the UFOs, their wrecks and the bomb of
// src/game/enemies, in the table's order; a class registered under a hidden name keeps its
// fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gameUfoClasses[] = {
    {"Bomb", 0x002617a0},
    {"BombConstructRPC", 0xaf2b418a},
    {"BombDieRPC", 0x42c4f0f7},
    {"Ufo", 0x0001772a},
    {"UfoDieRPC", 0xd6505001},
    {"UfoOnHitRPC", 0x116a4b11},
    {"UfoBeamer", 0xd15be0f6},
    {"UfoBeamerAttackRPC", 0x152ff733},
    {"UfoBeamerConstructRPC", 0x4043bbe0},
    {"UfoBeamerDieRPC", 0xbd7de2cd},
    {"UfoBeamerOnHitRPC", 0x7a47c0dd},
    {"UfoBomber", 0xd2173bc1},
    {"UfoBomberAttackRPC", 0x03b1a65e},
    {"UfoBomberConstructRPC", 0x8b329f2b},
    {"UfoBomberDieRPC", 0x2242e9d8},
    {"UfoBomberOnHitRPC", 0x246ab6a8},
    {"UfoWreck", 0x26e31346},
    {"UfoWreckConstructRPC", 0x75d8e630},
    {"UfoWreckDieRPC", 0xca55911d},
    {"UfoWreckOnHitRPC", 0x1bc4432d},
    {"UfoZapper", 0x0917947c},
    {"UfoZapperAttackRPC", 0xb04d0179},
    {"UfoZapperConstructRPC", 0xe7e2e866},
    {"UfoZapperDieRPC", 0xd8efa2d3},
    {"UfoZapperIntro", 0xb19b0d08},
    {"UfoZapperOnHitRPC", 0x39299a63},
    {},
};
