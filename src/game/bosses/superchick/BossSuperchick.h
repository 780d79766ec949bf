#pragma once
// The first boss: the giant chicken of yellow pictures with a red apron, at twice its size,
// squeaking twice a cycle as it bobs. The two variants add the fight: each a stage timeline of
// its attacks, each attack in a file of its own beside them.
#include <cstdint>

#include "game/bosses/superchick/ChickBossFigure.h"

class OxaBase;
class Quad;

class BossSuperchick : public ChickBossFigure {
  OXA_DECLARE_CLASS()
  static const ChickBossLook LOOK;

  BossSuperchick();

  void serializeState(Packet* packet) override;
  void local_construct() override;

  // The entry from above, straight down to halfway between the centre and the top edge; the
  // start height in play-field heights.
  void addEntryPath(float startHeights);
  // Clients, for an attack's warning: a beam of the source's picture from the point along the
  // angle, of that length on the logical screen and colour, for a second or until the boss goes.
  void addWarningBeam(OxaBase* layer, Quad* source, Vector3 at, float length, float angle, uint32_t colour);

  int32_t initialHitPoints = 0;
};
