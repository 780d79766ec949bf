// The rows of the program's class table for the classes of src/game/pickups, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow gamePickupsClasses[] = {
    {"Collectible", 0xc634e482},
    {"CollectibleCoin", 0xe75df90b},
    {"CollectibleCoinCollectRPC", 0x0fcef2f6},
    {"CollectibleCoinSetMotionRPC", 0x5dd642f2},
    {"CollectibleCoinSpawnRPC", 0x315def79},
    {"CollectibleCollectRPC", 0x0a9fdf2d},
    {"CollectibleFloatingCoin", 0xd8cecbdf},
    {"CollectibleFloatingCoinCollectRPC", 0x0ab45eca},
    {"CollectibleFloatingCoinSpawnRPC", 0x1e8e564d},
    {"CollectibleFood", 0xe75f9eea},
    {"CollectibleFoodCollectRPC", 0xb1a4bb95},
    {"CollectibleFoodSetMotionRPC", 0xcc40af51},
    {"CollectibleFoodSpawnRPC", 0x4f9b0458},
    {"CollectibleGift", 0xe76010ac},
    {"CollectibleGiftCollectRPC", 0xade7c7d7},
    {"CollectibleGiftSpawnRPC", 0x83ca181a},
    {"CollectibleKey", 0x0702f9cb},
    {"CollectibleKeyCollectRPC", 0xc73be3b6},
    {"CollectibleKeySetMotionRPC", 0xa44263b2},
    {"CollectibleKeySpawnRPC", 0x8357b039},
    {"CollectiblePowerup", 0xf87cd314},
    {"CollectiblePowerupCollectRPC", 0x4108ac3f},
    {"CollectiblePowerupSpawnRPC", 0x9116c282},
    {"CollectibleReserveForRPC", 0x91c8496a},
    {"CollectibleSetMotionRPC", 0x509318e9},
    {},
};
