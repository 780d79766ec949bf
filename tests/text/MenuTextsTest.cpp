// Contracts between the front-end menu texts and the widgets that show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "TextTableSupport.h"

namespace {

// Indexes directly without a search or range check, so it holds only while menuTexts starts at
// CONFIRM and has one row per id without gaps. Pass only ids of this family.
const TextRow& menuRow(int id) { return menuTexts[static_cast<size_t>(id - tid::CONFIRM)]; }
// Returning a std::string makes the comparisons below work on characters; two const char* would be
// compared by address.
std::string menuText(int id, int column) { return menuRow(id).columns[column]; }

}  // namespace

TEST(MenuTexts, ButtonGlyphsKeepTheirPlaceInEveryColumn) {
  struct Case {
    int id;
    char glyph;
    bool glyphFirst;
  };
  // NEXT is the one text here with its glyph at the end; the others start with it.
  for (const Case& c : {Case{tid::BACK, '\x09', true}, Case{tid::CANCEL, '\x02', true}, Case{tid::QUIT, '\x02', true},
                        Case{tid::HELP, '\x0D', true}, Case{tid::NEXT, '\x0A', false}}) {
    for (int column = 0; column < LANGUAGE_MAX; ++column) {
      std::string text = menuText(c.id, column);
      // Column 5 separates glyph and word with one space, the other columns with two.
      std::string gap = column == 5 ? " " : "  ";
      // Guarantees a glyph, the gap and at least one more character, so the substr positions and
      // the index below stay inside the text.
      ASSERT_GT(text.size(), gap.size() + 1) << c.id;
      if (c.glyphFirst) {
        EXPECT_EQ(text.substr(0, 1 + gap.size()), std::string(1, c.glyph) + gap) << c.id << "/" << column;
        // Makes the gap exact: a second space in column 5, or a third elsewhere, fails.
        EXPECT_NE(text[1 + gap.size()], ' ') << c.id << "/" << column;
      } else {
        // For "Next  \x0A" the size is 7 and the gap 2, so the tail starts at 7 - 1 - 2 = 4 and
        // holds both spaces and the glyph.
        EXPECT_EQ(text.substr(text.size() - 1 - gap.size()), gap + c.glyph) << c.id << "/" << column;
      }
      EXPECT_EQ(std::count(text.begin(), text.end(), c.glyph), 1) << c.id << "/" << column;
    }
  }
  EXPECT_EQ(menuText(tid::BACK, 0), "\x09  Back");
  EXPECT_EQ(menuText(tid::NEXT, 0), "Next  \x0A");
  EXPECT_EQ(menuText(tid::CANCEL, 0), "\x02  Cancel");
  EXPECT_EQ(menuText(tid::HELP, 0), "\x0D  Help");
  EXPECT_EQ(menuText(tid::QUIT, 0), "\x02  Quit");
}

TEST(MenuTexts, OnlyTheLanguageDialogBreaksLinesAndOnlyFormatsHoldPercent) {
  for (const TextRow& row : menuTexts)
    for (int column = 0; column < LANGUAGE_MAX; ++column) {
      std::string text = row.columns[column];
      auto bars = std::count(text.begin(), text.end(), '|');
      // The bar marks a line break. The language dialog must have exactly one in every column,
      // giving two lines; a translation with none or two fails.
      EXPECT_EQ(bars, row.id == tid::CHANGELANGUAGETEXT ? 1 : 0) << row.id << "/" << column;
      // These three are used as printf formats, so they may hold a percent sign. Their English
      // conversions are pinned below because the argument passed must match them: a string for %s,
      // a double for %.1lf and %.0lf.
      bool formatted = row.id == tid::HELLO || row.id == tid::FPSTESTRESULT || row.id == tid::FPSTESTFAIL2;
      if (!formatted) {
        EXPECT_EQ(text.find('%'), std::string::npos) << row.id << "/" << column;
      }
    }
  EXPECT_EQ(menuText(tid::CHANGELANGUAGETEXT, 0), "Please restart the game|and select your new language.");
  EXPECT_EQ(menuText(tid::HELLO, 0), "Hello, %s!");
  EXPECT_EQ(menuText(tid::FPSTESTRESULT, 0), "Average frames per second: %.1lf");
  EXPECT_EQ(menuText(tid::FPSTESTFAIL2, 0), "You need at least %.0lf frames per second.");
  // The argument has to be the double 20.0, since an int would not match %.0lf. The zero precision
  // prints it as "20".
  EXPECT_EQ(formatString(menuText(tid::FPSTESTFAIL2, 2).c_str(), 20.0), "Sie ben\xF6tigen mindestens 20 Bilder pro Sekunde.");
}

TEST(MenuTexts, SelectorValuesFollowTheirBase) {
  // A selector shows the text at base + value, so the position in each list is the value itself:
  // ENUMVIDEOMODES0 + 3 must read "1024x768", and OFF + 1 must read "On". Reordering or inserting
  // ids would put the wrong label on a setting.
  struct Case {
    int base;
    std::vector<const char*> english;
  };
  const Case cases[] = {
      {tid::OFF, {"Off", "On"}},
      {tid::ENUMDETAIL0, {"Low", "High"}},
      {tid::ENUMVIDEOMODES0, {"320x240", "640x480", "800x600", "1024x768", "Native"}},
      {tid::ENUMSOUNDQUALITY0, {"Low", "High", "Very high"}},
      {tid::ENUMSENSITIVITY0, {"Minimum", "Low", "Medium", "High", "Maximum"}},
      {tid::ENUMCONTROLSMOUSEBUTTON0, {"Left-click", "Right-click", "Middle-click"}},
      {tid::ENUMNETCONNECTIONTYPE0, {"Dial-up (56k)", "ISDN", "Cable/ADSL", "T1/LAN"}},
  };
  for (const Case& c : cases)
    for (size_t value = 0; value < c.english.size(); ++value)
      EXPECT_EQ(menuText(c.base + static_cast<int>(value), 0), c.english[value]) << c.base << "+" << value;
  // The resolutions are the same in every column.
  for (int id = tid::ENUMVIDEOMODES0; id <= tid::ENUMVIDEOMODES3; ++id)
    for (int column = 1; column < LANGUAGE_MAX; ++column) EXPECT_EQ(menuText(id, column), menuText(id, 0));
}

TEST(MenuTexts, QuotedEnglishTexts) {
  struct Case {
    int id;
    const char* english;
  };
  // Each text is compared whole, punctuation included, so rewording an English text means changing
  // it here too. The rows are chosen by constant, so the list does not depend on the numbers
  // behind the names.
  for (const Case& c : {Case{tid::CONFIRM, "Are you sure?"}, Case{tid::OK, "OK"}, Case{tid::DONE, "Done"},
                        Case{tid::STARTINGDOTS, "Starting..."}, Case{tid::DONEDOT, "Done."},
                        Case{tid::FEATURELOCKED, "This feature has not been unlocked yet"},
                        Case{tid::ENTERYOURNAME, "Enter your name:"}, Case{tid::CLICKTOCHANGEPLAYERS, "Click here to change players."}, Case{tid::STARTGAME, "Save the World"},
                        Case{tid::HIGHSCORES, "Hall of Fame"}, Case{tid::OPTIONSDOTS, "Options..."},
                        Case{tid::SOUNDQUALITYHINT, "Overall sound quality (requires restart)"},
                        Case{tid::CONTROLSHINT, "Press the new key or joystick button for this control"},
                        Case{tid::CONTROLSINGAMEMENUHINT, "Bring up menu while playing (can't be changed)"},
                        Case{tid::CONTROLSEMERGENCYCOMBO, "Ctrl-Alt-X"}, Case{tid::CONTROLS0DOTS, "Player controls..."},
                        Case{tid::CONTROLSMOUSEBUTTONSHINT, "Select which mouse button to use"},
                        Case{tid::ENUMDIFFICULTY2, "Superstar Hero"}, Case{tid::NETWORKWIZARD, "Network Wizard"},
                        Case{tid::NETTESTSUCCESS, "Connection test was successful."},
                        Case{tid::NETTESTFAIL1, "You can continue, but some network features will be unavailable."},
                        Case{tid::FPSTESTINTRO1, "Your computer speed is now being measured."},
                        Case{tid::FPSTESTFAIL1, "Your computer isn't fast enough to support network games."},
                        Case{tid::NETCONFIGTITLE, "Network Configuration"}, Case{tid::SELECTYOURCOUNTRY, "Your country"}})
    EXPECT_EQ(menuText(c.id, 0), c.english) << c.id;
  // Both parts of the firewall sentence stay in order.
  EXPECT_EQ(tid::NETTESTINTRO4, tid::NETTESTINTRO3 + 1);
  // The English first part ends in a comma and reads on in NETTESTINTRO4, which is why the two ids
  // must be neighbours.
  EXPECT_EQ(std::string(menuRow(tid::NETTESTINTRO3).columns[0]).back(), ',');
}

TEST(MenuTexts, FixedControlsShareTheirClosingRemark) {
  for (int column = 0; column < LANGUAGE_MAX; ++column) {
    std::string menu = menuText(tid::CONTROLSINGAMEMENUHINT, column);
    std::string emergency = menuText(tid::CONTROLSEMERGENCYHINT, column);
    // With the closing bracket at the very end, everything from the last "(" is the whole remark:
    // "(can't be changed)" in the English menu hint. The comparison below then demands the same
    // ending of the emergency hint. Both texts need a "("; without one rfind returns npos and
    // substr throws std::out_of_range.
    ASSERT_EQ(menu.back(), ')') << column;
    EXPECT_EQ(menu.substr(menu.rfind('(')), emergency.substr(emergency.rfind('('))) << column;
  }
}
