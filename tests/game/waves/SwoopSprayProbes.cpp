/*
 * Defines the runtime class records that tie each probe to its factory and to its parent wave
 * class.
 */
#include "SwoopSprayProbes.h"

namespace wavetest {

RuntimeClass oxaClass_SwoopProbe(RuntimeClass::hiddenName(0x7e574f40u), 0x7e574f40u, makeRegisteredObject<SwoopProbe>,
                                 WaveClassicSwoop::staticRuntimeClass());
// Records are looked up by id, so this one must differ from SwoopProbe's.
RuntimeClass oxaClass_SprayProbe(RuntimeClass::hiddenName(0x7e574f41u), 0x7e574f41u, makeRegisteredObject<SprayProbe>,
                                 WaveBulletSpray::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(SwoopProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(SprayProbe)

}  // namespace wavetest
