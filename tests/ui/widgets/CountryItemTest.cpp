#include "ui/widgets/CountryItem.h"

#include <cmath>
#include <cstring>
#include <set>

#include "../SettingsFixture.h"
#include "text/TextId.h"

namespace {

class CountryItemTest : public SettingsFixture {
 protected:
  CountryItem* addItem() {
    auto* item = new CountryItem(0, 0, 0, "Country", "", &value);
    screen.addChild(item);
    frame(*manager);
    return item;
  }
  std::string codeAt(int position) const { return countryTable[countryOrder[position]].code; }
  int value = 0;
};

}  // namespace

// "--" first, then every record exactly once in byte order of its code; each record's text is
// the one of its code (COUNTRY followed by the code), so the names follow the records.
TEST_F(CountryItemTest, OrderRunsByCodeAfterTheUnsetEntry) {
  CountryItem::buildOrder();
  EXPECT_EQ(codeAt(0), "--");
  std::set<int> records;
  for (int p = 0; p < COUNTRY_COUNT; ++p) records.insert(countryOrder[p]);
  EXPECT_EQ(records.size(), size_t(COUNTRY_COUNT));
  for (int p = 2; p < COUNTRY_COUNT; ++p) EXPECT_LE(codeAt(p - 1), codeAt(p)) << p;
  const struct {
    int position;
    const char* code;
  } cases[] = {{1, "AD"}, {2, "AE"}, {3, "AF"}, {240, "ZW"}};
  for (const auto& c : cases) EXPECT_EQ(codeAt(c.position), c.code) << c.position;
  // FR and FX share their reference point but are two records.
  EXPECT_STREQ(countryTable[0].code, "--");
  EXPECT_STREQ(countryTable[1].code, "AF");
  EXPECT_STREQ(countryTable[240].code, "ZW");
  EXPECT_EQ(tid::COUNTRYZW - tid::COUNTRYNONE, 240);
  EXPECT_EQ(tid::COUNTRYAF - tid::COUNTRYNONE, 1);
  EXPECT_EQ(tid::COUNTRYAD - tid::COUNTRYNONE, 5);
  EXPECT_STREQ(countryTable[5].code, "AD");
}

// Type-ahead goes to the next position whose code starts with the letter, wrapping, and
// stays put without a match; "-" finds the unset entry.
TEST_F(CountryItemTest, TypeAheadCyclesThroughTheCodesOfALetter) {
  CountryItem::buildOrder();
  int gFirst = 0;
  while (codeAt(gFirst)[0] != 'G') ++gFirst;
  int gLast = gFirst;
  while (codeAt(gLast + 1)[0] == 'G') ++gLast;
  const struct {
    int from;
    char c;
    int expected;
  } cases[] = {
      {0, 'g', gFirst},      {gFirst, 'g', gFirst + 1}, {gLast, 'g', gFirst},
      {gLast - 1, 'g', gLast}, {10, 'x', 10},           {240, '-', 0},
      {0, '-', 0},            {240, 'a', 1},            {1, 'G', 1},  // upper case matches nothing
  };
  for (const auto& c : cases) EXPECT_EQ(CountryItem::typeAhead(c.from, c.c), c.expected) << c.from << " " << c.c;
}

// A press of G over the item steps to the next G code and applies its record: the code and the
// reference point; position 0 writes "--" and the unset direction. A value from elsewhere out
// of range is held in range before it indexes the tables.
TEST_F(CountryItemTest, ChoosingACountryWritesItsCodeAndPoint) {
  CountryItem* item = addItem();
  pointAt(&screen, 0, 0);
  frame(*manager);
  ASSERT_TRUE(item->bHighlighted);
  pressKey(SDL_SCANCODE_G);
  EXPECT_EQ(codeAt(value)[0], 'G');
  ASSERT_TRUE(item->bClicked);
  const CountryRecord& r = countryTable[countryOrder[value]];
  GameSettings& s = app->settings;
  EXPECT_EQ(std::string(s.countryCode, 2), r.code);
  const float lon = r.longitude / 180.0f * 3.1415927f, lat = r.latitude / 90.0f * 1.5707964f;
  EXPECT_NEAR(s.worldMapLocation.y, std::sin(lat), 1e-5);
  EXPECT_NEAR(s.worldMapLocation.x, std::cos(lat) * std::sin(lon), 1e-5);
  EXPECT_NEAR(s.worldMapLocation.z, -std::cos(lat) * std::cos(lon), 1e-5);
  EXPECT_EQ(item->shownText().substr(0, 3), std::string(r.code) + " ");

  value = 0;
  frame(*manager);
  EXPECT_EQ(std::string(s.countryCode, 2), "--");
  EXPECT_EQ(s.worldMapLocation, Vector3(0, 0, -1));
  EXPECT_EQ(item->shownText(), "-- (not specified)");

  for (int outside : {-7, 241, 100000}) {
    value = outside;
    EXPECT_EQ(CountryItem::recordAt(outside), countryOrder[outside < 0 ? 0 : 240]);
    frame(*manager);  // applies the clamped record, reads nothing past the tables
    EXPECT_EQ(std::string(s.countryCode, 2), outside < 0 ? "--" : "ZW");
  }
}
