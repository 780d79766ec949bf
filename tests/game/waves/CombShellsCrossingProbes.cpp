/*
 * Registers the three counting probes as runtime classes, each under its own id and derived from
 * the wave it stands in for.
 */
#include "CombShellsCrossingProbes.h"

namespace wavetest {

// The parent class lets a message meant for the wave accept this probe, while the other two probes
// are refused.
RuntimeClass oxaClass_CombProbe(RuntimeClass::hiddenName(0x7e574cd5u), 0x7e574cd5u, makeRegisteredObject<CombProbe>,
                                WaveClassicComb::staticRuntimeClass());
RuntimeClass oxaClass_EggshellsProbe(RuntimeClass::hiddenName(0x7e574cd6u), 0x7e574cd6u,
                                     makeRegisteredObject<EggshellsProbe>, WaveEggshells::staticRuntimeClass());
RuntimeClass oxaClass_CrossingProbe(RuntimeClass::hiddenName(0x7e574cd7u), 0x7e574cd7u,
                                    makeRegisteredObject<CrossingProbe>, WaveEnemyCrossing::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(CombProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(EggshellsProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(CrossingProbe)

}  // namespace wavetest
