/*
 * Defines the runtime classes of the three probes, each with its wave's own class as parent, so
 * that a probe can stand as the target of that wave's messages.
 */
#include "WobbleSwimSweepProbes.h"

namespace wavetest {

// The hidden name and the id take the same number, which must differ from probe to probe.
RuntimeClass oxaClass_WobbleProbe(RuntimeClass::hiddenName(0x7e574c10u), 0x7e574c10u, makeRegisteredObject<WobbleProbe>,
                                  WaveClassicWobble::staticRuntimeClass());
RuntimeClass oxaClass_SwimmingProbe(RuntimeClass::hiddenName(0x7e574c11u), 0x7e574c11u,
                                    makeRegisteredObject<SwimmingProbe>, WaveSwimming::staticRuntimeClass());
RuntimeClass oxaClass_SweepProbe(RuntimeClass::hiddenName(0x7e574c12u), 0x7e574c12u, makeRegisteredObject<SweepProbe>,
                                 WaveSweep1::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(WobbleProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(SwimmingProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(SweepProbe)

}  // namespace wavetest
