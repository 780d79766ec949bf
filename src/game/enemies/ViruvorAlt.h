#pragma once
// The armoured chicken a boss breeds: it counts in no statistics and is worth 1 point.
#include "game/enemies/ViruvorRicochet.h"

class ViruvorAlt : public ViruvorRicochet {
  OXA_DECLARE_CLASS()
  ViruvorAlt();
  void netPostReplicate() override;
};
