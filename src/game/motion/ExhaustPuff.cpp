/*
 * Holds just the destructor, which does the default cleanup.
 */
#include "game/motion/ExhaustPuff.h"

ExhaustPuff::~ExhaustPuff() = default;
