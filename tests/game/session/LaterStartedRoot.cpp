/*
 * Gives LaterStartedRoot its runtime class, with MyRootObject's as the base.
 */
#include "LaterStartedRoot.h"

namespace recordstest {
// The hidden name is made from the class's own id, so change both together.
RuntimeClass oxaClass_LaterStartedRoot(RuntimeClass::hiddenName(0x7e576001u), 0x7e576001u,
                                       makeRegisteredObject<LaterStartedRoot>, MyRootObject::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(LaterStartedRoot)
}  // namespace recordstest
