#pragma once
// Refusals of outside data (a damaged archive, a bad settings value, a foreign container) are
// logged on a line of their own that begins with "WARNING: ", so they stand out in the log.

// Writes "WARNING: function(): message" through the engine's logger, if there is one.
void logWarning(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));
