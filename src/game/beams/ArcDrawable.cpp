/*
 * Builds a wedge-shaped strip as its own skin and ends it by the same test that warning beams use.
 */
#include "game/beams/ArcDrawable.h"

#include <cmath>

#include "game/app/GameState.h"
#include "game/quads/StripQuad.h"
#include "game/beams/WarningBeam.h"

ArcDrawable::ArcDrawable(Quad* source, float length, float angle) {
  const bool bLowDetail = gameState && gameState->settings.detail == 0;
  auto* strip = new StripQuad(bLowDetail ? 8 : 16);
  strip->setSkin(*source);
  strip->bTexelMapped = true;
  // The height grows from 0 to length x sin(angle): 400 long at 30 degrees ends 200 high.
  strip->setShape(length, 0, length * std::sin(angle));
  strip->setAlignment(4);
  setSkin(strip);
  bOwnsSkin = true;
}

ArcDrawable::~ArcDrawable() = default;

void ArcDrawable::tick(double, double dt) {
  if (WarningBeam::isOver(target, bRemoveWithTarget, lifetime, dt)) bDeleted = true;
}
