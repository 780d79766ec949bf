/*
 * Registers a probe class below WaveFortification, with its own id and a factory for making
 * instances of it.
 */
#include "FortificationProbe.h"

namespace wavetest {

RuntimeClass oxaClass_FortificationProbe(RuntimeClass::hiddenName(0x7e575454u), 0x7e575454u,
                                         makeRegisteredObject<FortificationProbe>,
                                         WaveFortification::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(FortificationProbe)

}  // namespace wavetest
