// The speech-bubble and tip family of the text table: the hero's remarks and the hint-line tips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/TextUtils.h"
#include "text/InGameTextSupport.h"
#include "text/TextFamilies.h"
#include "text/TextId.h"

using namespace textcheck;

namespace {

// Splits the family in two: ids below FIRST_TIP are speech bubbles, and the rest up to and
// including LAST_TIP are tips. The tip tests look up every id in between, so the range must have
// no gaps.
constexpr int FIRST_TIP = tid::TIPZOMBIE;
constexpr int LAST_TIP = tid::TIPAPPLECORE;

// The "%s" slots of each formatted tip; every other tip and bubble has none.
const std::map<int, size_t> SLOTS = {{tid::TIPCHAT, 1}, {tid::TIPFLYAROUND, 4}, {tid::TIPFIRE, 2},
                                     {tid::TIPMISSILES, 2}, {tid::TIPPAUSE, 1}, {tid::TIPSATELLITEFIRE, 2},
                                     {tid::TIPSATELLITEFIREREMINDER, 2}};

// An id missing from SLOTS counts as having no slots, so a new tip with a "%s" has to be entered
// there before the tests accept it.
size_t slotsOf(int id) {
  auto it = SLOTS.find(id);
  return it == SLOTS.end() ? 0 : it->second;
}

// Fills a tip with as many sample names as it has slots. Without slots the text comes back
// unformatted, so a stray '%' stays visible to the caller's check. The default branch stands for
// four slots, the only other count in SLOTS; a tip with three would need a case of its own.
std::string formatTip(const char* format, size_t slots) {
  switch (slots) {
    case 0: return format;
    case 1: return formatString(format, "Esc");
    case 2: return formatString(format, "Middle-click", "Ctrl");
    default: return formatString(format, "Up", "Down", "Left", "Right");
  }
}

}  // namespace

TEST(BubbleTexts, IdsInOrder) {
  expectIdsInOrder(bubbleTexts, 1536, 1597);
  for (const TextRow& r : bubbleTexts) expectCompleteRow(r);
}

TEST(BubbleTexts, MarkUpOfBubbles) {
  // The bubbles with one highlighted phrase, for example "famished" or "Milky Way" in English.
  // Every other bubble must have none.
  const std::vector<int> highlighted = {tid::BUBBLECRABA, tid::BUBBLECHEF, tid::BUBBLEHARD, tid::BUBBLECOVERME,
                                        tid::BUBBLEGALAXY1};
  for (const TextRow& r : bubbleTexts) {
    // Leaving at the first tip relies on the rows being sorted by id, which IdsInOrder checks.
    // Tips must stay out of this loop because they may hold the '|' and '%' that are refused
    // below.
    if (r.id >= FIRST_TIP) break;
    int english = highlightPairs(r.columns[0]);
    EXPECT_EQ(english, std::count(highlighted.begin(), highlighted.end(), r.id) ? 1 : 0) << r.name;
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::string_view t = r.columns[c];
      // Measured against the English count, so a translation can neither drop a highlight nor gain
      // one, whatever words it puts inside.
      EXPECT_EQ(highlightPairs(t), english) << r.name << " column " << c;
      EXPECT_EQ(t.find('|'), std::string_view::npos) << r.name << " column " << c;
      EXPECT_EQ(t.find('%'), std::string_view::npos) << r.name << " column " << c;
      EXPECT_FALSE(hasGlyphByte(t)) << r.name << " column " << c;
    }
  }
}

// The droid tags: each line opens with the same catalogue name in double quotes in every column.
TEST(BubbleTexts, GalaxySearchLinesQuoteTheCatalogueName) {
  for (int id = tid::BUBBLEGALAXY3; id <= tid::BUBBLEGALAXY8; ++id) {
    const TextRow& r = rowOf(bubbleTexts, id);
    std::string_view en = r.columns[0];
    // The search for the closing quote below skips the first character unseen, so that character
    // has to be proved a quote first.
    ASSERT_EQ(en.front(), '"') << r.name;
    // Searching from index 1 passes over the opening quote, and the + 1 keeps the closing one. For
    // "IC 1101" in quotes the closing quote is at index 8, so the name is 9 characters long.
    // Without a closing quote, npos + 1 wraps to 0 and the name is empty.
    std::string_view name = en.substr(0, en.find('"', 1) + 1);
    // More than two characters rules out both the empty result of a missing quote and a bare pair
    // of quotes. An empty name would match the start of any column and prove nothing.
    ASSERT_GT(name.size(), 2u) << r.name;
    for (int c = 0; c < LANGUAGE_MAX; ++c)
      EXPECT_EQ(std::string_view(r.columns[c]).substr(0, name.size()), name) << r.name << " column " << c;
  }
}

TEST(BubbleTexts, TipSlotsAreHighlightedKeyNames) {
  for (int id = FIRST_TIP; id <= LAST_TIP; ++id) {
    const TextRow& r = rowOf(bubbleTexts, id);
    size_t slots = slotsOf(id);
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::string_view t = r.columns[c];
      // Builds a list of as many "%s" as the tip has slots; for zero it is empty, so an unlisted
      // tip may hold no placeholder in any language.
      EXPECT_EQ(placeholders(t), std::vector<std::string>(slots, "%s")) << r.name << " column " << c;
      // Counts slots wrapped tightly in the yellow mark and its end mark. Together with the next
      // check, which counts all highlights, it shows that every slot is highlighted and nothing
      // else is: a tip with two slots must give 2 both times.
      EXPECT_EQ(countOf(t, "\x1E{ffff00}%s\x1E{000001}"), slots) << r.name << " column " << c;
      EXPECT_EQ(highlightPairs(t), static_cast<int>(slots)) << r.name << " column " << c;
      EXPECT_FALSE(hasGlyphByte(t)) << r.name << " column " << c;
    }
  }
}

TEST(BubbleTexts, EveryTipFormatsWithSampleKeyNames) {
  for (int id = FIRST_TIP; id <= LAST_TIP; ++id) {
    const TextRow& r = rowOf(bubbleTexts, id);
    size_t slots = slotsOf(id);
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      // Runs the real formatter on every translation, so it covers what the checks on the raw text
      // cannot: where each name ends up in the finished line.
      std::string shown = formatTip(r.columns[c], slots);
      EXPECT_EQ(shown.find('%'), std::string::npos) << r.name << " column " << c;
      if (slots == 1) {
        EXPECT_NE(shown.find("\x1E{ffff00}Esc\x1E{000001}"), std::string::npos) << r.name << " column " << c;
      }
      if (slots == 2) {
        size_t mouse = shown.find("\x1E{ffff00}Middle-click\x1E{000001}");
        size_t key = shown.find("\x1E{ffff00}Ctrl\x1E{000001}");
        EXPECT_LT(mouse, key) << r.name << " column " << c;  // the reader passes the mouse button first
        // Needed beside the order check: a missing key name gives npos, the largest size_t, and
        // "mouse before key" would still hold. A missing mouse name already fails the order check,
        // since npos is less than nothing.
        EXPECT_NE(key, std::string::npos) << r.name << " column " << c;
      }
      if (slots == 4) {
        // Each search starts where the last name was found, so the four names must appear in the
        // order in which they are passed. A translation that put "Down" before "Up" would fail,
        // even with all four present.
        size_t at = 0;
        for (const char* key : {"Up", "Down", "Left", "Right"}) {
          size_t next = shown.find(std::string("\x1E{ffff00}") + key + "\x1E{000001}", at);
          EXPECT_NE(next, std::string::npos) << r.name << " column " << c << " " << key;
          at = next;
        }
      }
    }
  }
}

TEST(BubbleTexts, TipLeadInAndLineBreaks) {
  // One opening per column, matched byte for byte: the French one has the byte A0 before its
  // colon, where an ordinary space would not match. The null entry belongs to the Russian column,
  // which has no opening of its own.
  static constexpr const char* LEAD_IN[RAW_KEYS] = {"Tip: ", "Astuce\xA0: ", "Tipp: ", "Suggerimento: ", "Consejo: ",
                                                    nullptr};
  // These tips speak straight to the player, like "Approach satellites to dock them to your
  // spaceship.", and must not start with the opening word in any column.
  const std::vector<int> noLeadIn = {tid::TIPZOMBIE, tid::TIPCHAT, tid::TIPFLYAROUND, tid::TIPFIRE,
                                     tid::TIPSATELLITEDOCK, tid::TIPSATELLITEFIRE};
  // Breaks per column where a language departs from English; English has one in these tips.
  const std::vector<int> englishBreaks = {tid::TIPZOMBIE, tid::TIPAUTOFIRE, tid::TIPMISSILES, tid::TIPOVERHEAT,
                                          tid::TIPWEAKNESS, tid::TIPSLOWFIRE};
  // An entry replaces the English number and is not added to it. TIPAUTOFIRE has one break in
  // English but 0 here, and TIPWEAKNESS goes from one to 2.
  const std::map<int, size_t> french = {{tid::TIPAUTOFIRE, 0}, {tid::TIPHEAT, 1}, {tid::TIPSIMULTANEOUSFIRE, 1},
                                        {tid::TIPPAUSE, 1}, {tid::TIPSAFEBOX, 1}, {tid::TIPSATELLITEDOCK, 1},
                                        {tid::TIPWEAKNESS, 2}};
  const std::map<int, size_t> russian = {{tid::TIPAUTOFIRE, 0}, {tid::TIPMISSILES, 0}, {tid::TIPOVERHEAT, 0},
                                         {tid::TIPSLOWFIRE, 0}};
  for (int id = FIRST_TIP; id <= LAST_TIP; ++id) {
    const TextRow& r = rowOf(bubbleTexts, id);
    bool leadIn = std::count(noLeadIn.begin(), noLeadIn.end(), id) == 0;
    for (int c = 0; c < RAW_KEYS; ++c) {
      std::string_view t = r.columns[c];
      // Russian must not start with any of the other languages' openings, which would point to
      // text left in the wrong column. The null entry is skipped because strlen cannot take it,
      // and this branch also keeps the one below from reading it.
      if (c == RUSSIAN) {
        for (const char* word : LEAD_IN) {
          if (word) {
            EXPECT_NE(t.substr(0, std::strlen(word)), word) << r.name;
          }
        }
      } else {
        // Compares two truth values, so a missing opening fails for a tip that needs one, and a
        // present one fails for a tip listed in noLeadIn.
        EXPECT_EQ(t.substr(0, std::strlen(LEAD_IN[c])) == LEAD_IN[c], leadIn) << r.name << " column " << c;
      }
      // The count doubles as the expected number of breaks: 1 for a listed tip, 0 otherwise. That
      // works because each id is listed once and no English tip has more than one break.
      size_t breaks = std::count(englishBreaks.begin(), englishBreaks.end(), id);
      // Column 1 is French. Columns with no map of their own get a null pointer and must break
      // exactly as English does.
      const std::map<int, size_t>* departures = c == 1 ? &french : c == RUSSIAN ? &russian : nullptr;
      // count() comes before at(), which throws for an id that is not in the map; such a tip keeps
      // the English number.
      if (departures && departures->count(id)) breaks = departures->at(id);
      EXPECT_EQ(countOf(t, "|"), breaks) << r.name << " column " << c;
    }
  }
}

TEST(BubbleTexts, EnglishAsQuoted) {
  // Texts are quoted raw, with mark-up, '|' breaks and unfilled "%s" slots. The entries are not
  // sorted by id: 1537 follows 1597. In "\x1E{" the brace ends the hex escape; a letter from a to
  // f straight after 1E would be read as part of it.
  static constexpr EnglishText EXPECTED[] = {
      {1536, "Let those feathers fly!"},
      {1539, "Hah! Who's the dominant species now?"},
      {1540, "Target practice!"},
      {1541, "Hah! Prepare to die!"},
      {1542, "At last! I've got you now, you oversized pea-shooter!"},
      {1543, "Hey! Come back here!"},
      {1544, "Work, you worthless piece of mail-order junk!"},
      {1545, "They're everywhere!"},
      {1546, "Like taking candy from a baby!"},
      {1547, "\x1E{ffff00}Argh!\x1E{000001} What is that thing?"},
      {1548, "So, we meet again, crab!"},
      {1549, "Is that thing following me?"},
      {1550, "It's amazing what you can find floating in space..."},
      {1551, "Those chickens are making progress!"},
      {1552, "Uh-oh!"},
      {1553, "About time! I am \x1E{ffff00}famished\x1E{000001}!"},
      {1554, "Whew! \x1E{ffff00}That\x1E{000001} was hard!"},
      {1555, "Whoa, those must have been some pillows!"},
      {1556, "I'm almost through!"},
      {1557, "Just like watering the lawn!"},
      {1558, "Open fire!"},
      {1559, "Incoming flaming death!"},
      {1560, "Keep her steady, now!"},
      {1561, "Almost there!"},
      {1562, "Viruvors ahead! \x1E{ffff00}Zar Uvid\x1E{000001}, cover me!"},
      {1563, "Searching destination tags for \x1E{ffff00}Milky Way\x1E{000001}..."},
      {1564, "Let's see... Hmm..."},
      {1572, "Press \x1E{ffff00}%s\x1E{000001} to chat with other players."},
      {1573, "Use your mouse or keyboard (\x1E{ffff00}%s\x1E{000001}, \x1E{ffff00}%s\x1E{000001}, \x1E{ffff00}%s\x1E{000001}, \x1E{ffff00}%s\x1E{000001}) to fly around."},
      {1574, "Press \x1E{ffff00}%s\x1E{000001} or \x1E{ffff00}%s\x1E{000001} to open fire."},
      {1575, "Tip: Tap the fire button for single shots,|or hold it down for continuous fire."},
      {1576, "Tip: Collect food items to earn missiles.|Launch missiles with \x1E{ffff00}%s\x1E{000001} or \x1E{ffff00}%s\x1E{000001}."},
      {1577, "Tip: Stop weapons from overheating by monitoring your heat gauge at the top-left."},
      {1578, "Tip: Automatic fire overheats faster|than firing each shot manually."},
      {1579, "Tip: Bosses have strengths or weaknesses|against particular weapons. Experiment!"},
      {1580, "Tip: Certain enemies are missile-resistant."},
      {1581, "Tip: Automatic fire is slow with certain weapons.|Firing manually can be much faster."},
      {1583, "Tip: You can fire satellites simultaneously with your main weapon."},
      {1584, "Tip: Press \x1E{ffff00}%s\x1E{000001} to pause the game and bring up the in-game menu."},
      {1585, "Tip: Destroy safeboxes to release satellite weapons."},
      {1586, "Approach satellites to dock them to your spaceship."},
      {1587, "Fire satellites with \x1E{ffff00}%s\x1E{000001} or \x1E{ffff00}%s\x1E{000001}."},
      {1588, "Tip: Hold down \x1E{ffff00}%s\x1E{000001} or \x1E{ffff00}%s\x1E{000001} to fire your satellites."},
      {1589, "Tip: Weapons providing spread fire can easily clear a path through the debris."},
      {1590, "Tip: Try to minimize your vertical movement through the debris."},
      {1591, "Tip: Keep your finger on the trigger, but watch out for overheating!"},
      {1593, "Tip: The Space Crab's attacks follow specific patterns. Study them!"},
      {1594, "Tip: Move vertically to easily avoid launched projectiles."},
      {1595, "Tip: Watch out for the tremble warning before the Iron Chef's spread attack."},
      {1596, "Tip: Move horizontally to easily avoid launched projectiles."},
      {1597, "Tip: The Core fires strictly periodically. Anticipate its shots!"},
      {1537, "Heh... Easy as chicken pie!"}, {1538, "Gulp!"},
      {1566, "\"IC 1101\". No, that's over one billion light years away..."},
      {1567, "\"NGC 2770\". No thanks, I've had my fill of supernovae for today..."},
      {1568, "\"UDFy-38135539\"...  Are they making this stuff up?"},
      {1570, "\"Andromeda Galaxy\". Yes, almost there!"},
      {1571, "You have lost all your lives.|Press fire to play along (your score won't increase)."},
      {1582, "Tip: Collect keys to purchase items in the \"Unlockables\" menu."},
  };
  expectEnglish(bubbleTexts, EXPECTED);
}
