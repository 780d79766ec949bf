#include "SessionHarness.h"

#include "game/session/WaveStandIn.h"

namespace gametest {

RuntimeClass oxaClass_RootWithoutController(RuntimeClass::hiddenName(0x7e570301u), 0x7e570301u,
                                            makeRegisteredObject<RootWithoutController>, MyRootObject::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(RootWithoutController)

}  // namespace gametest

namespace {

// The tests walk the whole campaign, whose rows this build does not all have yet: stand-ins
// play those rows (the test of the game's own ending turns this off for itself).
const bool STAND_INS_PLAY = (WaveStandIn::bStandInsPlay = true, true);

}  // namespace
