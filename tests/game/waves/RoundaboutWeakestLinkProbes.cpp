/*
 * Registers the two probes under fixed ids with the real wave classes as their parents, so that a
 * check for the wave's class also passes for its probe.
 */
#include "RoundaboutWeakestLinkProbes.h"

namespace wavetest {

RuntimeClass oxaClass_CircularProbe(RuntimeClass::hiddenName(0x7e574ca0u), 0x7e574ca0u,
                                    makeRegisteredObject<CircularProbe>, WaveClassicCircular::staticRuntimeClass());
RuntimeClass oxaClass_BarriersProbe(RuntimeClass::hiddenName(0x7e574ca1u), 0x7e574ca1u,
                                    makeRegisteredObject<BarriersProbe>, WaveDescendingBarriers::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(CircularProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(BarriersProbe)

}  // namespace wavetest
