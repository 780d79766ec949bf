#include "app/ProgramClasses.h"

#include "engine/core/RuntimeClass.h"

#define OXA_ANCHOR_READABLE(Name) &oxaClass_##Name,
#define OXA_ANCHOR_HIDDEN(Name, Id) &oxaClass_##Name,
RuntimeClass* const programClasses[] = {OXA_READABLE_CLASSES(OXA_ANCHOR_READABLE)
                                            OXA_HIDDEN_CLASSES(OXA_ANCHOR_HIDDEN) nullptr};
#undef OXA_ANCHOR_READABLE
#undef OXA_ANCHOR_HIDDEN
