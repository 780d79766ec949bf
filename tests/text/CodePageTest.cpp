/*
 * Checks the mapping between single bytes of code pages 1252 and 1251 and Unicode characters in
 * both directions. Hand-picked pairs come first, then a round trip over all 256 byte values. The
 * two directions report failure differently: toUnicode gives 0 for an unassigned byte, fromUnicode
 * gives -1 for a character the page lacks.
 */
#include "text/CodePage.h"

#include <gtest/gtest.h>

using codepage::fromUnicode;
using codepage::toUnicode;

TEST(CodePage, KnownBytesAndCharacters) {
  struct Case {
    unsigned char byte;
    int codePage;
    char32_t character;  // 0: the byte is unassigned
  };
  const Case cases[] = {
      {'A', 1252, U'A'},      {'A', 1251, U'A'},      {0x7E, 1251, U'~'},     {0x80, 1252, U'€'},
      {0x80, 1251, U'Ђ'},     {0x88, 1251, U'€'},     {0x81, 1252, 0},        {0x98, 1251, 0},
      {0x8A, 1252, U'Š'},     {0x9F, 1252, U'Ÿ'},     {0xA0, 1252, U'\u00A0'}, {0xA8, 1252, U'¨'},
      {0xA8, 1251, U'Ё'},     {0xB8, 1251, U'ё'},     {0xB9, 1251, U'№'},     {0xC0, 1252, U'À'},
      {0xC0, 1251, U'А'},     {0xDF, 1251, U'Я'},     {0xE0, 1251, U'а'},     {0xFF, 1251, U'я'},
      {0xFF, 1252, U'ÿ'},     {0xE9, 1252, U'é'},     {0xAB, 1251, U'«'},     {0x96, 1251, U'–'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUnicode(c.byte, c.codePage), c.character) << int(c.byte) << " in " << c.codePage;
    if (c.character) {
      EXPECT_EQ(fromUnicode(c.character, c.codePage), int(c.byte)) << int(c.byte) << " in " << c.codePage;
    }
  }
  // Characters the other code page holds, and none of either.
  for (char32_t outside : {U'Ж', U'Ђ', U'№', U'ł', U'→'}) EXPECT_EQ(fromUnicode(outside, 1252), -1) << int(outside);
  for (char32_t outside : {U'é', U'Ÿ', U'ÿ', U'ł', U'→'}) EXPECT_EQ(fromUnicode(outside, 1251), -1) << int(outside);
}

TEST(CodePage, EveryAssignedByteComesBackFromItsCharacter) {
  for (int codePage : {1252, 1251}) {
    int assigned = 0;
    for (int b = 0; b < 256; ++b) {
      const char32_t c = toUnicode(static_cast<unsigned char>(b), codePage);
      // Zero means unassigned except for byte 0, whose character really is U+0000 and which has to
      // survive the round trip too.
      if (c == 0 && b != 0) continue;
      ++assigned;
      EXPECT_EQ(fromUnicode(c, codePage), b) << b << " in " << codePage;
    }
    // Code page 1252 leaves five bytes unassigned and 1251 one (0x98), hence 256 - 5 and 256 - 1.
    EXPECT_EQ(assigned, codePage == 1252 ? 251 : 255) << codePage;
  }
}
