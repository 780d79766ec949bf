// The cutscene families of the text table: narration captions and speech bubbles, ids 1124 to 1435.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "text/InGameTextSupport.h"
#include "text/TextFamilies.h"
#include "text/TextId.h"

using namespace textcheck;

namespace {

// Joins the two tables into one list, first 1124 to 1286, then 1287 to 1435, so that the tests can
// treat the cutscenes as one family. The order of the two steps keeps the ids ascending.
std::vector<TextRow> allCutsceneRows() {
  std::vector<TextRow> rows(cutsceneTexts1.begin(), cutsceneTexts1.end());
  rows.insert(rows.end(), cutsceneTexts2.begin(), cutsceneTexts2.end());
  return rows;
}

// English lines that carry a highlight pair; 1376 carries two.
const std::set<int> ENGLISH_HIGHLIGHTS = {
    1130, 1142, 1143, 1156, 1162, 1164, 1167, 1172, 1183, 1184, 1185, 1212, 1217, 1221, 1226, 1227, 1229, 1238,
    1242, 1245, 1246, 1247, 1249, 1253, 1255, 1257, 1258, 1259, 1261, 1280, 1285, 1291, 1295, 1299, 1302, 1307,
    1311, 1312, 1320, 1322, 1327, 1330, 1336, 1343, 1347, 1356, 1357, 1360, 1361, 1370, 1372, 1376, 1377, 1378,
    1382, 1384, 1385, 1390, 1391, 1394, 1395, 1399, 1400, 1402, 1404, 1406, 1411, 1416, 1418, 1422, 1424, 1426,
    1434};

// Gives the number of highlight pairs a row must have in one column. English is the baseline for
// all columns, and the language exceptions are applied after it so that they override it. A
// translation that gains or loses a highlight therefore needs an entry here.
int expectedHighlights(int id, int column) {
  // 1376 has two pairs, around "7 billion" and around "1100 galaxies"; the other ids in the set
  // have one.
  int n = ENGLISH_HIGHLIGHTS.count(id) ? (id == 1376 ? 2 : 1) : 0;
  if (column == 1) {
    // French highlights a word in five lines that are plain in English: 1272, for example, goes
    // from 0 to 1.
    for (int added : {1256, 1272, 1277, 1358, 1405})
      if (id == added) n = 1;
    // Here French drops the English highlight, so 1295 goes from 1 to 0.
    for (int dropped : {1295, 1361, 1400})
      if (id == dropped) n = 0;
  }
  // The one Russian exception: the highlight on "best" has no counterpart there.
  if (column == RUSSIAN && id == 1422) n = 0;
  return n;
}

// Gives the number of '|' line breaks a row must have in one column. As with the highlights, the
// English count is the default and the exceptions follow, because translations are longer or
// shorter and break in other places.
size_t expectedBreaks(int id, int column) {
  static const std::map<int, size_t> ENGLISH = {{1124, 1}, {1125, 1}, {1127, 1}, {1133, 1}, {1138, 1},
                                                {1162, 1}, {1170, 1}, {1178, 1}, {1183, 1}, {1134, 2},
                                                {1132, 3}, {1387, 1}, {1389, 1}};
  // Lines that need a break in French although the English text has none. None of these ids is in
  // the map above, so each ends up with exactly one.
  static const std::set<int> FRENCH_ADDS = {1137, 1227, 1247, 1250, 1280, 1286, 1345, 1346, 1348, 1363, 1371,
                                            1372, 1373, 1374, 1381, 1386, 1395, 1399, 1411, 1433, 1434};
  auto it = ENGLISH.find(id);
  // An id that is not in the map is a line without breaks, not an error.
  size_t n = it == ENGLISH.end() ? 0 : it->second;
  if (column == 1 && FRENCH_ADDS.count(id)) ++n;
  // From here on the assignments replace the count instead of adding to it. "Quickly!|After it!"
  // has one break in English, but French and Spanish keep 1389 on one line.
  if (column == 1 && id == 1389) n = 0;
  if (column == 2 && (id == 1138 || id == 1387)) n = 0;
  if (column == 4 && id == 1389) n = 0;
  if (column == RUSSIAN && (id == 1125 || id == 1133 || id == 1138)) n = 0;
  // Russian keeps one of the two breaks of 1134, so this count is set to 1 while the three lines
  // above it go to 0.
  if (column == RUSSIAN && id == 1134) n = 1;
  return n;
}

// What a reader sees: the text without its colour switches and line breaks.
size_t visibleLength(std::string_view text) {
  // Counts bytes, which equals the number of letters as long as a column uses a one-byte code
  // page. Blanks and punctuation count as well, since the reader's eye passes over them too.
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A colour switch is nine bytes long: \x1E and eight more, such as {ffff00}. Adding 8 here and
    // 1 in the loop header steps over it whole. "\x1E{ffff00}NOW\x1E{000001}!!!" has 24 bytes and
    // gives 6. A switch of another length would make the count wrong.
    if (text[i] == '\x1E') i += 8;
    else if (text[i] != '|') ++n;
  }
  return n;
}

}  // namespace

TEST(CutsceneTexts, IdsInOrderAndComplete) {
  // The tables meet at 1286/1287 without a gap or overlap. Moving a row from one table to the
  // other means changing both ranges.
  expectIdsInOrder(cutsceneTexts1, 1124, 1286);
  expectIdsInOrder(cutsceneTexts2, 1287, 1435);
  for (const TextRow& r : allCutsceneRows()) {
    expectCompleteRow(r);
    for (int c = 0; c < LANGUAGE_MAX; ++c) {
      std::string_view t = r.columns[c];
      // Captions are plain text with no values to fill in, so even a literal percent sign is
      // refused here, unlike in the career texts.
      EXPECT_EQ(t.find('%'), std::string_view::npos) << r.name << " column " << c;
      // The \x1E of a colour switch must not count as a glyph byte, or the highlighted lines would
      // fail here.
      EXPECT_FALSE(hasGlyphByte(t)) << r.name << " column " << c;
    }
  }
  // Ties the named constants to the numbers used in this file. The tables of breaks, highlights
  // and seconds are keyed by plain numbers, so a shifted id would otherwise apply an exception or
  // a time to the wrong line.
  EXPECT_EQ(tid::CUTSCENEINTRO1X1, 1124);
  EXPECT_EQ(tid::CUTSCENESPACEBURGER12, 1286);
  // The intro of the second scene stands directly before the first scene, so the id order does not
  // follow the numbers in the names.
  EXPECT_EQ(tid::CUTSCENEBURGERHQ2INTRO + 1, tid::CUTSCENEBURGERHQ1);
  EXPECT_EQ(tid::CUTSCENEWIN2X21, 1435);
}

// Highlights come as yellow/default pairs, never nested or left open, on the lines that carry them.
TEST(CutsceneTexts, HighlightPairsPerColumn) {
  for (const TextRow& r : allCutsceneRows())
    for (int c = 0; c < LANGUAGE_MAX; ++c)
      EXPECT_EQ(highlightPairs(r.columns[c]), expectedHighlights(r.id, c)) << r.name << " column " << c;
}

TEST(CutsceneTexts, LineBreaksPerColumn) {
  // The exact count matters in both directions: a missing break fails just as an extra one does.
  for (const TextRow& r : allCutsceneRows())
    for (int c = 0; c < LANGUAGE_MAX; ++c)
      EXPECT_EQ(countOf(r.columns[c], "|"), expectedBreaks(r.id, c)) << r.name << " column " << c;
}

// Every line gives its own display time; a line must be readable in it, in every language.
// The wingman's rushed route (under a second a line) is meant to outrun the reader.
TEST(CutsceneTexts, EachLineFitsItsDisplayTime) {
  // Display time in seconds by row id. A line whose time changes needs the new value here, since
  // the length limit below is worked out from this table and not from the cutscenes themselves.
  static const std::map<int, double> SECONDS = {
      {1124, 3}, {1125, 3}, {1126, 3}, {1127, 4}, {1128, 4}, {1129, 4}, {1130, 3}, {1131, 5},
      {1132, 4}, {1133, 3}, {1134, 3}, {1135, 2}, {1136, 1.75}, {1137, 1.5}, {1138, 5},
      {1139, 1.25}, {1140, 1}, {1141, 1}, {1142, 1}, {1143, 3}, {1144, 3}, {1145, 3}, {1146, 3},
      {1147, 3}, {1148, 3}, {1149, 3}, {1150, 4}, {1151, 3}, {1152, 3}, {1153, 1}, {1154, 3},
      {1155, 3}, {1156, 3}, {1157, 3}, {1158, 3}, {1159, 4}, {1160, 5}, {1161, 3}, {1162, 4},
      {1163, 2}, {1164, 3}, {1165, 3}, {1166, 2}, {1167, 3}, {1168, 3}, {1169, 3}, {1170, 3},
      {1171, 3}, {1172, 3}, {1173, 3}, {1174, 3}, {1175, 2}, {1176, 2}, {1177, 2}, {1178, 3},
      {1179, 3}, {1180, 3}, {1181, 4}, {1182, 2}, {1183, 4}, {1184, 2}, {1185, 4}, {1186, 4},
      {1187, 4}, {1188, 3}, {1189, 3}, {1190, 4}, {1191, 4}, {1192, 4}, {1193, 3}, {1194, 3},
      {1195, 4}, {1196, 3}, {1197, 3}, {1198, 1}, {1199, 2}, {1200, 2}, {1201, 4}, {1202, 5},
      {1203, 3}, {1204, 3}, {1205, 1}, {1206, 2}, {1207, 2}, {1208, 2}, {1209, 3}, {1210, 4},
      {1211, 3}, {1212, 2}, {1213, 3}, {1214, 2}, {1215, 4}, {1216, 3}, {1217, 4}, {1218, 3},
      {1219, 3}, {1220, 2}, {1221, 4}, {1222, 2}, {1223, 3}, {1224, 2}, {1225, 3}, {1226, 3},
      {1227, 4}, {1228, 3}, {1229, 4}, {1230, 3}, {1231, 3}, {1232, 3}, {1233, 3}, {1234, 3},
      {1235, 3}, {1236, 3}, {1237, 1}, {1238, 3}, {1239, 2.75}, {1240, 2.5}, {1241, 2},
      {1242, 1.75}, {1243, 1.75}, {1244, 1.5}, {1245, 1.25}, {1246, 1}, {1247, 0.75}, {1248, 0.5},
      {1249, 0.25}, {1250, 0.25}, {1251, 0.25}, {1252, 0.25}, {1253, 0.25}, {1254, 0.25},
      {1255, 0.25}, {1256, 0.25}, {1257, 0.25}, {1258, 0.25}, {1259, 0.25}, {1260, 0.25},
      {1261, 0.25}, {1262, 3}, {1263, 4}, {1264, 2}, {1265, 2}, {1266, 2}, {1267, 2}, {1268, 1},
      {1269, 2}, {1270, 3}, {1271, 3}, {1272, 3}, {1273, 2}, {1274, 2}, {1275, 2}, {1276, 4},
      {1277, 2}, {1278, 2}, {1279, 2}, {1280, 3}, {1281, 3}, {1282, 3}, {1283, 5}, {1284, 3},
      {1285, 3}, {1286, 3}, {1287, 2}, {1288, 2}, {1289, 2}, {1290, 2}, {1291, 3}, {1292, 2},
      {1293, 3}, {1294, 3}, {1295, 3}, {1296, 3}, {1297, 3}, {1298, 2}, {1299, 3}, {1300, 2},
      {1301, 2}, {1302, 3}, {1303, 5}, {1304, 2}, {1305, 2}, {1306, 2}, {1307, 3}, {1308, 3},
      {1309, 3}, {1310, 2}, {1311, 3}, {1312, 2}, {1313, 2}, {1314, 5}, {1315, 2}, {1316, 2},
      {1317, 3}, {1318, 2}, {1319, 9}, {1320, 3}, {1321, 2}, {1322, 2}, {1323, 2}, {1324, 2},
      {1325, 2}, {1326, 2}, {1327, 3}, {1328, 2}, {1329, 2}, {1330, 4}, {1331, 2}, {1332, 2},
      {1333, 2}, {1334, 2}, {1335, 3}, {1336, 3}, {1337, 2}, {1338, 3}, {1339, 3}, {1340, 3},
      {1341, 3}, {1342, 3}, {1343, 4}, {1344, 3}, {1345, 3}, {1346, 4}, {1347, 3}, {1348, 3},
      {1349, 3}, {1350, 3}, {1351, 3}, {1352, 3}, {1353, 3}, {1354, 2}, {1355, 2}, {1356, 3},
      {1357, 2}, {1358, 2}, {1359, 3}, {1360, 3}, {1361, 3}, {1362, 2}, {1363, 3}, {1364, 3},
      {1365, 4}, {1366, 3}, {1367, 3}, {1368, 2}, {1369, 3}, {1370, 3}, {1371, 3}, {1372, 4},
      {1373, 4}, {1374, 4}, {1375, 3}, {1376, 4}, {1377, 4}, {1378, 4}, {1379, 2}, {1380, 2},
      {1381, 4}, {1382, 4}, {1383, 2}, {1384, 4}, {1385, 4}, {1386, 4}, {1387, 4}, {1388, 3},
      {1389, 3}, {1390, 3}, {1391, 3}, {1392, 3}, {1393, 3}, {1394, 4}, {1395, 4}, {1396, 3},
      {1397, 2}, {1398, 2}, {1399, 3}, {1400, 3}, {1401, 2}, {1402, 3}, {1403, 3}, {1404, 3},
      {1405, 3}, {1406, 2}, {1407, 9}, {1408, 2}, {1409, 3}, {1410, 2}, {1411, 5}, {1412, 2},
      {1413, 2}, {1414, 2}, {1415, 3}, {1416, 3}, {1417, 4}, {1418, 4}, {1419, 3}, {1420, 4},
      {1421, 4}, {1422, 3}, {1423, 3}, {1424, 4}, {1425, 4}, {1426, 3}, {1427, 3}, {1428, 3},
      {1429, 3}, {1430, 2}, {1431, 3}, {1432, 3}, {1433, 4}, {1434, 5}, {1435, 4},
  };
  // 1435 - 1124 + 1 = 312, one entry for each row. A std::map drops a repeated key silently, so an
  // id typed twice shows up here as a smaller size.
  ASSERT_EQ(SECONDS.size(), 312u);
  for (const TextRow& r : allCutsceneRows()) {
    // Stops the test with the id in the message; without it, at() would throw for a row that has
    // no time.
    ASSERT_TRUE(SECONDS.count(r.id)) << r.id;
    double seconds = SECONDS.at(r.id);
    if (seconds < 1.0) continue;
    // The limit is 10 characters plus 25 for each second: 85 for three seconds, 110 for four. The
    // long speech 1407 has 191 characters in English; its nine seconds allow 235, while seven
    // would allow just 185. The loop ends at RAW_KEYS, so the columns from there on have no length
    // limit.
    for (int c = 0; c < RAW_KEYS; ++c)
      EXPECT_LE(static_cast<double>(visibleLength(r.columns[c])), 10.0 + 25.0 * seconds) << r.name << " column " << c;
  }
}

// Two neighbouring countdown lines may read the same in some languages and differ in others. Which
// columns do which is fixed here, so that neither kind gets changed by copying one line over the
// other.
TEST(CutsceneTexts, CountdownStepsStayDistinctWhereLanguagesDiffer) {
  const TextRow& first = rowOf(cutsceneTexts2, tid::CUTSCENESUPERNOVA22);
  const TextRow& second = rowOf(cutsceneTexts2, tid::CUTSCENESUPERNOVA23);
  for (int c = 0; c < RAW_KEYS; ++c) {
    // Making one side a string_view compares the characters. Two plain char pointers would be
    // compared by address, and equal texts stored in different places would count as different.
    bool same = std::string_view(first.columns[c]) == second.columns[c];
    // Columns 0, 1 and 4 repeat the same words, and the others need two different texts. A
    // difference in the first group fails as much as a repetition in the second.
    EXPECT_EQ(same, c == 0 || c == 1 || c == 4) << c;
  }
}

// Compares the English column with the quoted wording, including its colour switches and line
// breaks. The list is a selection: 1174 and 1175, for example, have no entry, so a changed wording
// there goes unnoticed by this test, though the counts and the time limit still apply.
TEST(CutsceneTexts, EnglishAsQuoted) {
  // In these literals the brace after \x1E ends the hex escape, as it is not a hex digit. {ffff00}
  // switches to yellow and {000001} back to the default colour, so a quoted highlight needs both
  // parts.
  static constexpr EnglishText EXPECTED[] = {
      {1124, "Our story begins in our galaxy,|the Milky Way..."},
      {1125, "In a little place|we like to call \"home\"..."},
      {1126, "As we rejoin the plot..."},
      {1127, "...the latest chicken invasion|has been repelled..."},
      {1128, "...and Earth is safe once more."},
      {1129, "Beautiful, isn't she?"},
      {1130, "We find our hero at the local \x1E{ffff00}Space Burger\x1E{000001}..."},
      {1131, "...looking forward to a well-deserved reward..."},
      {1132, "I'll have the|double chicken-burger|with extra cheese...|and pickles."},
      {1133, "Also, your family-sized|bucket of chicken-wings..."},
      {1134, "...a chicken salad,|hold the mayo|and the salad..."},
      {1135, "...two thick slices of your chicken pie..."},
      {1136, "...no, make that three..."},
      {1137, "...your chicken casserole special..."},
      {1138, "...blissfully unaware of the events|about to transpire..."},
      {1139, "...your supreme baked chicken breasts..."},
      {1140, "Hey!"},
      {1141, "Huh?"},
      {1142, "Who are \x1E{ffff00}you\x1E{000001}?"},
      {1143, "My name is \x1E{ffff00}Zar Uvid\x1E{000001}, but that's not important right now..."},
      {1144, "I'm not from your galaxy..."},
      {1145, "... but I have come here to warn you of grave danger."},
      {1146, "You must follow me back through the intergalactic portal."},
      {1147, "Come quickly, there's not much time!"},
      {1148, "The future of Earth depends on it!"},
      {1149, "Yeah, well... I don't know about that."},
      {1150, "My mother always told me to never follow strangers through intergalactic portals."},
      {1151, "Besides, I've just barely finished saving Earth..."},
      {1152, "...and I'm famished!"},
      {1153, "But..."},
      {1154, "And now, if you'll excuse me..."},
      {1155, "The future of chicken burgers is also at stake!"},
      {1156, "\x1E{ffff00}WHAT\x1E{000001}?!"},
      {1157, "Why didn't you say things were that serious?"},
      {1158, "Lead the way, I'm right behind you!"},
      {1159, "Here we go again..."},
      {1160, "What have you got yourself into this time?"},
      {1161, "A foreign galaxy..."},
      {1162, "Viruvors...|...\x1E{ffff00}here\x1E{000001}?!"},
      {1163, "Hello?"},
      {1164, "Where's \x1E{ffff00}Zar Uvid\x1E{000001}?"},
      {1165, "Is there an echo in here?"},
      {1166, "Uh..."},
      {1167, "Get out of there, \x1E{ffff00}NOW\x1E{000001}!"},
      {1168, "Well that doesn't look too bad..."},
      {1169, "Ouch!"},
      {1170, "You seem to have stumbled across|some kind of testing site..."},
      {1171, "...for the chickens' latest contraption of doom!"},
      {1172, "Whoa, did you see \x1E{ffff00}that\x1E{000001}!?"},
      {1173, "Behind you!"},
      {1176, "BWAH!"},
      {1223, "This just keeps getting weirder and weirder..."},
      {1237, "Mmh hmm."},
      {1264, "Got all that?"},
      {1265, "...!"},
      {1267, "Anyway, I have to go now!"},
      {1268, "Wait!"},
      {1273, "Great."},
      {1274, "Just great."},
      {1275, "At long last!"},
      {1277, "Come to papa!"},
      {1278, "Cut that out!"},
      {1279, "What? What?"},
      {1284, "..."},
      {1286, "Bah!"},
      {1287, "Supermassive black hole... check."},
      {1292, "Wait... what's this?"},
      {1296, "Huge city reduced to rubble... check."},
      {1297, "I'm the best!"},
      {1300, "Uhm..."},
      {1301, "There you are!"},
      {1304, "Impressive, no?"},
      {1305, "Inconsequential."},
      {1306, "Grrrr..."},
      {1310, "You must go after it!"},
      {1318, "Allow me to summarize:"},
      {1321, "Until we meet again..."},
      {1323, "Good luck!"},
      {1324, "This doesn't look right..."},
      {1328, "Where are we, anyway?"},
      {1329, "Where?..."},
      {1331, "Portal up ahead!"},
      {1332, "Take it!"},
      {1333, "I'm still in one piece!"},
      {1334, "Uh-oh... what was that?"},
      {1354, "Steady..."},
      {1355, "Steady..."},
      {1356, "\x1E{ffff00}NOW\x1E{000001}!!!"},
      {1358, "I'm alive!!!"},
      {1359, "But... where am I?"},
      {1362, "Don't worry..."},
      {1363, "We'll find a portal to take us home."},
      {1366, "You were saying?"},
      {1367, "There's a portal opening up ahead!"},
      {1368, "Yee-haw!"},
      {1369, "Well, we're still not home..."},
      {1370, "... but \x1E{ffff00}there's\x1E{000001} something you don't see every day...!"},
      {1371, "I must have died and gone to heaven!"},
      {1372, "This must be the \x1E{ffff00}Space Burger Corp.\x1E{000001}'s home galaxy."},
      {1373, "The portal brought us somewhere near their headquarters..."},
      {1374, "This looks like a storage area for their upcoming outlets."},
      {1375, "Well, as their hypernet ad campaign says..."},
      {1376, "...\"Now over \x1E{ffff00}7 billion\x1E{000001} stores in \x1E{ffff00}1100 galaxies\x1E{000001}!\"..."},
      {1377, "...\"There's always a store less than a \x1E{ffff00}10 parsecs\x1E{000001} away from you!\"..."},
      {1378, "...\"Over \x1E{ffff00}12 trillion\x1E{000001} burgers served each day!\"..."},
      {1379, "Etc., etc."},
      {1380, "Whew!"},
      {1381, "It must be a logistics nightmare to keep all these stores stocked..."},
      {1382, "Hang on... \x1E{ffff00}THAT'S IT\x1E{000001}!"},
      {1383, "Huh?"},
      {1384, "\x1E{ffff00}Space Burger Corp.\x1E{000001} must have a way of supplying all its stores..."},
      {1385, "...including the ones in the \x1E{ffff00}Milky Way\x1E{000001}!"},
      {1386, "They probably use a complex network of portals."},
      {1387, "All we need to do is find the right one,|and we're home free!"},
      {1388, "Here comes a supply droid now..."},
      {1389, "Quickly!|After it!"},
      {1390, "At last! The portal to the \x1E{ffff00}Milky Way\x1E{000001}!"},
      {1391, "\x1E{ffff00}YES\x1E{000001}! This is it!"},
      {1392, "Home, sweet home..."},
      {1393, "We're not quite home yet..."},
      {1394, "And who knows how much lead the \x1E{ffff00}Egg Cannon\x1E{000001} has..."},
      {1395, "We need to head for the \x1E{ffff00}Solar System\x1E{000001} immediately!"},
      {1396, "And pray that we're not too late!"},
      {1397, "Yes! Yes!"},
      {1398, "Bring it on!"},
      {1399, "That \x1E{ffff00}Egg Cannon\x1E{000001} won't know what hit it!"},
      {1400, "Let me at it! \x1E{ffff00}Let me at it!\x1E{000001}"},
      {1401, "Er..."},
      {1402, "Which way to the \x1E{ffff00}Solar System\x1E{000001}, again?"},
      {1403, "We're here!"},
      {1404, "\x1E{ffff00}Phew\x1E{000001}! It looks like we made it in time!"},
      {1405, "And not a moment too soon!"},
      {1406, "Hey, \x1E{ffff00}STOP\x1E{000001}!"},
      {1407, "As a duly-designated representative of Earth, I order you to cease any and all egg-related activity and return forthwith to your place of origin, or to the next convenient parallel dimension."},
      {1408, "Riiight..."},
      {1409, "Did you actually expect that to work?"},
      {1410, "Well, it was worth a try..."},
      {1411, "It looks like we'll have to do this the \x1E{ffff00}hard\x1E{000001} way...!"},
      {1412, "Well...?"},
      {1413, "Oh, yeah!"},
      {1414, "Woo-hoo!"},
      {1415, "You've done it!"},
      {1416, "You've \x1E{ffff00}really\x1E{000001} done it!"},
      {1417, "Whee!"},
      {1418, "You have defeated the nefarious \x1E{ffff00}Egg Cannon\x1E{000001}!"},
      {1419, "Was there ever any doubt?"},
      {1421, "...and secured a future filled with succulent chicken burgers!"},
      {1422, "Simply put, you're the \x1E{ffff00}best\x1E{000001}!"},
      {1423, "Told ya!"},
      {1424, "I'm \x1E{ffff00}seriously\x1E{000001} impressed!"},
      {1425, "But there's still one more thing..."},
      {1426, "...something of \x1E{ffff00}utmost\x1E{000001} importance!"},
      {1427, "Hi, could I please have your..."},
      {1428, "...actually, hang on a second..."},
      {1429, "What is it?"},
      {1430, "Oh, nothing."},
      {1431, "Just making sure there are no troublesome portals to interrupt my order..."},
      {1432, "Okay... As I was saying..."},
      {1433, "Let us leave our hero to a well-deserved meal..."},
      {1434, "...content in the knowledge that our little home in the \x1E{ffff00}Milky Way\x1E{000001} is once again safe..."},
      {1435, "...for now..."},
  };
  // The quoted ids come from both tables, so the lookup needs the joined list; with one table
  // alone, the ids on the other side of 1286/1287 would have no row.
  std::vector<TextRow> rows = allCutsceneRows();
  expectEnglish(rows, EXPECTED);
}
