/*
 * Shows one medal as a parent whose children are the icon copies. Each tick tests the pointer,
 * moves hover towards 1 or 0, derives the scale from it and refreshes the transforms, which
 * updateXform passes on to the children. Rendering draws the children and then the texts that
 * hover and count call for.
 */
#include "ui/widgets/Medals.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "text/TextIdsFrontEnd.h"
#include "ui/widgets/MedalStack.h"
#include "ui/widgets/WidgetResources.h"

namespace {
int halfScreenH() { return (oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualHeight : 600) / 2; }
}  // namespace

Medals::Medals(int medal_, float x, float y, float z, int count_)
    : medal(medalstack::clampKind(medal_)), count(std::max(count_, 0)) {
  // Both runs of text ids are indexed by the clamped kind, so their order must match the frames of
  // "medals".
  name = widgets::text(TextId(tid::MEDALWAVE30MULTIKILL + medal));
  hint = widgets::text(TextId(tid::MEDALWAVE30MULTIKILLHINT + medal));
  setPosition(x, y, z);
  setSkin(medalstack::iconOf(medal));
  collisionSensitivity = 0.5f;
  // The copies sit around the origin, not at (x, y, z), because the medal's own transform is
  // applied to them afterwards.
  medalstack::addCopies(this, pSkin, 0, 0, 0, count, 0xFFFFFFFF);
  updateXform();
}

Medals::~Medals() = default;

float Medals::scaleForHover(double hover) {
  const double k = 1.0 - hover;
  // Hover 0 gives 0.75, 0.5 gives 0.9375 and 1 gives 1.
  return float(0.75 + 0.25 * (1.0 - k * k));
}

std::string Medals::countText(int count) { return count > 1 ? formatString("\x0c %d", count) : std::string(); }

void Medals::updateXform() {
  Renderable::updateXform();
  for (OxaBase* o = getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) {
    // The cast is unchecked, so the children must all be Renderables.
    auto* copy = static_cast<Renderable*>(o);
    copy->setPostXform(&xform);
    copy->updateXform();
  }
}

void Medals::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  // With count 0 the first child is the single icon, which goes from white to half-transparent
  // black while t runs from 0 to 0.5.
  if (count == 0)
    if (auto* icon = static_cast<Renderable*>(getFirstChild()))
      icon->color = lerpColor(0xFFFFFFFF, 0x80000000, inverseLerpClamped(0.0f, 0.5f, float(t)));
  const Context* context = oxa->pCurrentContext;
  const bool under = context && isPointInsideCollisionBounds(context->pointerPosition);
  // At 4 per second a full change takes a quarter of a second. The clamp makes hover land on
  // exactly 1.0, which render compares against.
  hover = std::clamp(hover + (under ? 4.0 : -4.0) * dt, 0.0, 1.0);
  setScaleXY(scaleForHover(hover));
  updateXform();
}

void Medals::render() {
  // Skips Renderable::render, since the children already show the medal's skin.
  OxaBase::render();
  // A virtual height of 600 makes h 300, which puts the name at y -270 and the hint at -290.
  const int h = halfScreenH();
  if (hover == 1.0) {
    widgets::fontMedium()->print(0, float(30 - h), 0, 0xFFFFFFFF, 0x24, name);
    widgets::fontSmall()->print(0, float(10 - h), 0, 0xFFA0A0A0, 0x24, hint);
  }
  if (count > 1)
    widgets::fontMedium()->print(std::trunc(position.x), std::trunc(position.y - 0.8f * boundingRadius), position.z,
                                 0xFFFFFFFF, 0x14, countText(count));
}
