/*
 * Gives the cyclone probe a runtime class whose parent is the wave it replaces.
 */
#include "CycloneProbe.h"

namespace wavetest {

RuntimeClass oxaClass_CycloneProbe(RuntimeClass::hiddenName(0x7e575701u), 0x7e575701u, makeRegisteredObject<CycloneProbe>,
                                   WaveCyclone::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(CycloneProbe)

}  // namespace wavetest
