/*
 * Gives each probe a runtime class with its own id, a factory and the wave it replaces as parent,
 * so that it passes for that wave.
 */
#include "FractalsFencedInProbes.h"

namespace wavetest {

RuntimeClass oxaClass_FractalProbe(RuntimeClass::hiddenName(0x7e5748b0u), 0x7e5748b0u,
                                   makeRegisteredObject<FractalProbe>, WaveRecursiveSquare::staticRuntimeClass());
RuntimeClass oxaClass_FencedInProbe(RuntimeClass::hiddenName(0x7e5748b1u), 0x7e5748b1u,
                                    makeRegisteredObject<FencedInProbe>, WaveSurroundFences::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(FractalProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(FencedInProbe)

}  // namespace wavetest
