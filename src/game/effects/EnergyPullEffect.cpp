/*
 * The object itself is the flare, the glow is an embedded second sprite, and the streaks are
 * children. As the glow is a member and not a child, each change to the flare's transform or scale
 * has to be repeated for it by hand, and render has to call it explicitly.
 */
#include "game/effects/EnergyPullEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/media/Skin.h"
#include "game/effects/EnergyParticle.h"
#include "game/core/GameResources.h"

namespace {
struct PullKind {
  uint32_t flare, glow;
  const char* particles;
};
constexpr PullKind PULL_KINDS[] = {
    {0xFF00C0FF, 0xFF0080FF, "energyPull:0"},
    {0xFFFF0000, 0xFFFF4000, "energyPull:1"},
    {0xFF000000, 0xFF000000, "energyPull:2"},
};
constexpr int MAX_PARTICLES = 50;
}  // namespace

EnergyPullEffect::EnergyPullEffect(float x, float y, float z, float maxScale, int kind, double emitRate,
                                   double growRate)
    : centre(x, y, z), maxScale(maxScale), growRate(growRate), emitRate(emitRate) {
  Skin* flare = findSkin("flareBig:0");
  setSkin(flare);
  glow.setSkin(flare);
  position = glow.position = centre;
  updateXform();
  glow.updateXform();
  // Any other kind keeps the default colours and a null particleSkin; tick still adds its streaks,
  // but without a skin.
  if (kind >= 0 && kind < int(std::size(PULL_KINDS))) {
    color = PULL_KINDS[kind].flare;
    glow.color = PULL_KINDS[kind].glow;
    particleSkin = findSkin(PULL_KINDS[kind].particles);
  }
}

EnergyPullEffect::~EnergyPullEffect() = default;

void EnergyPullEffect::tick(double t, double dt) {
  // The target grows with the square of time: an emitRate of 2 asks for 1 streak at the start, 9
  // after one second and 49 after three, and then the cap holds it at 50.
  const double grown = emitRate * timeInState + 1.0;
  const int wanted = std::min(int(grown * grown), MAX_PARTICLES);
  // A plain if, not a loop, limits this to one new streak per tick. Streaks that finish lower the
  // count and are replaced here in the same way.
  if (BasicLink::count(this) < wanted) {
    const float angle = gameRandomFraction() * 2.0f * std::numbers::pi_v<float>;
    const float distance = (75.0f + 75.0f * gameRandomFraction()) * maxScale;
    addChild(new EnergyParticle(particleSkin, centre.x, centre.y, centre.z, distance, angle));
  }
  Renderable::tick(t, dt);
  // Full size is reached after 1 / growRate seconds, so a growRate of 0.5 takes 2 s; the min holds
  // it there.
  const float k = float(std::min(1.0, growRate * timeInState));
  rotation.z = float(t);
  glow.rotation.z = float(-t);
  updateXform();
  glow.updateXform();
  setScaleXY(maxScale * k);
  glow.setScaleXY(maxScale * k);
}

void EnergyPullEffect::render() {
  glow.render();
  OxaBase::render();
  Renderable::render();
}
