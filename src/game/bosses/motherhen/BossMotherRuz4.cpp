/*
 * Holds what the egg variants share: the table of chip homes and the template that makes the
 * shell. The constructor fills the table from the picture's frames, and makeChips() reads it to
 * place each chip, so the variants' construct bodies can rely on it.
 */
#include "game/bosses/motherhen/BossMotherRuz4.h"

#include <numbers>

#include "engine/core/ErrorManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverSequence.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossMotherRuz4, EnemyGroup, makeRegisteredObject<BossMotherRuz4>)

namespace {
// One table for all eggs. It stays all zero, with each home at the egg's centre, if the picture is
// not found.
std::array<Vector3, BossMotherRuz4::NUMCHIPS> homes{};
constexpr int CENTRE = 5;

// A frame's place is its origin before the frame is centred. A frame centred already (by an
// earlier egg, or one without an offset) keeps the place read before.
void readHomes() {
  Texture* chips = findFrames("bossMotherRuz4Chips");
  if (!chips) return;
  const int numChips = static_cast<int>(chips->skins.size());
  if (numChips != BossMotherRuz4::NUMCHIPS)
    ::fatalAssertion("NUMCHIPS==numChips", "BossMotherRuz4::BossMotherRuz4", "BossMotherRuz4", __LINE__);
  for (int i = 0; i < numChips; ++i) {
    Skin* frame = chips->skins[static_cast<size_t>(i)];
    if (frame->origin.x == 0.0f && frame->origin.y == 0.0f) continue;
    // The home is the negated origin: an origin of (-30, 12) gives (30, -12). It must be read
    // before the alignment call, which replaces the origin.
    homes[static_cast<size_t>(i)] = Vector3(-frame->origin.x, -frame->origin.y, -frame->origin.z);
    frame->setAlignment(CENTRE);
  }
}
}  // namespace

BossMotherRuz4::BossMotherRuz4() {
  rotationOffset = -std::numbers::pi_v<float> / 2.0f;
  bRemoveWhenEmpty = false;
  readHomes();
}

const std::array<Vector3, BossMotherRuz4::NUMCHIPS>& BossMotherRuz4::chipHome() { return homes; }

int BossMotherRuz4::chipFrameCount() {
  Texture* chips = findFrames("bossMotherRuz4Chips");
  return chips ? static_cast<int>(chips->skins.size()) : NUMCHIPS;
}

template <class T>
void BossMotherRuz4::makeChips(int32_t hitPoints) {
  for (int i = 0; i < NUMCHIPS; ++i) {
    T* chip = spawn<T>(nullptr, [&](T* c) { BossMotherRuz4Chip::construct(c, i, hitPoints); });
    EnemyGroup::addMember(this, chip);
    // Homes are unscaled offsets from the egg, which is passed as their parent.
    MoverSequence::placeAt(chip->getMoverSequence(), homes[static_cast<size_t>(i)], 0.0f, this);
    chip->scale = Vector3(scale.x, scale.y, 1.0f);
    chip->updateXform();
  }
}

// The template's body is visible only in this source file, so a further chip class needs its own
// instantiation here to link.
template void BossMotherRuz4::makeChips<BossMotherRuz4Chip>(int32_t);
template void BossMotherRuz4::makeChips<BossMotherRuz4ChipB>(int32_t);
