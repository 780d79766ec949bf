#pragma once
// Fatal errors: broken invariants of the program's own data end here and never return.
// Data from a peer or a per-user file is refused by its reader instead (a "WARNING: " line).
#include <cstdint>
#include <string>

#include "engine/core/RuntimeClass.h"

class ErrorManager {
  OXA_DECLARE_ROOT_CLASS()
  ErrorManager();
  virtual ~ErrorManager() = default;

  [[noreturn]] void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  static std::string getDXErrorString(int32_t result);
};

// The qualified name of a function ("Shockwave::local_construct") from the compiler's
// decorated signature.
std::string qualifiedFunctionName(const char* prettyFunction);

[[noreturn]] void fatalAssertion(const char* statement, const char* prettyFunction, const char* file, int line);
[[noreturn]] void fatalCheck(const std::string& message, const char* prettyFunction, const char* file, int line);
// Reaches the error manager when there is one; otherwise reports on standard error and exits.
[[noreturn]] void fatalError(const std::string& report);

#define OXA_ASSERT(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) ::fatalAssertion(#condition, __PRETTY_FUNCTION__, __FILE__, __LINE__); \
  } while (0)

#define OXA_ERROR(message) ::fatalCheck((message), __PRETTY_FUNCTION__, __FILE__, __LINE__)
