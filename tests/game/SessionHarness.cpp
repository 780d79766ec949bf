/*
 * Gives RootWithoutController its runtime class, with the function that makes one and
 * MyRootObject's class as its base.
 */
#include "SessionHarness.h"

namespace gametest {

RuntimeClass oxaClass_RootWithoutController(RuntimeClass::hiddenName(0x7e570301u), 0x7e570301u,
                                            makeRegisteredObject<RootWithoutController>, MyRootObject::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(RootWithoutController)

}  // namespace gametest
