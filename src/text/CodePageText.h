#pragma once
// Display texts are written in the source as UTF-8 and turned, at compile time, into the single
// bytes of their column's code page (1252 Western, 1251 Cyrillic). The table stores pointers to
// these constants; nothing is converted or copied at run time. A character the code page cannot
// hold is a compile error.
#include <array>
#include <cstddef>

#include "text/CodePage.h"

namespace codepage {

template <size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
};

consteval unsigned char toByte(char32_t cp, int codePage) {
  const int byte = fromUnicode(cp, codePage);
  if (byte < 0) throw "character not in the code page";  // consteval: stops the build
  return static_cast<unsigned char>(byte);
}

template <size_t N>
consteval std::array<char, N> convert(const char (&utf8)[N], int codePage) {
  std::array<char, N> out{};
  size_t o = 0;
  for (size_t i = 0; i + 1 < N && utf8[i] != 0;) {
    auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    int extra = 0;
    if (b < 0x80) cp = b;
    else if ((b & 0xE0) == 0xC0) cp = b & 0x1F, extra = 1;
    else if ((b & 0xF0) == 0xE0) cp = b & 0x0F, extra = 2;
    else if ((b & 0xF8) == 0xF0) cp = b & 0x07, extra = 3;
    else throw "invalid UTF-8";
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
      auto c = static_cast<unsigned char>(utf8[i]);
      if ((c & 0xC0) != 0x80) throw "invalid UTF-8";
      cp = (cp << 6) | (c & 0x3F);
    }
    out[o++] = static_cast<char>(toByte(cp, codePage));
  }
  return out;
}

template <Utf8Literal S, int CODEPAGE>
struct Text {
  static constexpr std::array<char, sizeof(S.chars)> bytes = convert(S.chars, CODEPAGE);
};

}  // namespace codepage

// A text of a code-page-1252 column (English, French, German, Italian, Spanish, raw key names).
#define W(literal) (::codepage::Text<::codepage::Utf8Literal(literal), 1252>::bytes.data())
// A text of the code-page-1251 column (Russian).
#define R(literal) (::codepage::Text<::codepage::Utf8Literal(literal), 1251>::bytes.data())
