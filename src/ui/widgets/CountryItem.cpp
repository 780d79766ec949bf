/*
 * Keeps a fixed table of country records and a separate sorted index over it, and lets the player
 * step or type through the index. recordAt turns the bound position into a record, which supplies
 * the shown text, the country code and the globe direction. The index is shared by all items and
 * filled by buildOrder, so the static lookups need an item constructed, or buildOrder called,
 * beforehand. tick handles the inherited selector first, then a typed character, and writes the
 * settings last, so that the write sees both.
 */
#include "ui/widgets/CountryItem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "game/app/GameState.h"
#include "text/TextId.h"
#include "ui/widgets/WidgetResources.h"

// A new record needs COUNTRY_COUNT raised and a text at the same offset from COUNTRYNONE. Too few
// rows would still compile, but would leave null codes that strcmp cannot take. A new code also
// shifts the positions sorted after it, so a stored position may then mean another country.
const CountryRecord countryTable[COUNTRY_COUNT] = {
    {"--", 0.00f, 0.00f}, {"AF", 34.46f, 69.18f}, {"AL", 41.30f, 19.81f}, {"DZ", 36.70f, 3.13f},
    {"AS", -13.73f, 170.71f}, {"AD", 42.51f, 1.53f}, {"AO", -7.16f, 13.25f}, {"AI", 18.25f, -62.83f},
    {"AQ", -80.00f, 0.00f}, {"AG", 17.33f, -60.20f}, {"AR", -35.50f, -60.00f}, {"AM", 40.16f, 44.51f},
    {"AW", 12.53f, -69.96f}, {"AU", -34.75f, 149.13f}, {"AT", 48.20f, 16.36f}, {"AZ", 40.48f, 49.93f},
    {"BS", 25.08f, -76.66f}, {"BH", 26.16f, 50.50f}, {"BD", 23.71f, 90.43f}, {"BB", 13.08f, -58.50f},
    {"BY", 53.86f, 27.50f}, {"BE", 50.85f, 4.35f}, {"BZ", 17.30f, -87.50f}, {"BJ", 6.38f, 2.70f},
    {"BM", 32.33f, -63.25f}, {"BT", 27.51f, 89.75f}, {"BO", -15.66f, -67.83f}, {"BA", 43.86f, 18.43f},
    {"BW", -22.00f, 24.00f}, {"BV", -53.56f, 3.40f}, {"BR", -14.21f, -46.08f}, {"IO", -6.00f, 72.00f},
    {"BN", 4.86f, 115.00f}, {"BG", 42.75f, 23.33f}, {"BF", 12.25f, -0.50f}, {"BI", -2.73f, 29.30f},
    {"KH", 11.55f, 104.91f}, {"CM", 3.83f, 11.58f}, {"CA", 45.45f, -74.30f}, {"CV", 15.03f, -22.43f},
    {"KY", 19.33f, -80.60f}, {"CF", 4.38f, 18.58f}, {"TD", 12.16f, 14.98f}, {"CL", -32.60f, -69.33f},
    {"CN", 39.91f, 116.33f}, {"CX", -9.50f, 105.66f}, {"CC", -11.50f, 96.83f}, {"CO", 4.56f, -74.00f},
    {"KM", -10.33f, 43.26f}, {"CG", -3.85f, 15.20f}, {"CD", -3.66f, 15.25f}, {"CK", -20.76f, -158.23f},
    {"CR", 9.91f, -83.96f}, {"CI", 6.81f, -4.71f}, {"HR", 45.83f, 15.96f}, {"CU", 23.13f, -81.63f},
    {"CY", 35.16f, 33.41f}, {"CZ", 50.08f, 14.36f}, {"DK", 56.00f, 10.00f}, {"DJ", 11.13f, 42.33f},
    {"DM", 15.33f, -60.60f}, {"DO", 19.00f, -69.33f}, {"TP", -7.51f, 125.56f}, {"EC", 0.25f, -77.41f},
    {"EG", 30.01f, 31.23f}, {"SV", 13.66f, -88.83f}, {"GQ", 3.75f, 8.83f}, {"ER", 15.31f, 38.91f},
    {"EE", 59.36f, 24.80f}, {"ET", 9.03f, 38.70f}, {"FK", -50.33f, -58.15f}, {"FO", 62.08f, -5.06f},
    {"FJ", -17.90f, 178.50f}, {"FI", 60.25f, 25.05f}, {"FR", 48.83f, 2.33f}, {"FX", 48.83f, 2.33f},
    {"GF", 5.08f, -51.70f}, {"PF", -16.46f, -148.43f}, {"TF", -43.00f, 67.00f}, {"GA", 0.41f, 9.43f},
    {"GM", 13.46f, -15.33f}, {"GE", 41.71f, 44.83f}, {"DE", 52.50f, 13.41f}, {"GH", 5.58f, 0.10f},
    {"GI", 37.33f, -4.65f}, {"GR", 37.96f, 23.76f}, {"GL", 64.16f, -50.41f}, {"GD", 12.11f, -60.33f},
    {"GP", 16.00f, -60.26f}, {"GU", 13.46f, 144.78f}, {"GT", 14.66f, -89.63f}, {"GN", 9.48f, -12.18f},
    {"GW", 11.75f, -14.25f}, {"GY", 6.83f, -57.80f}, {"HT", 18.66f, -71.66f}, {"HM", -53.00f, 74.00f},
    {"VA", 41.90f, 12.45f}, {"HN", 14.08f, -86.76f}, {"HK", 22.25f, 114.16f}, {"HU", 47.48f, 19.08f},
    {"IS", 64.16f, -20.05f}, {"IN", 28.61f, 77.21f}, {"ID", -5.85f, 106.81f}, {"IR", 35.73f, 51.50f},
    {"IQ", 33.33f, 44.50f}, {"IE", 53.35f, -5.75f}, {"IL", 32.18f, 35.16f}, {"IT", 41.90f, 12.48f},
    {"JM", 18.00f, -75.16f}, {"JP", 36.00f, 138.00f}, {"JO", 31.95f, 35.86f}, {"KZ", 51.16f, 71.50f},
    {"KE", -0.71f, 36.80f}, {"KI", 1.50f, 173.00f}, {"KP", 39.15f, 125.50f}, {"KR", 36.51f, 127.50f},
    {"KW", 29.50f, 48.00f}, {"KG", 42.90f, 74.76f}, {"LA", 17.96f, 102.60f}, {"LV", 56.88f, 24.13f},
    {"LB", 33.88f, 35.51f}, {"LS", -28.70f, 27.50f}, {"LR", 6.30f, -9.21f}, {"LY", 32.81f, 13.11f},
    {"LI", 47.13f, 9.51f}, {"LT", 54.63f, 25.31f}, {"LU", 49.61f, 6.15f}, {"MO", 22.20f, 113.55f},
    {"MK", 42.01f, 21.43f}, {"MG", -17.08f, 47.51f}, {"MW", -14.00f, 33.80f}, {"MY", 3.15f, 101.68f},
    {"MV", 4.00f, 73.46f}, {"ML", 12.56f, -6.08f}, {"MT", 35.90f, 14.51f}, {"MH", 9.00f, 168.00f},
    {"MQ", 14.60f, -60.96f}, {"MR", 20.00f, -12.00f}, {"MU", -19.71f, 57.55f}, {"YT", -11.20f, 45.23f},
    {"MX", 19.33f, -98.83f}, {"FM", 6.91f, 158.15f}, {"MD", 47.03f, 28.83f}, {"MC", 43.73f, 7.40f},
    {"MN", 46.00f, 105.00f}, {"MS", 16.75f, -61.80f}, {"MA", 32.00f, -5.00f}, {"MZ", -24.03f, 32.53f},
    {"MM", 16.75f, 96.33f}, {"NA", -21.41f, 17.06f}, {"NR", 0.53f, 166.91f}, {"NP", 27.75f, 85.33f},
    {"NL", 52.38f, 4.90f}, {"AN", 12.08f, -69.00f}, {"NC", -21.71f, 166.50f}, {"NZ", -40.68f, 174.76f},
    {"NI", 12.10f, -85.66f}, {"NE", 13.45f, 2.10f}, {"NG", 9.08f, 7.53f}, {"NU", -18.96f, -168.96f},
    {"NF", -29.00f, 167.95f}, {"MP", 15.20f, 145.75f}, {"NO", 59.91f, 10.75f}, {"OM", 23.61f, 58.60f},
    {"PK", 33.66f, 73.16f}, {"PW", 7.33f, 134.46f}, {"PA", 9.00f, -78.58f}, {"PG", -8.60f, 147.13f},
    {"PY", -24.83f, -56.50f}, {"PE", -12.00f, -77.00f}, {"PH", 14.66f, 121.05f}, {"PN", -24.93f, -129.90f},
    {"PL", 52.21f, 21.00f}, {"PT", 38.70f, -8.83f}, {"PR", 18.46f, -65.88f}, {"QA", 25.25f, 51.58f},
    {"RE", -20.90f, 55.60f}, {"RO", 44.45f, 26.16f}, {"RU", 55.75f, 37.58f}, {"RW", -0.01f, 30.06f},
    {"KN", 17.28f, -61.28f}, {"LC", 14.03f, -59.03f}, {"VC", 13.16f, -60.83f}, {"WS", -12.16f, -170.16f},
    {"SM", 43.91f, 12.50f}, {"ST", 0.16f, 6.65f}, {"SA", 24.68f, 46.70f}, {"SN", 14.56f, -16.51f},
    {"SC", -3.41f, 55.66f}, {"SL", 8.50f, -12.71f}, {"SG", 1.36f, 103.80f}, {"SK", 48.16f, 17.11f},
    {"SI", 46.06f, 14.55f}, {"SB", -8.55f, 159.95f}, {"SO", 2.03f, 45.41f}, {"ZA", -24.26f, 28.20f},
    {"GS", -53.50f, -37.00f}, {"ES", 40.41f, -2.25f}, {"LK", 7.00f, 81.00f}, {"SH", -14.05f, -4.30f},
    {"PM", 46.83f, -55.66f}, {"SD", 15.51f, 32.58f}, {"SR", 5.83f, -54.83f}, {"SJ", 78.00f, 20.00f},
    {"SZ", -25.70f, 31.10f}, {"SE", 59.33f, 18.05f}, {"CH", 46.95f, 7.46f}, {"SY", 33.50f, 36.30f},
    {"TW", 23.50f, 121.00f}, {"TJ", 38.55f, 68.80f}, {"TZ", -5.86f, 35.75f}, {"TH", 13.75f, 100.58f},
    {"TG", 6.15f, 1.33f}, {"TK", -9.00f, -172.00f}, {"TO", -20.83f, -174.00f}, {"TT", 11.00f, -61.00f},
    {"TN", 36.83f, 10.18f}, {"TR", 39.95f, 32.90f}, {"TM", 38.00f, 57.83f}, {"TC", 21.75f, -70.41f},
    {"TV", -7.48f, 179.21f}, {"UG", 0.33f, 32.50f}, {"UA", 50.50f, 30.46f}, {"AE", 24.46f, 54.36f},
    {"GB", 51.60f, 0.08f}, {"US", 40.51f, -76.96f}, {"UM", 18.35f, -63.06f}, {"UY", -33.16f, -55.81f},
    {"UZ", 41.33f, 69.16f}, {"VU", -16.25f, 168.30f}, {"VE", 10.50f, -65.08f}, {"VN", 21.08f, 105.91f},
    {"VG", 18.50f, -63.50f}, {"VI", 18.33f, -63.16f}, {"WF", -12.70f, -175.80f}, {"EH", 24.50f, -13.00f},
    {"YE", 15.00f, 48.00f}, {"RS", 44.83f, 20.61f}, {"ME", 42.27f, 19.28f}, {"ZM", -14.53f, 28.26f},
    {"ZW", -16.28f, 31.03f},
};

// All zeros until buildOrder first runs, so until then each position would give record 0.
int32_t countryOrder[COUNTRY_COUNT];

// The selector's range is given in positions, not records. Rebuilding the shared order while other
// items exist changes nothing for them, as it depends only on the constant table.
CountryItem::CountryItem(float x, float y, float z, std::string caption_, std::string hint_, int* value)
    : OptionSelector(x, y, z, std::move(caption_), std::move(hint_), value, 0, COUNTRY_COUNT - 1, 1) {
  setWidth(512);
  buildOrder();
}

CountryItem::~CountryItem() = default;

void CountryItem::buildOrder() {
  for (int p = 0; p < COUNTRY_COUNT; ++p) countryOrder[p] = p;
  // Selection sort from position 1, which keeps record 0 in front. The first pass finds AD, record
  // 5, and swaps it with AF, so position 1 holds 5 and position 5 holds 1 for the moment. The last
  // position needs no pass of its own.
  for (int i = 1; i < COUNTRY_COUNT - 1; ++i) {
    int best = i;
    for (int j = i + 1; j < COUNTRY_COUNT; ++j)
      if (std::strcmp(countryTable[countryOrder[j]].code, countryTable[countryOrder[best]].code) < 0) best = j;
    std::swap(countryOrder[i], countryOrder[best]);
  }
}

// Only the lookup is clamped; the bound int keeps its value. A position of -1 reads as 0, and 500
// reads as 240.
int CountryItem::recordAt(int position) { return countryOrder[std::clamp(position, 0, COUNTRY_COUNT - 1)]; }

int CountryItem::typeAhead(int from, char c) {
  from = std::clamp(from, 0, COUNTRY_COUNT - 1);
  // Starting at k = 1 makes a repeated key move on to the next match instead of staying put. From
  // position 240 with 'a', k = 1 wraps to position 0, which is "--", and k = 2 finds AD at
  // position 1.
  for (int k = 1; k <= COUNTRY_COUNT; ++k) {
    const int p = (from + k) % COUNTRY_COUNT;
    // Only the table's letter is lowered, so an upper-case c would match nothing. The unsigned
    // cast is there because tolower is undefined for negative char values.
    const char first = char(std::tolower(static_cast<unsigned char>(countryTable[countryOrder[p]].code[0])));
    if (first == c) return p;
  }
  // This is the clamped start, so a failed search still brings an out-of-range position back into
  // range.
  return from;
}

// Both angles are in radians. The cosine of the latitude shrinks the horizontal part towards the
// poles, which keeps the length at 1: longitude 90 and latitude 60 degrees give about (0.5, 0.87,
// 0).
Vector3 CountryItem::directionFromLongLat(float longitude, float latitude) {
  const float c = std::cos(latitude);
  return Vector3(c * std::sin(longitude), std::sin(latitude), -c * std::cos(longitude));
}

void CountryItem::tick(double t, double dt) {
  OptionSelector::tick(t, dt);
  const OxaInput* input = oxa->pOxaInput;
  const char c = input->keyToChar(input->findPressedKey());
  // Typing counts only while the item is highlighted. A character that matches no code still sets
  // bClicked, which just writes the current record again.
  if (bHighlighted && c != 0) {
    *pValue = typeAhead(*pValue, c);
    // Without this flag the typed choice would change the display but not reach the settings
    // below.
    bClicked = true;
  }
  if (!bClicked || !gameState) return;
  const CountryRecord& r = countryTable[recordAt(*pValue)];
  GameSettings& s = gameState->settings;
  // Exactly two characters are copied and no terminator is written here.
  s.countryCode[0] = r.code[0];
  s.countryCode[1] = r.code[1];
  // Both factors turn degrees into radians. JP, at latitude 36 and longitude 138, becomes 0.628
  // and 2.409, giving a direction of about (0.54, 0.59, 0.60).
  s.worldMapLocation = directionFromLongLat(r.longitude / 180.0f * 3.1415927f, r.latitude / 90.0f * 1.5707964f);
}

std::string CountryItem::shownText() const {
  const int record = recordAt(*pValue);
  // The name is looked up by record, not by position: position 1 shows AD with the text
  // COUNTRYNONE + 5.
  return formatString("%s (%s)", countryTable[record].code, widgets::text(TextId(tid::COUNTRYNONE + record)).c_str());
}

void CountryItem::renderValue(float x, float y, float z) { drawCentredText(x, y, z, shownText(), widgets::fontMedium()); }
