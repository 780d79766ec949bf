// Intro, career, medal, unlockable and statistics texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TextTableSupport.h"

namespace {

// Looks a row up by position: the id minus tid::OQPRESENTS is the index, so careerTexts has to
// start at that id and run on without gaps. A smaller id would turn into a huge size_t and read
// outside the table. Returning std::string makes the checks compare characters, not pointers.
std::string careerText(int id, int column) {
  return careerTexts[static_cast<size_t>(id - tid::OQPRESENTS)].columns[column];
}

}  // namespace

TEST(CareerTexts, PercentSignsAreLiteralExceptInTheCounter) {
  // These four ids are the second to fifth of the medal hints that start at 793. They need a
  // percent sign in all columns, as in "90% coin collection".
  const std::set<int> percentEverywhere = {794, 795, 796, 797};
  for (const TextRow& row : careerTexts)
    for (int column = 0; column < LANGUAGE_MAX; ++column) {
      std::string text = row.columns[column];
      bool hasPercent = text.find('%') != std::string::npos;
      // The progress indicator hint has the sign in columns 0 and 1 and from 5 on; the
      // translations in columns 2 to 4 do without it.
      bool expected = row.id == tid::UNLOCKED || percentEverywhere.count(row.id) ||
                      (row.id == tid::UNLOCKABLEPROGRESSINDICATORHINT && (column <= 1 || column >= 5));
      // Equality checks both directions: a stray percent sign fails, and so does one lost in a
      // translation.
      EXPECT_EQ(hasPercent, expected) << row.name << "/" << column;
      EXPECT_EQ(text.find('|'), std::string::npos) << row.name << "/" << column;
      // A literal percent sign is followed by a blank or ends a word, never by a conversion letter.
      if (row.id != tid::UNLOCKED) {
        // The counter row is exempt because it is a real format string; in the other rows a
        // conversion would be text that nothing fills in.
        EXPECT_EQ(texttest::placeholders(text.c_str()).size(), 0u) << row.name;
      }
    }
  // The arguments fill the counter in order, so 0 and 20 give "0/20".
  EXPECT_EQ(formatString(careerText(tid::UNLOCKED, 0).c_str(), 0, 20), "Unlocked: 0/20");
  EXPECT_EQ(careerText(tid::MEDALWAVE90COINSHINT, 0), "Awarded for 90% coin collection in a single wave");
  EXPECT_EQ(careerText(tid::UNLOCKABLEPROGRESSINDICATORHINT, 0), "Shows % damage done for each wave.");
}

TEST(CareerTexts, UnlockGlyphPlacePerColumn) {
  for (int column = 0; column < LANGUAGE_MAX; ++column) {
    std::string text = careerText(tid::UNLOCK, column);
    if (column == 4 || column == 5) {
      // Stops before the substr below: with fewer than three characters, size() - 3 would wrap
      // around and substr would throw.
      ASSERT_GE(text.size(), 3u);
      // In these two columns the glyph follows the word, with a blank on both sides. The blank
      // after \x0E also ends the hex escape.
      EXPECT_EQ(text.substr(text.size() - 3), " \x0E ") << column;
    } else {
      EXPECT_EQ(text.substr(0, 2), "\x0E ") << column;
    }
  }
  EXPECT_EQ(careerText(tid::UNLOCK, 0), "\x0E Unlock");
}

TEST(CareerTexts, MedalAndUnlockableFamiliesStayInOrder) {
  // Fifteen medal names fill 778 to 792 and their hints 793 to 807, so a medal's hint is its own
  // id plus 15. Inserting a medal in between shifts both families.
  EXPECT_EQ(tid::MEDALWAVE30MULTIKILL, 778);
  EXPECT_EQ(tid::MEDALWINDIFFICULTY2, 778 + 14);
  EXPECT_EQ(tid::MEDALWAVE30MULTIKILLHINT, 793);
  EXPECT_EQ(tid::MEDALWINDIFFICULTY2HINT, 793 + 14);
  for (int m = 0; m < 15; ++m) {
    std::string name = careerTexts[static_cast<size_t>(778 + m - tid::OQPRESENTS)].name;
    std::string hint = careerTexts[static_cast<size_t>(793 + m - tid::OQPRESENTS)].name;
    // rfind with position 0 tries a match at the start alone, so it serves as a prefix test.
    EXPECT_EQ(name.rfind("MEDAL", 0), 0u) << m;
    EXPECT_EQ(hint.rfind("MEDAL", 0), 0u) << m;
    EXPECT_EQ(hint.substr(hint.size() - 4), "HINT") << m;
    EXPECT_EQ(careerText(793 + m, 0).rfind("Awarded for ", 0), 0u) << m;
  }
  // Unlockables alternate instead: the name has the even id and its hint the next odd one. The
  // loop runs from 726/727 to 764/765, and the row names prove the pairing.
  for (int n = 0; n < 20; ++n) {
    std::string name = careerTexts[static_cast<size_t>(726 + 2 * n - tid::OQPRESENTS)].name;
    std::string hint = careerTexts[static_cast<size_t>(727 + 2 * n - tid::OQPRESENTS)].name;
    EXPECT_EQ(hint, name + "HINT") << n;
  }
  for (int column = 0; column < LANGUAGE_MAX; ++column)
    for (int dock : {tid::UNLOCKABLEDOCKRIGHT, tid::UNLOCKABLEDOCKREARLEFT, tid::UNLOCKABLEDOCKREARRIGHT}) {
      // The docks share one title, so the hint has to tell them apart. Because names and hints
      // alternate, dock + 1 is the hint of that dock.
      EXPECT_EQ(careerText(dock, column), careerText(tid::UNLOCKABLEDOCKLEFT, column));
      EXPECT_NE(careerText(dock + 1, column), careerText(tid::UNLOCKABLEDOCKLEFTHINT, column));
    }
}

TEST(CareerTexts, QuotedEnglishTexts) {
  struct Case {
    int id;
    const char* english;
  };
  for (const Case& c :
       {Case{tid::OQPRESENTS, "Corvantis presents"}, Case{tid::THEEND, "THE END"}, Case{tid::INTRO11, "Episode IV"},
        Case{tid::INTRO71, "Little did I know that my greatest adventure was yet to come..."},
        Case{tid::MYCAREER, "My career"}, Case{tid::MEDALS, "Medals"}, Case{tid::CAREERMEDALS, "Career Medals"},
        Case{tid::STATISTICS, "Statistics"}, Case{tid::CAREERSTATISTICS, "Career Statistics"},
        Case{tid::UNLOCKABLES, "Unlockables"}, Case{tid::UNLOCKABLESDOTS, "Unlockables..."},
        Case{tid::CAREERUNLOCKABLES, "Career Unlockables"}, Case{tid::DETAILSDOTS, "Details..."},
        Case{tid::UNLOCKABLEDIFFICULTY2, "Superstar hero"}, Case{tid::UNLOCKABLEDAMAGEINDICATOR, "Damage indicator"},
        Case{tid::UNLOCKABLEPOINTSINDICATOR, "Points indicator"},
        Case{tid::UNLOCKABLEPROGRESSINDICATOR, "Progress indicator"}, Case{tid::UNLOCKABLEFORKWEAPON, "Utensil Poker"},
        Case{tid::UNLOCKABLEALTERNATIVESUPER, "Mine bombs"}, Case{tid::UNLOCKABLEPLASMAWEAPON, "Plasma Rifle"},
        Case{tid::UNLOCKABLEGATLINGWEAPON, "Vulcan Chaingun"}, Case{tid::UNLOCKABLEDOCKLEFT, "Extra dock"},
        Case{tid::UNLOCKABLEHENSOLOSPACESHIP, "Zovorovevu Rurorovar"}, Case{tid::UNLOCKABLEWAVE0WEAPONS, "Weapons Rush"},
        Case{tid::UNLOCKABLEWAVE0SATELLITES, "Satellites Rush"}, Case{tid::UNLOCKABLELEOTARDVIRUVORS, "Leotards"},
        Case{tid::UNLOCKABLEDESTRUCTIONMETER, "Destruction Meter"},
        Case{tid::UNLOCKABLESPACESHIPCOLORGREEN, "Green Engine"},
        Case{tid::UNLOCKABLESPACESHIPCOLORORANGE, "Orange Engine"},
        Case{tid::UNLOCKABLESPACESHIPCOLORBLUE, "Blue Engine"}, Case{tid::STATSCORE, "Career score"},
        Case{tid::STATPLAYTIME, "Flight time"}, Case{tid::STATMISSIONSFLOWN, "Missions flown"},
        Case{tid::STATMISSIONSCOMPLETED, "Missions completed"}, Case{tid::STATMISSILESFIRED, "Missiles fired"},
        Case{tid::STATLIVESLOST, "Lives lost"}, Case{tid::STATKEYSCOLLECTED, "Keys collected"},
        Case{tid::STATSHOTACCURACY, "Shot accuracy"}, Case{tid::STATPOWERUPSCOLLECTED, "Powerups collected"},
        Case{tid::STATFOODCOLLECTED, "Food collected"}, Case{tid::STATCOINSCOLLECTED, "Coins collected"},
        Case{tid::STATKILLRATIO, "Kill ratio"}})
    EXPECT_EQ(careerText(c.id, 0), c.english) << c.id;
  // Both weapon hints name the maker's earlier game in every column.
  for (int column = 0; column < LANGUAGE_MAX; ++column) {
    // The search is for Latin letters, so a translation must leave this name as it is and not
    // transliterate it.
    EXPECT_NE(careerText(tid::UNLOCKABLEPLASMAWEAPONHINT, column).find("Quorbel"), std::string::npos);
    EXPECT_NE(careerText(tid::UNLOCKABLEGATLINGWEAPONHINT, column).find("Quorbel"), std::string::npos);
  }
}
