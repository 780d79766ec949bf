/*
 * Lets chickens out and flies them to a target. The puppets are the swarm's children, and steer
 * moves only their base and scale; each puppet's own tick then hops around that base.
 */
#include "game/cutscenes/actors/PuppetSwarm.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Easing.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/actors/ViruvorPuppet.h"

void PuppetSwarm::release(const Vector3& from, float loudness) {
  constexpr float PI = std::numbers::pi_v<float>;
  auto* chicken = new ViruvorPuppet(from.x, from.y, from.z);
  chicken->appearRate = (0.75 + 0.25 * gameRandomFraction()) / 15.0;
  chicken->rotation.z = PI / 4 * gameRandomFraction() - PI / 8;
  chicken->updateXform();
  BasicLink::insertBefore(chicken, getFirstChild(), this);
  // The channel object goes at once; the pluck plays to its end.
  SoundChannel pluck(oxa->pResourceManager->get<SoundGroup>("viruvorPlucks")->pick());
  pluck.setPan(gameRandomFraction(), 0);
  pluck.setVolume(loudness, 0);
  pluck.setFrequency(0.5f + 0.3f * gameRandomFraction(), 0);
  pluck.play();
}

void PuppetSwarm::steer(const Vector3& target, double dt) {
  for (OxaBase* o = getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) {
    // The cast is unchecked, so nothing but ViruvorPuppets may be added as a child.
    auto* chicken = static_cast<ViruvorPuppet*>(o);
    // Capped at 1, so a chicken that has arrived stays at full size on the target.
    chicken->appearProgress = std::min(1.0f, chicken->appearProgress + float(chicken->appearRate * dt));
    chicken->setScaleXY(chicken->appearProgress * chicken->appearProgress);
    // Blended from the fixed origin rather than the last base, so a moving target bends the path
    // without errors adding up.
    chicken->base = blendVectorByStyle(chicken->origin, target, chicken->appearProgress, 2);
  }
}
