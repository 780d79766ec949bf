/*
 * Decides whether a dock can take a given satellite and sets how the dock looks, hidden or showing
 * one of two picture frames.
 */
#include "game/session/ShipDock.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

ShipDock::ShipDock() : player(this), prerequisite(this), satellite(this) {
  bDontRender = true;
}

bool ShipDock::isFreeFor(OxaBase* candidate) const {
  if (bLocked || satellite.get() || !acceptsKindOf(candidate)) return false;
  auto* before = dynamic_cast<ShipDock*>(prerequisite.get());
  // A prerequisite that is set but is not a dock, or holds no satellite, keeps this dock closed.
  return !prerequisite.get() || (before && before->heldSatellite());
}

void ShipDock::setDisplayState(int32_t displayState) {
  dockState = displayState;
  bDontRender = displayState == DISPLAY_IDLE;
  if (bDontRender) return;
  // The picture is the program's own data; a role without resources (tools) shows nothing.
  Texture* picture = oxa && oxa->pResourceManager ? oxa->pResourceManager->get<Texture>("dock") : nullptr;
  const size_t frame = displayState == DISPLAY_SELECTED ? 1 : 0;
  // Without the picture or the frame, the dock keeps its former skin.
  if (picture && frame < picture->skins.size()) setSkin(picture->skins[frame]);
}
