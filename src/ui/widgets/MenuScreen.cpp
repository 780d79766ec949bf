#include "ui/widgets/MenuScreen.h"

// The screen type lives in its own translation unit so every screen shares one vtable.
