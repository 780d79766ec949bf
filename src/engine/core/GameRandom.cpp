/*
 * Holds the one generator state that includers share, zero until seeded.
 */
#include "engine/core/GameRandom.h"

uint32_t gameRandomState = 0;
