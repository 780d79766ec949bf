// Network, high-score, help and error-report texts: formats, line breaks and the quoted English.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TextTableSupport.h"

namespace {

// Checks the rows of networkTexts from two sides. One test walks the rows in each language column
// and checks where percent signs and bars occur, then formats three English texts with sample
// arguments. The other looks up chosen ids and compares their English word for word. Both get
// single texts through networkText, which turns an id into a row index by subtracting the family's
// first id, so it works only for ids of this family and while the rows lie in id order without
// gaps.
std::string networkText(int id, int column) {
  // An id below NETCONFIGCONNECTION would wrap to a huge index in the cast. With the family
  // starting at 598, id 641 reads row 43.
  return networkTexts[static_cast<size_t>(id - tid::NETCONFIGCONNECTION)].columns[column];
}

}  // namespace

// The table walk covers every language, but the sample formatting at the end uses column 0 only.
TEST(NetworkTexts, FormatsAndLineBreaksWhereReadersExpectThem) {
  // These ids are the ones whose texts take arguments. A text that gains or loses its conversion
  // must be added or removed here, in step with all its translations.
  const std::set<int> formatted = {tid::FAILEDWITHCODE,       tid::ERRORREPORTUPLOADING, tid::ERRORMINVERSIONCLIENT,
                                   tid::ERRORMINVERSIONSERVER, tid::CONNECTEDTO,          tid::DISCONNECTEDFROM,
                                   tid::PLAYERJOINED,          tid::PLAYERLEFT,           tid::NETMANAGERRECEIVEDERROR,
                                   tid::NETMANAGERMATCHEDWITH, tid::NETMANAGERATTEMPTNORESPONSE};
  for (const TextRow& row : networkTexts)
    for (int column = 0; column < LANGUAGE_MAX; ++column) {
      // Building a std::string needs a non-null pointer, so every column of every row must hold a
      // text, even if it is empty.
      std::string text = row.columns[column];
      // Comparing two booleans makes the check work both ways: a listed text without a percent
      // sign fails, and so does an unlisted text with one, even a literal one.
      EXPECT_EQ(text.find('%') != std::string::npos, formatted.count(row.id) == 1) << row.name << "/" << column;
      long bars = std::count(text.begin(), text.end(), '|');
      // A bar separates lines, so two bars make three lines. Column 1 says the same in two lines
      // and has one bar; every other text must have none.
      long expected = row.id == tid::NETGAMESUNAVAILABLE ? (column == 1 ? 1 : 2) : 0;
      EXPECT_EQ(bars, expected) << row.name << "/" << column;
    }
  // The required version is passed as text and the player's own as a double, so the arguments must
  // keep this order and these types.
  EXPECT_EQ(formatString(networkText(tid::ERRORMINVERSIONCLIENT, 0).c_str(), "4.03", 4.02),
            "You need at least version 4.03 of the game (you have 4.02).");
  EXPECT_EQ(formatString(networkText(tid::NETMANAGERATTEMPTNORESPONSE, 0).c_str(), 3), "Attempt 3: No response.");
  // The quotes around the name belong to the table's text, not to the argument.
  EXPECT_EQ(formatString(networkText(tid::PLAYERJOINED, 0).c_str(), "Ann"), "Player 'Ann' joined.");
}

// Conversions are compared unformatted here, so "%s" and "%.2lf" must stand in the table exactly
// as written.
TEST(NetworkTexts, QuotedEnglishTexts) {
  struct Case {
    int id;
    const char* english;
  };
  // Each element names its type because a range-for over a braced list cannot deduce one from bare
  // nested braces.
  for (const Case& c : {
           Case{tid::NETCONFIGCONNECTION, "Internet connection:"}, Case{tid::NETCONFIGMAXPLAYERS, "Max Players:"},
           Case{tid::WORLDMAPHINT1, "To optimize your network experience,"},
           Case{tid::WORLDMAPHINT2, "click on the map to adjust your current location"},
           Case{tid::CHECKCONNECTION, "Please check your internet connection and try again."},
           Case{tid::HIGHSCOREOPTIONSDOTS, "More options..."}, Case{tid::HIGHSCOREOPTIONS, "More options"},
           Case{tid::UPLOADSCORES, "Upload scores"}, Case{tid::UPLOADCAREER, "Upload career"},
           Case{tid::FAILEDWITHCODE, "Failed with status code: %d"}, Case{tid::WORLDWIDESCORES, "World-wide scores"},
           Case{tid::WORLDWIDECAREERS, "World-wide careers"}, Case{tid::RESETSCORES, "Reset scores"},
           Case{tid::RESETSCORESHINT, "Clears all high scores"}, Case{tid::HIGHSCOREWON, "WIN"},
           Case{tid::HELPTITLE, "Help"}, Case{tid::DOCUMENTATION, "Documentation"}, Case{tid::ONLINEHELP, "On-line help"},
           Case{tid::ERRORREPORTTITLE, "Error Reporting"}, Case{tid::ERRORREPORTPLEASEWAIT, "Please wait..."},
           Case{tid::ERRORREPORTUPLOADING, "Uploading error data (%s bytes)."},
           Case{tid::ERRORSERVERISFULL, "Server is full."}, Case{tid::ERRORINCOMPATIBLEGAME, "Incompatible game."},
           Case{tid::ERRORMINVERSIONSERVER, "Server must be at least version %s of the game (it's %.2lf)."},
           Case{tid::CONNECTEDTO, "Connected to %s"}, Case{tid::DISCONNECTEDFROM, "Disconnected from %s"},
           Case{tid::QUITUSERQUIT, "User requested exit."}, Case{tid::QUITDISCONNECTED, "Disconnected from server."},
           Case{tid::QUITGAMEOVER, "Game over."}, Case{tid::QUITPLAYBACKFINISHED, "Playback finished."},
           Case{tid::QUITEMERGENCY, "Emergency exit requested."}, Case{tid::QUITUNKNOWN, "Quit for an unknown reason."},
           Case{tid::PLAYERLEFT, "Player '%s' has left the game."}, Case{tid::INVITINGPLAYERS, "Inviting more players..."},
           Case{tid::NETOPTIONSTITLE, "Game Settings"}, Case{tid::NETOPTIONSDIFFICULTY, "Difficulty:"},
           Case{tid::NETOPTIONSKEYWORD, "Game keyword"}, Case{tid::NETOPTIONSRANGE, "Search range:"},
           Case{tid::NETOPTIONSDONOTMATCH, "Ignore ongoing games"}, Case{tid::NETOPTIONSFORCEPORT, "Server port"},
           Case{tid::TRYAGAIN, "Try again"}, Case{tid::STARTANYWAY, "Start anyway"},
           Case{tid::NETMANAGERRECEIVEDERROR, "Received error: %s"}, Case{tid::NETMANAGERMATCHEDWITH, "Matched with: %s"},
           Case{tid::NETMANAGERREGISTERING, "Registering..."}, Case{tid::NETMANAGERREGISTRATIONOK, "Successful registration!"},
           Case{tid::NETMANAGERWAITINGFORMATCH, "Waiting for match..."},
           Case{tid::NETMANAGERWAITINGFORREMOTE, "Waiting for remote client..."},
           Case{tid::NETMANAGERCREATELOCAL, "Creating local client..."}, Case{tid::NETMANAGERPLAY, "Play!"},
           Case{tid::NETMANAGERWAITLOCALCONNECT, "Waiting for our local client to connect..."},
           Case{tid::NETMANAGERRUNWIZARD, "Try running the network wizard again."},
           Case{tid::NETMANAGERCREATESERVER, "No replies. Creating server..."},
           Case{tid::NETGAMESUNAVAILABLE, "Internet games are not available.|Please run the Network Wizard|for a status update."},
           Case{tid::SOLOTITLE, "Dave Game"}, Case{tid::SOLOCONTINUEGAME, "Continue mission"},
           Case{tid::SOLOCONTINUEGAMEHINT1, "Continue your game from where you left off."},
           Case{tid::SOLOCONTINUEGAMEHINT2, "Start at last visited star system."},
           Case{tid::SOLOCONTINUEGAMEHINTDISABLED, "You don't have a saved mission yet."},
           Case{tid::SOLONEWGAME, "Start new mission"},
           Case{tid::SOLONEWGAMEHINT1, "WARNING: Any existing progress will be lost!"},
           Case{tid::SOLONEWGAMEHINT2, "Select mission difficulty:"}})
    EXPECT_EQ(networkText(c.id, 0), c.english) << c.id;
  // The quit reasons 1 and 2 sit in crossed order.
  EXPECT_EQ(tid::QUITDISCONNECTED, 641);
  // The loop finds rows through the constants, so it would still pass if both constants and their
  // rows were swapped together. Only the literal numbers pin this order.
  EXPECT_EQ(tid::QUITUSERQUIT, 642);
}
