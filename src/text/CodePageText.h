#pragma once
// Display texts are written in the source as UTF-8 and turned, at compile time, into the single
// bytes of their column's code page (1252 Western, 1251 Cyrillic). The table stores pointers to
// these constants; nothing is converted or copied at run time. A character the code page cannot
// hold is a compile error.
#include <array>
#include <cstddef>

namespace codepage {

template <size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
};

struct Mapping {
  char32_t codePoint;
  unsigned char byte;
};

inline constexpr Mapping CP1252_SPECIALS[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};

inline constexpr Mapping CP1251_SPECIALS[] = {
    {0x0401, 0xA8}, {0x0451, 0xB8}, {0x00A0, 0xA0}, {0x00A4, 0xA4}, {0x00A6, 0xA6}, {0x00A7, 0xA7},
    {0x00A9, 0xA9}, {0x00AB, 0xAB}, {0x00AC, 0xAC}, {0x00AD, 0xAD}, {0x00AE, 0xAE}, {0x00B0, 0xB0},
    {0x00B1, 0xB1}, {0x00B5, 0xB5}, {0x00B6, 0xB6}, {0x00B7, 0xB7}, {0x00BB, 0xBB}, {0x2116, 0xB9},
    {0x201A, 0x82}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87}, {0x20AC, 0x88},
    {0x2030, 0x89}, {0x2039, 0x8B}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94},
    {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x2122, 0x99}, {0x203A, 0x9B}};

consteval unsigned char toByte(char32_t cp, int codePage) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (codePage == 1252) {
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<unsigned char>(cp);
    for (const Mapping& m : CP1252_SPECIALS)
      if (m.codePoint == cp) return m.byte;
  } else {
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    for (const Mapping& m : CP1251_SPECIALS)
      if (m.codePoint == cp) return m.byte;
  }
  throw "character not in the code page";  // consteval: stops the build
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
