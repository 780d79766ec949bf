#pragma once
// Unpredictable bytes from the system's entropy source, for the secrets a host keeps from
// anyone it has not shaken hands with (the engine's own generator is replicated and so known).
#include <cstddef>
#include <cstdint>

namespace platform {

void fillSecretBytes(uint8_t* out, size_t n);

}  // namespace platform
