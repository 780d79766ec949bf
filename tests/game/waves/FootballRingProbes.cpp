/*
 * Registers the football ring probe under its own id, with a factory that makes it and the wave's
 * class as parent.
 */
#include "FootballRingProbes.h"

namespace wavetest {

RuntimeClass oxaClass_FootballRingProbe(RuntimeClass::hiddenName(0x3e69a9fbu), 0x3e69a9fbu,
                                        makeRegisteredObject<FootballRingProbe>,
                                        WaveSurroundFootball::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(FootballRingProbe)

}  // namespace wavetest
