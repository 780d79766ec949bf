/*
 * Clamping comes first because the curve of out turns back beyond t = 1: unclamped, t = 2 would
 * return to a.
 */
#include "game/effects/Ease.h"

#include <algorithm>

#include "engine/core/Easing.h"

float Ease::in(float a, float b, float t) { return easeIn(a, b, std::clamp(t, 0.0f, 1.0f)); }
float Ease::out(float a, float b, float t) { return easeOut(a, b, std::clamp(t, 0.0f, 1.0f)); }
