/*
 * Sets up the runtime classes through which a client makes its own copy of a probe registered on
 * the server.
 */
#include "InterleavedRouletteProbes.h"

namespace wavetest {

RuntimeClass oxaClass_InterleavedProbe(RuntimeClass::hiddenName(0x7e5748c0u), 0x7e5748c0u,
                                       makeRegisteredObject<InterleavedProbe>,
                                       WaveClassicInterleaved::staticRuntimeClass());
// The parent is what lets the roulette's messages take this probe as their target.
RuntimeClass oxaClass_RouletteProbe(RuntimeClass::hiddenName(0x7e5748c1u), 0x7e5748c1u,
                                    makeRegisteredObject<RouletteProbe>, WaveRoulette::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(InterleavedProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(RouletteProbe)

}  // namespace wavetest
