#pragma once
// The giant egg that fights as a boss: a group that takes no damage itself, whose members are a
// yolk (the real target, in the first variant) and 102 shell chips that join around it. Each
// chip stands where its frame of "bossMotherRuz4Chips" belongs in the whole egg: the frames'
// side data place them, and the first egg made reads those places into the home table before
// it centres the frames. The egg never removes itself, not even once every chip is gone: the
// yolk's death ends it.
#include <array>
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/enemies/EnemyGroup.h"

class BossMotherRuz4Chip;

class BossMotherRuz4 : public EnemyGroup {
  OXA_DECLARE_CLASS()
  static constexpr int NUMCHIPS = 102;

  BossMotherRuz4();

  // Where chip i stands, from the egg's centre and before the egg's scale.
  static const std::array<Vector3, NUMCHIPS>& chipHome();
  // The chips' picture's frames (the chip count without data: a role that draws nothing).
  static int chipFrameCount();
  static bool isChipIndex(int32_t index) { return index >= 0 && index < chipFrameCount(); }

 protected:
  // Every peer, from a construct body: the chips 0 to NUMCHIPS - 1 of class T, each with the
  // hit points, placed at its home with the egg as parent and given the egg's scale.
  template <class T>
  void makeChips(int32_t hitPoints);
};
