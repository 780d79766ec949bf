// The rows of the program's class table for the classes of src/ui, in the table's
// order; a class registered under a hidden name keeps its fixed id here.
#include "engine/core/RuntimeClassManager.h"

extern const ClassRow uiClasses[] = {
    {"ContextAutoConfigure"},
    {"ContextManager"},
    {"PauseOverlay", 0x12bf7080},
    {"CommentOverlay", 0x1b71e9b5},
    {},
};
