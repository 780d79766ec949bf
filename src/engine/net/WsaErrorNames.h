#pragma once
// The names of the Windows Sockets error codes, as the game's messages spell them.
#include <string>

// The constant's name, or nullptr for a code that has none.
const char* findWsaErrorName(int code);
