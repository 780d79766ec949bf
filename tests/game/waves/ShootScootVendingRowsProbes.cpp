/*
 * Gives the two counting probes their runtime classes, each built from an id, a factory and the
 * wave class it derives from.
 */
#include "ShootScootVendingRowsProbes.h"

namespace wavetest {

// The id is written twice, in the hidden name and by itself; change both together.
RuntimeClass oxaClass_ShootAndScootProbe(RuntimeClass::hiddenName(0x7e5748a0u), 0x7e5748a0u,
                                         makeRegisteredObject<ShootAndScootProbe>,
                                         WaveShootAndScoot::staticRuntimeClass());
RuntimeClass oxaClass_VendingRowsProbe(RuntimeClass::hiddenName(0x7e5748a1u), 0x7e5748a1u,
                                       makeRegisteredObject<VendingRowsProbe>, WaveVendingRows::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(ShootAndScootProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(VendingRowsProbe)

}  // namespace wavetest
