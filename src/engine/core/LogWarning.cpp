/*
 * Formats a warning into finished text and logs it as a %s argument, so percent signs inside it
 * are not read as a format again.
 */
#include "engine/core/LogWarning.h"

#include <cstdarg>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"

void logWarning(const char* function, const char* format, ...) {
  if (!oxa || !oxa->pLogger) return;
  va_list args;
  va_start(args, format);
  std::string text = vformatString(format, args);
  va_end(args);
  oxa->pLogger->log("WARNING: %s(): %s", function, text.c_str());
}
