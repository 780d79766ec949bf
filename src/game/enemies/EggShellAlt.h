#pragma once
// The egg shell that always drops one coin besides what every shell drops.
#include "game/enemies/EggShell.h"

class EggShellAlt : public EggShell {
  OXA_DECLARE_CLASS()
  static constexpr int DROP_COIN = 7;

  EggShellAlt();
};
