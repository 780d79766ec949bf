/*
 * Defines the runtime class records of the three probes, each naming the factory that makes the
 * probe and, as parent, the record of the real wave class it derives from.
 */
#include "SweepFenceGridProbes.h"

namespace wavetest {

// The id stands twice, inside the hidden name and by itself, so change both together.
RuntimeClass oxaClass_Sweep2Probe(RuntimeClass::hiddenName(0x7e5748d0u), 0x7e5748d0u, makeRegisteredObject<Sweep2Probe>,
                                  WaveSweep2::staticRuntimeClass());
RuntimeClass oxaClass_FenceGridProbe(RuntimeClass::hiddenName(0x7e5748d1u), 0x7e5748d1u,
                                     makeRegisteredObject<FenceGridProbe>, WaveFenceGrid::staticRuntimeClass());
RuntimeClass oxaClass_Sweep2RingProbe(RuntimeClass::hiddenName(0x7e5748d2u), 0x7e5748d2u,
                                      makeRegisteredObject<Sweep2RingProbe>, WaveSweep2::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(Sweep2Probe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(FenceGridProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(Sweep2RingProbe)

}  // namespace wavetest
