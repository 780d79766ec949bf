/*
 * Two eased distances, head and tail, describe the streak: the head sets the position and the gap
 * between them the length. Both are computed afresh from the time in state.
 */
#include "game/effects/EnergyParticle.h"

#include <cmath>
#include <numbers>

#include "engine/media/Skin.h"
#include "game/effects/Ease.h"

EnergyParticle::EnergyParticle(Skin* skin, float x, float y, float z, float distance, float angle)
    : centre(x, y, z), angle(angle), distance(distance) {
  bSkipVisibility = true;
  setSkin(skin);
  // The skin points back at the centre.
  rotation.z = angle + std::numbers::pi_v<float>;
  updateXform();
}

EnergyParticle::~EnergyParticle() = default;

void EnergyParticle::tick(double t, double dt) {
  Renderable::tick(t, dt);
  const float k = float(4.0 * timeInState);
  const float head = Ease::in(distance, 0.0f, k);
  // While k is below 1 the clamp in Ease::in holds the tail at the starting distance, so the
  // streak first stretches and then collapses.
  const float tail = Ease::in(distance, 0.0f, k - 1.0f);
  position = centre + Vector3(std::cos(angle), std::sin(angle), 0.0f) * head;
  const float width = pSkin ? pSkin->width : 1.0f;
  // Dividing by the skin's width turns units into a scale: distance 100 at k = 0.5 puts the head
  // at 75 and the tail at 100, so a 50 wide skin gets 0.5.
  const float length = (tail - head) / width;
  scale = Vector3(length, length * 0.5f, 1.0f);
  updateXform();
  if (tail <= 0.0f) bDeleted = true;
}
