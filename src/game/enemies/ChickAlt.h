#pragma once
// The chick a boss spawns: it counts in no statistics and is worth 1 point.
#include "game/enemies/Chick.h"

class ChickAlt : public Chick {
  OXA_DECLARE_CLASS()
  ChickAlt();
  void netPostReplicate() override;
};
