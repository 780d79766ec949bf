#pragma once
// The debug view's lines for paths and movers: a strip through points shading from one colour
// to another, and a small cross marking a point, both in world units through the current
// camera. Drawn only while bit 0x100 of the engine's debug level is set.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"

class Renderable;

// True while the debug view of paths and movers is on (and there is a device to draw on).
bool pathDebugOn();
void drawDebugStrip(const std::vector<Vector3>& points, uint32_t fromColour, uint32_t toColour);
void drawDebugCross(const Vector3& at, float size, uint32_t colour);
// Points in a parent's frame when there is one.
void toWorld(std::vector<Vector3>& points, Renderable* frame);
