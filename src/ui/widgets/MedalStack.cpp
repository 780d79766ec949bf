/*
 * Finds the icon for a medal kind and adds copies of it to a parent, placed, scaled and shaded by
 * the COPIES table.
 */
#include "ui/widgets/MedalStack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Skin.h"

namespace medalstack {

int clampKind(int kind) { return std::clamp(kind, 0, MEDAL_KINDS - 1); }

Skin* iconOf(int kind) { return oxa->pResourceManager->get<Skin>(resourceFrameName("medals", clampKind(kind))); }

float iconRadius(Skin* icon) {
  const Vector3 half = icon->getHalfSize();
  return std::sqrt(half.x * half.x + half.y * half.y);
}

int addCopies(OxaBase* parent, Skin* icon, float x, float y, float z, int count, uint32_t unearnedColour) {
  // Negative counts come here too, so the parent gets at least one child.
  if (count <= 0) {
    auto* single = new Renderable();
    single->setSkin(icon);
    single->setPosition(x, y, z);
    single->color = unearnedColour;
    single->updateXform();
    parent->addChild(single);
    return 1;
  }
  const int n = std::min(count, MAX_COPIES);
  const float quarter = iconRadius(icon) / 4.0f;
  // Counting down adds copy 0, the front one, last. A count of 2 adds copies 1 and 0; a count of 9
  // is cut to 3 and adds 2, 1 and 0.
  for (int j = n - 1; j >= 0; --j) {
    const Copy& c = COPIES[j];
    auto* copy = new Renderable();
    copy->setSkin(icon);
    // An icon with half size 30 by 40 has radius 50 and quarter 12.5, so copy 2 is offset by
    // (-12.5, -6.25).
    copy->setPosition(x + c.dx * quarter, y + c.dy * quarter, z);
    copy->setScaleXY(c.scale);
    copy->color = scaleColorRGB(0xFFFFFFFF, c.shade);
    copy->updateXform();
    parent->addChild(copy);
  }
  return n;
}

}  // namespace medalstack
