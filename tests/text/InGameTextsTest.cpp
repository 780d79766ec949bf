// The in-game family of the text table: HUD headings, index families, warnings, pause, chat.
#include <gtest/gtest.h>

#include <string>

#include "text/InGameTextSupport.h"
#include "text/TextFamilies.h"
#include "text/TextId.h"

using namespace textcheck;

// The size must be exactly 53 rows (1037 - 985 + 1), and the row at index i must have id 985 + i.
// expectCompleteRow runs with allowEmpty at its default of false, so an empty text in any column
// fails as well as a null one.
TEST(InGameTexts, IdsInOrder) {
  expectIdsInOrder(inGameTexts, 985, 1037);
  for (const TextRow& r : inGameTexts) expectCompleteRow(r);
}

TEST(InGameTexts, ShownUnchangedOnOneLine) {
  for (const TextRow& r : inGameTexts) {
    // Leaving the loop here, instead of skipping the row, relies on the ascending ids that
    // IdsInOrder checks.
    if (r.id > 1037) break;
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::string_view t = r.columns[c];
      EXPECT_EQ(t.find('|'), std::string_view::npos) << r.name << " column " << c;
      EXPECT_EQ(t.find('%'), std::string_view::npos) << r.name << " column " << c;
      // hasGlyphByte lets 0x1E pass, so the colour switch needs this search of its own.
      EXPECT_EQ(t.find('\x1E'), std::string_view::npos) << r.name << " column " << c;
      EXPECT_FALSE(hasGlyphByte(t)) << r.name << " column " << c;
    }
  }
}

// Readers add an index to a base id, so each family must be contiguous and in index order.
TEST(InGameTexts, IndexFamiliesAreContiguous) {
  // Row base + i must be named prefix + i. For the weapons the base is 1001, so i = 9 must find
  // row 1010 with the name WEAPONNAME9.
  struct Family { int base; const char* prefix; int count; };
  for (const Family& f : {Family{tid::PLANETNAME0, "PLANETNAME", 12}, Family{tid::WEAPONNAME0, "WEAPONNAME", 10},
                          Family{tid::SATELLITENAME0, "SATELLITENAME", 4},
                          Family{tid::BONUSNAME0, "BONUSNAME", 14}}) {
    for (int i = 0; i < f.count; ++i)
      EXPECT_EQ(std::string(rowOf(inGameTexts, f.base + i).name), f.prefix + std::to_string(i));
  }
  // The loop above compares row names; these lines pin the constants at the end of each family, so
  // an id inserted in the middle shows up here.
  EXPECT_EQ(tid::PLANETNAME11 + 1, tid::SOLARSYSTEM);
  EXPECT_EQ(tid::WEAPONNAME9, 1010);
  EXPECT_EQ(tid::SATELLITENAME3, 1014);
  EXPECT_EQ(tid::BONUSNAME13, 1028);
  EXPECT_EQ(tid::SENDCHATMESSAGE, 1037);
}

TEST(InGameTexts, EnglishAsTheReadersExpect) {
  // Rows are looked up by id, so the order of this list is free and an id left out goes unchecked.
  // The planet names 988 to 999 are left out; only the last of them is compared, below.
  static constexpr EnglishText EXPECTED[] = {
      {985, "Score"}, {986, "Lives"}, {987, "Ping"}, {1000, "The Solar System"},
      {1001, "Ion Blaster"}, {1002, "Neutron Gun"}, {1003, "Laser Cannon"}, {1004, "Vulcan Chaingun"},
      {1005, "Lightning Fryer"}, {1006, "Plasma Rifle"}, {1007, "Utensil Poker"}, {1008, "Boron Railgun"},
      {1009, "Photon Swarm"}, {1010, "Positron Stream"}, {1011, "Microgun"}, {1012, "Barbequer"},
      {1013, "Bird-Flu Gun"}, {1014, "ICBM"}, {1015, "Pecking order"}, {1016, "Extra life!"},
      {1017, "Extra missile!"}, {1018, "Max power!"}, {1019, "Weapon switch"}, {1020, "Firepower"},
      {1021, "Multi-kill"}, {1022, "Charity"}, {1023, "Super size me!"}, {1024, "Clean sweep"},
      {1025, "Early bird"}, {1026, "Career medals awarded"}, {1027, "Key collected"}, {1028, "Satellite"},
      {1029, "DANGER ZONE!"}, {1030, "SAFE ZONE"}, {1031, "OVERHEAT!"}, {1032, "Paused"},
      {1033, "Resume game"}, {1034, "Continue playing"}, {1035, "Quit game"},
      {1036, "Leave current game (your progress is saved)"}, {1037, "Send chat message:"},
  };
  expectEnglish(inGameTexts, EXPECTED);
  EXPECT_STREQ(rowOf(inGameTexts, tid::PLANETNAME11).columns[0], "Vantorel");
}

TEST(InGameTexts, ColumnQuirks) {
  for (int c = 0; c < LANGUAGE_MAX; ++c) EXPECT_STREQ(rowOf(inGameTexts, tid::PING).columns[c], "Ping") << c;

  std::string_view germanNeutron = rowOf(inGameTexts, tid::WEAPONNAME1).columns[2];
  // back() on an empty view is undefined, so the test must stop here if the text is empty. The
  // trailing space is part of the expected German text.
  ASSERT_FALSE(germanNeutron.empty());
  EXPECT_EQ(germanNeutron.back(), ' ');

  const TextRow& chat = rowOf(inGameTexts, tid::SENDCHATMESSAGE);
  for (int c = 0; c < LANGUAGE_MAX; ++c) {
    std::string_view t = chat.columns[c];
    // Comparing two booleans checks both directions: the Russian text must not end in a colon, and
    // the other columns must.
    EXPECT_EQ(t.back() == ':', c != RUSSIAN) << c;
  }
}

// French puts a no-break space (0xA0) before "!"; Spanish opens every exclamation with 0xA1.
TEST(InGameTexts, ExclamationTypography) {
  // These ids must really contain the sequence. The loop below looks only at exclamation marks it
  // finds, so it would also pass for a French text that had lost its own.
  for (int id : {994, 1016, 1017, 1018, 1029, 1031})
    EXPECT_NE(std::string_view(rowOf(inGameTexts, id).columns[1]).find("\xA0!"), std::string_view::npos) << id;
  for (const TextRow& r : inGameTexts) {
    if (r.id > 1037) break;
    std::string_view fr = r.columns[1], es = r.columns[4];
    for (size_t at = fr.find('!'); at != std::string_view::npos; at = fr.find('!', at + 1))
      EXPECT_TRUE(at > 0 && fr[at - 1] == '\xA0') << r.name;
    EXPECT_EQ(countOf(es, "!"), countOf(es, "\xA1")) << r.name;
  }
}
