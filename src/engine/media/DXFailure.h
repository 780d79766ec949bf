#pragma once
// The fatal report of a failed device call: the result's text and the statement that failed.
#include <cstdint>

[[noreturn]] void fatalDXFailure(int32_t result, const char* statement, const char* function, const char* file,
                                 int line);

#define OXA_DX_FAILURE(result, statement) ::fatalDXFailure((result), (statement), __PRETTY_FUNCTION__, __FILE__, __LINE__)
