#include "WobbleSwimSweepProbes.h"

namespace wavetest {

RuntimeClass oxaClass_WobbleProbe(RuntimeClass::hiddenName(0x7e574c10u), 0x7e574c10u, makeRegisteredObject<WobbleProbe>,
                                  WaveClassicWobble::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(WobbleProbe)

}  // namespace wavetest
