// The wave banner family of the text table: chapter and wave numbers, wave titles, closing banners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/TextUtils.h"
#include "text/InGameTextSupport.h"
#include "text/TextFamilies.h"
#include "text/TextId.h"

using namespace textcheck;

// The family spans ids 1436 to 1535, both included, which makes room for a hundred banners. A
// banner added at either end needs these bounds changed too.
TEST(BannerTexts, IdsInOrderAndPlainOneLiners) {
  expectIdsInOrder(waveBannerTexts, 1436, 1535);
  for (const TextRow& r : waveBannerTexts) {
    expectCompleteRow(r);
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::string_view t = r.columns[c];
      // In the tip texts '|' marks a line break and the byte 1E opens a highlight mark, so banning
      // both in every column keeps a banner on one line and in one colour.
      EXPECT_EQ(t.find('|'), std::string_view::npos) << r.name << " column " << c;
      EXPECT_EQ(t.find('\x1E'), std::string_view::npos) << r.name << " column " << c;
      EXPECT_FALSE(hasGlyphByte(t)) << r.name << " column " << c;
    }
  }
}

// Only the chapter and wave numbers are formatted, each with exactly one integer.
TEST(BannerTexts, OnlyNumberBannersHoldOnePlaceholder) {
  for (const TextRow& r : waveBannerTexts) {
    bool numbered = r.id == tid::CHAPTERX || r.id == tid::WAVEX;
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::vector<std::string> found = placeholders(r.columns[c]);
      // Comparing the whole list catches a missing placeholder, a second one and one of another
      // type alike: "%d %d" or "%s" would fail here just as a plain text would.
      if (numbered) EXPECT_EQ(found, std::vector<std::string>{"%d"}) << r.name << " column " << c;
      else EXPECT_TRUE(found.empty()) << r.name << " column " << c;
    }
  }
  // Formats with a two-digit and a three-digit sample, 12 and 120. Finding the number shows that
  // the placeholder was filled, and finding no '%' shows that nothing was left over, so "Wave %d"
  // has to come out with 120 and without any percent sign.
  for (int c = 0; c < LANGUAGE_MAX; ++c) {
    std::string chapter = formatString(rowOf(waveBannerTexts, tid::CHAPTERX).columns[c], 12);
    std::string wave = formatString(rowOf(waveBannerTexts, tid::WAVEX).columns[c], 120);
    EXPECT_NE(chapter.find("12"), std::string::npos) << c;
    EXPECT_NE(wave.find("120"), std::string::npos) << c;
    EXPECT_EQ(chapter.find('%'), std::string::npos) << c;
    EXPECT_EQ(wave.find('%'), std::string::npos) << c;
  }
}

// The five ids listed are the banners that announce another line, such as "Warning:" or "Object
// Approaching:" in English. A new banner of that kind has to join the list, or its colon fails the
// test.
TEST(BannerTexts, HeadersAndOnlyHeadersEndInAColon) {
  const std::vector<int> headers = {tid::WAVECLASSICATTACK1, tid::WAVEFEATHERBELT1, tid::WAVEINVADERCROSSING1,
                                    tid::WAVESAFEBOX1, tid::WAVESUPERNOVA1};
  for (const TextRow& r : waveBannerTexts) {
    bool header = std::find(headers.begin(), headers.end(), r.id) != headers.end();
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::string_view t = r.columns[c];
      // Comparing two truth values checks both directions at once: a header without its colon
      // fails, and so does any other banner that ends in one. back() needs a text of at least one
      // character.
      EXPECT_EQ(t.back() == ':', header) << r.name << " column " << c;
    }
  }
}

// Pins the English wording for the whole id range, so a reworded banner must be changed here as
// well. Equal texts under different ids are intended: "Egg Cannon Confrontation" stands at both
// 1440 and 1451.
TEST(BannerTexts, EnglishAsQuoted) {
  static constexpr EnglishText EXPECTED[] = {
      {1436, "Chapter %d"}, {1437, "Wave %d"}, {1438, "Show 'em who's boss!"},
      {1439, "Giant Robotic Space Crab"}, {1440, "Egg Cannon Confrontation"},
      {1441, "The Egg Cannon makes good its escape..."}, {1442, "It's the Mother-Ruz ship!"},
      {1443, "Twice Infinity"}, {1444, "Attack of the Giant Crab"}, {1445, "Planetary Egg City"},
      {1446, "The Alien Mothership"}, {1447, "Shoot the Core!"}, {1448, "The Iron Chef"},
      {1449, "The King of Crabs"}, {1450, "Viruvor Multiplicity"},
      {1451, "Egg Cannon Confrontation"}, {1452, "Bubble Bath"}, {1453, "Bullet Spray"},
      {1454, "Barriers to Success"}, {1455, "Viruvor Rings"}, {1456, "Chicks 'n' Viruvors"},
      {1457, "Viruvor Aerial Show"}, {1458, "Square Dancing"}, {1459, "Extreme Square Dancing"},
      {1460, "Ultimate Extreme Square Dancing"}, {1461, "Warning:"}, {1462, "Attack Formations"},
      {1463, "Watch out for swooping chickens!"}, {1464, "Roundabout Approach"},
      {1465, "Chick Loop"}, {1466, "The Next Generation"}, {1467, "Viruvor Interleaving"},
      {1468, "The Replacements"}, {1469, "The Viruvor Wobble"}, {1470, "Egg Cyclone"},
      {1471, "The Weakest Link"}, {1472, "Caught in the Crossfire"}, {1473, "Security Droid Patrol"},
      {1474, "Watch your back!"}, {1475, "Supply Droids"}, {1476, "Intercepting Deliveries"},
      {1477, "Surrounded by Droids"}, {1478, "Droid Highway"}, {1479, "The Hatchery"},
      {1480, "Eggshell Fields"}, {1481, "Viruvor Interception"}, {1482, "Threat detected:"},
      {1483, "Floating Feathers"}, {1484, "Taking evasive action!"}, {1485, "Pillow Fight!"},
      {1486, "Feathers, Feathers Everywhere"}, {1487, "Viruvor Ambush"}, {1488, "Incoming!"},
      {1489, "Do Not Cross"}, {1490, "Electrifying Descent"}, {1491, "Viruvor Fortification"},
      {1492, "Don't leave the best for last!"}, {1493, "Gyroscope Malfunction"},
      {1494, "Retro Rodevizi"}, {1495, "Caution:"}, {1496, "Invader Crossing"},
      {1497, "Look both ways!"}, {1498, "Invader Fly-by"}, {1499, "Beginner Loop"},
      {1500, "Intermediate Loop"}, {1501, "Advanced Loop"}, {1502, "Omnidirectional Onslaught"},
      {1503, "Executing evasive maneuvers!"}, {1504, "Dazzling Coordination"},
      {1505, "Bundle o' Chicks"}, {1506, "Viruvor Fractals"}, {1507, "Rolling Ball o' Chicks"},
      {1508, "Viruvor Roulette"}, {1509, "Object Approaching:"}, {1510, "Alien Container"},
      {1511, "Bad Sector"}, {1512, "Shoot and Scoot"}, {1513, "Spiral of Doom"}, {1514, "Incoming:"},
      {1515, "Supernova Debris"}, {1516, "Clear a path!"}, {1517, "Faster! Faster!"},
      {1518, "You're nearly at the core!"}, {1519, "Supernova... no, wait!"},
      {1520, "It's an alien container?!"}, {1521, "Fenced In"}, {1522, "Let the Games Begin!"},
      {1523, "Shape Shifters"}, {1524, "Caught by Surprise!"}, {1525, "Sweeping Swoop"},
      {1526, "Swimming in Space"}, {1527, "Three-Ring Circus"}, {1528, "Technological Advances"},
      {1529, "Viruvor Vending Machine"}, {1530, "Enemy Queue"}, {1531, "Outstanding!"},
      {1532, "System Clear!"}, {1533, "Prepare for warp!"}, {1534, "Spectacularly Brilliant!"},
      {1535, "Game Over!"},
  };
  expectEnglish(waveBannerTexts, EXPECTED);
}

// Both egg cannon waves open under one title; the two ids stay apart, and one language tells
// the final confrontation from the first.
TEST(BannerTexts, EggCannonTitlesAgreeInFiveLanguages) {
  const TextRow& first = rowOf(waveBannerTexts, tid::WAVEBOSSMOTHERHEN4);
  const TextRow& last = rowOf(waveBannerTexts, tid::WAVEBOSSEGGCANNON);
  int same = 0;
  // Each column where the two titles match adds one. Making a string_view of one side compares the
  // characters; two plain pointers would compare addresses instead. The loop stops at RAW_KEYS,
  // not at LANGUAGE_MAX as in the tests above.
  for (int c = 0; c < RAW_KEYS; ++c) same += std::string_view(first.columns[c]) == last.columns[c];
  // The count is exact in both directions: six would mean that the one differing language had lost
  // its distinction, four that another translation had drifted apart.
  EXPECT_EQ(same, 5);
  // Fixes these two ids as direct neighbours, so nothing can be inserted between them unnoticed.
  EXPECT_EQ(tid::WAVEFEATHERBELT2B + 1, tid::WAVEFEATHERBELT2C);
}
