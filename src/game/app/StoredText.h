#pragma once
// Texts in records stored as their memory image: a file can hold any bytes there. A text is
// cut at its last byte, and control bytes (which no keyboard entry puts in a name, and which a
// text line would show as garbage or act on) become '?'.
#include <cstddef>
#include <cstring>

#include "engine/core/LogWarning.h"

// What names the field in the warning, e.g. "profile 3 name"; true when the text was mended.
template <size_t N>
bool keepStoredText(char (&text)[N], const char* function, const char* what) {
  // The bytes after the end are not looked at, nor changed: they are free to hold anything,
  // and a record that needs no mending reads back as it was written.
  bool mended = std::memchr(text, 0, N) == nullptr;
  if (mended) text[N - 1] = '\0';
  for (char* c = text; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 0x20 || byte == 0x7F) {
      *c = '?';
      mended = true;
    }
  }
  if (mended) logWarning(function, "%s had no end or held control bytes; it is now '%s'.", what, text);
  return mended;
}
