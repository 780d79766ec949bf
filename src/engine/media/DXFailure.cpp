/*
 * Joins the result's text, the statement and the shortened function and file names into one
 * message for fatalError, from which control does not return.
 */
#include "engine/media/DXFailure.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/TextUtils.h"

void fatalDXFailure(int32_t result, const char* statement, const char* function, const char* file, int line) {
  fatalError(formatString("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                          ErrorManager::getDXErrorString(result).c_str(), statement,
                          qualifiedFunctionName(function).c_str(), extractFileName(file).c_str(), line));
}
