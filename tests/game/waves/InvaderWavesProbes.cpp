/*
 * Ties the three invader probes to the runtime class system, each under an id of its own and as a
 * child of the wave whose calls it counts.
 */
#include "InvaderWavesProbes.h"

namespace wavetest {

RuntimeClass oxaClass_RodeviziProbe(RuntimeClass::hiddenName(0x7e576060u), 0x7e576060u,
                                    makeRegisteredObject<RodeviziProbe>, WaveRodevizi::staticRuntimeClass());
RuntimeClass oxaClass_FlyByProbe(RuntimeClass::hiddenName(0x7e576061u), 0x7e576061u, makeRegisteredObject<FlyByProbe>,
                                 WaveInvaderFlyBy::staticRuntimeClass());
// With this parent the crossing's messages accept the probe, while the fly-by's start, sent to it,
// is dropped.
RuntimeClass oxaClass_InvaderCrossingProbe(RuntimeClass::hiddenName(0x7e576062u), 0x7e576062u,
                                           makeRegisteredObject<InvaderCrossingProbe>,
                                           WaveInvaderCrossing::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(RodeviziProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(FlyByProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(InvaderCrossingProbe)

}  // namespace wavetest
