/*
 * Draws a beam that writhes by laying a strip along a path rebuilt on every setLength. tick moves
 * two wandering angles and the texture scroll, and setLength turns the angles' current values into
 * tangents, so a change of angle shows at the next setLength. The constructor needs oxa and its
 * resource manager to exist.
 */
#include "game/beams/CrazyBeamVisual.h"

#include <cmath>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaGraphics.h"
#include "game/app/GameState.h"
#include "game/core/GameRole.h"
#include "game/quads/ScaledQuad.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The screen's height in pixels; the logical screen's without a device.
float screenHeight() {
  OxaGraphics* g = oxa ? oxa->pOxaGraphics : nullptr;
  return g && g->screenHeight > 0 ? static_cast<float>(g->screenHeight) : 600.0f;
}

void wander(InterpolatedValue& angle, double t, double dt) {
  angle.tick(t, dt);
  // Once a target is reached the next is drawn from a whole turn, so the value keeps moving
  // without end.
  if (angle.progress >= 1.0f) angle.setTarget(gameRandomFraction() * 2 * PI, 0.0f);
}

}  // namespace

CrazyBeamVisual::CrazyBeamVisual() {
  bOwnsSkin = true;
  bSkipVisibility = false;
  const bool bLowDetail = gameState && gameState->settings.detail < 1;
  strip = new ScaledQuad(bLowDetail ? 16 : 32);
  strip->setSource(oxa->pResourceManager->get<Quad>("crazyBeam:0"));
  strip->pinch = 0.5f;
  strip->bLengthMapping = true;
  setSkin(strip);
}

CrazyBeamVisual::~CrazyBeamVisual() = default;

float CrazyBeamVisual::tangentLength(float length, float height) {
  // A beam 600 long on a screen 600 high gets tangents of 75, an eighth of its length.
  return mapRange(length / 2, length / 8, 0, height, length);
}

void CrazyBeamVisual::tick(double t, double dt) {
  if (!bDontRender) {
    wander(midWander, t, dt);
    // The scroll is reduced to a fraction in double before it becomes a float, so it stays
    // fine-grained however large t grows: t = 1.3 gives 5.2 and a scroll of -0.2.
    wander(endWander, t, dt);
    // The server draws nothing; a drawing without a role (a tool) flows as a client's does.
    if (!onServer()) strip->uScroll = -static_cast<float>(std::fmod(4 * t, 1.0));
  }
  OxaBase::tick(t, dt);
}

void CrazyBeamVisual::setLength(float length, float, bool) {
  path.clear();
  const float c = tangentLength(length, screenHeight());
  const float a1 = midWander.value;
  // The cosine keeps the end's angle within 45 degrees either way, whatever the wandering value;
  // the middle's angle is used as it is.
  const float a2 = PI / 4 * std::cos(endWander.value);
  path.addPoint(Vector3(0, 0, 0), Vector3(c, 0, 0));
  path.addPoint(Vector3(length / 2, 0, 0), Vector3(c * std::cos(a1), c * std::sin(a1), 0));
  path.addPoint(Vector3(length, 0, 0), Vector3(c * std::cos(a2), c * std::sin(a2), 0));
  strip->path = &path;
  // The strip reads this object's path through the pointer, and totalLength is right only after
  // all three points are added.
  strip->layAlongPath(0, path.totalLength, 0, path.totalLength);
  updateXform();
}
