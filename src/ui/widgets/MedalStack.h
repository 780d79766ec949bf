#pragma once
// The icon of a medal earned more than once: up to three copies of it, each smaller, darker
// and pushed aside, the front one last so it is drawn on top. The career medal drawables
// share it.
#include <cstdint>

class OxaBase;
class Renderable;
class Skin;

namespace medalstack {

inline constexpr int MEDAL_KINDS = 15;
inline constexpr int MAX_COPIES = 3;

struct Copy {
  float dx, dy;  // in quarters of the icon's bounding radius
  float scale;
  float shade;  // the white icon's colour bytes scaled by this
};
// Copy 0 is the front one.
inline constexpr Copy COPIES[MAX_COPIES] = {
    {0, 0, 1.0f, 1.0f},
    {1, -1, 0.75f, 0.7f},
    {-1, -0.5f, 0.5f, 0.4f},
};

// A medal kind read from a profile or a caller, clamped to the kinds there are.
int clampKind(int kind);
// Frame `kind` (clamped) of "medals".
Skin* iconOf(int kind);
// The icon's bounding radius at scale 1.
float iconRadius(Skin* icon);
// Appends the copies for `count` to parent at (x, y, z) plus their offsets, the deepest copy
// first; with count 0 a single icon in unearnedColour. The copies made, front one last.
int addCopies(OxaBase* parent, Skin* icon, float x, float y, float z, int count, uint32_t unearnedColour);

}  // namespace medalstack
