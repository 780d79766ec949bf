/*
 * Registers the bundle wave's probe as a runtime class derived from the wave's own.
 */
#include "BundleProbe.h"

namespace wavetest {

RuntimeClass oxaClass_BundleProbe(RuntimeClass::hiddenName(0x7e574ca2u), 0x7e574ca2u,
                                  makeRegisteredObject<BundleProbe>, WaveRecursiveBall::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(BundleProbe)

}  // namespace wavetest
