#pragma once
// The zapper of the UFOs' introduction: it fires only when its movers tell it to.
#include "game/enemies/UfoZapper.h"

class UfoZapperIntro : public UfoZapper {
  OXA_DECLARE_CLASS()
  UfoZapperIntro();
};
