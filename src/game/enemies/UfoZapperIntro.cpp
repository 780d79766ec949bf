#include "game/enemies/UfoZapperIntro.h"

OXA_IMPLEMENT_HIDDEN_CLASS(UfoZapperIntro, UfoZapper, makeRegisteredObject<UfoZapperIntro>)

// No attack timer: its wave's movers say when it fires.
UfoZapperIntro::UfoZapperIntro() { attackIntervalMin = 0.0; }
