/*
 * Registers both feather probes as runtime classes, each with its own factory and its wave as
 * parent.
 */
#include "FeatherWavesProbes.h"

namespace wavetest {

RuntimeClass oxaClass_FeatherBeltProbe(RuntimeClass::hiddenName(0x7e574f30u), 0x7e574f30u,
                                       makeRegisteredObject<FeatherBeltProbe>, WaveFeatherBelt::staticRuntimeClass());
// The parent differs from the belt probe's, so a belt message that names this probe is dropped.
RuntimeClass oxaClass_FeatherAmbushProbe(RuntimeClass::hiddenName(0x7e574f31u), 0x7e574f31u,
                                         makeRegisteredObject<FeatherAmbushProbe>,
                                         WaveFeatherAmbush::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(FeatherBeltProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(FeatherAmbushProbe)

}  // namespace wavetest
