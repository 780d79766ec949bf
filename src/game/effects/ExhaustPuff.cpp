/*
 * Only the destructor is defined here; ExhaustEmitter drives the puffs.
 */
#include "game/effects/ExhaustPuff.h"

ExhaustPuff::~ExhaustPuff() = default;
