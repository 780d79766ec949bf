/*
 * Keeps a hull picture, an exhaust and two streaks together as one drawable. The style selects the
 * hull frames, the flame length and whether streaks appear, while the tilt selects the hull frame
 * and shapes the streaks. The exhaust and streaks are plain members, so tick places them in world
 * space and render draws them by hand.
 */
#include "game/effects/SpaceshipModel.h"

#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/Oxa.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/core/GameResources.h"

SpaceshipModel::SpaceshipModel() {
  for (Renderable& s : streaks) {
    s.bSkipVisibility = true;
    s.color = 0x80FFFFFF;
  }
  // The hull has to be chosen first, because setTilt picks its skin from it.
  updateSkin(STYLE_CLASSIC);
  setTilt(0.0f);
}

void SpaceshipModel::updateSkin(int newStyle) {
  // The style is stored before the resource check, so flame length and streaks follow it even when
  // no hull can be loaded.
  style = newStyle;
  // A role without data (tools, a snapshot read in a bare test) keeps the hull it has.
  if (!oxa || !oxa->pResourceManager) return;
  if (style == STYLE_CLASSIC) hull = findFrames("spaceshipClassic");
  else if (style == STYLE_HENSOLO) hull = findFrames("spaceshipHensolo");
}

void SpaceshipModel::colorizeExhaust(int colorIndex, uint32_t colour) {
  exhaust.colorizeExhaust(colorIndex, colour);
  if (!oxa || !oxa->pResourceManager) return;
  auto* flames = findFrames("exhaustSpaceship");
  // colorIndex is used directly as an index, so it must be one of the frames of
  // "exhaustSpaceship".
  for (Renderable& s : streaks) s.setSkin(flames->skins[static_cast<size_t>(colorIndex)]);
}

void SpaceshipModel::updateExhaust(float thrust) {
  if (style == STYLE_CLASSIC) exhaust.setLength(32.0f, thrust);
  else if (style == STYLE_HENSOLO) exhaust.setLength(64.0f, thrust);
}

int SpaceshipModel::frameForTilt(int frames, float t) {
  // With 15 frames, tilt -1 gives frame 0, level gives 7 and 1 gives 14. The cast truncates, so
  // 0.9 still gives 13. Tilts outside -1 to 1 are not clamped here.
  return static_cast<int>(mapRange(0.0f, static_cast<float>(frames - 1), -1.0f, 1.0f, t));
}

void SpaceshipModel::setTilt(float t) {
  tilt = t;
  if (!hull || hull->skins.empty()) return;
  setSkin(hull->skins[static_cast<size_t>(frameForTilt(static_cast<int>(hull->skins.size()), t))]);
}

bool SpaceshipModel::streaksShown() const { return style == STYLE_CLASSIC && detailIsHigh(); }

void SpaceshipModel::tick(double t, double dt) {
  // An embedded model is placed through its owner's transform; without an owner it uses its own.
  Renderable* frame = owner ? owner : this;
  const Vector3 nozzle{-14, 0, 0};
  frame->local2world(&exhaust.position, &nozzle);
  exhaust.updateXform();
  exhaust.rotation.z = rotation.z;
  exhaust.updateXform();
  exhaust.tick(t, dt);
  if (!streaksShown()) return;
  const float k = (tilt + 1.0f) * 0.5f;
  // Level flight (k = 0.5) puts the tips at y -23 and 23, both at x -21. Full tilt 1 moves them to
  // -28 and 18, tilt -1 to -18 and 28, following the banked wings.
  const Vector3 tips[2] = {{-21.0f, -18.0f - 10.0f * k, 0.0f}, {4.0f * k - 23.0f, 28.0f - 10.0f * k, 0.0f}};
  for (int i = 0; i < 2; ++i) {
    frame->local2world(&streaks[i].position, &tips[i]);
    streaks[i].rotation = exhaust.rotation;
    // The streak length is the amount of bank, so level flight leaves none to see.
    streaks[i].scale = Vector3(std::fabs(tilt), 0.1f, 1.0f);
    streaks[i].updateXform();
  }
}

void SpaceshipModel::render() {
  exhaust.render();
  if (streaksShown())
    for (Renderable& s : streaks) s.render();
  Renderable::render();
}
