#pragma once
// The player's country as an option selector with type-ahead: the bound int is a position in
// the display order (countryOrder), which runs alphabetically by code after "--" (not
// specified). Choosing a country writes its code and its reference point on the globe into
// the settings at once.
#include <cstdint>
#include <string>

#include "ui/widgets/OptionSelector.h"

struct CountryRecord {
  const char* code;  // two letters
  float latitude;    // degrees, north positive
  float longitude;   // degrees, east positive
};

inline constexpr int COUNTRY_COUNT = 241;
// Record i has the text COUNTRYNONE + i; the records follow the English names.
extern const CountryRecord countryTable[COUNTRY_COUNT];
// Entry p is the record shown at position p; rebuilt by every constructor.
extern int32_t countryOrder[COUNTRY_COUNT];

class CountryItem : public OptionSelector {
 public:
  // Positions 0 to 240, 512 units wide.
  CountryItem(float x, float y, float z, std::string caption, std::string hint, int* value);
  ~CountryItem() override;

  // The arrows, then type-ahead on the first key down this frame; while bClicked stays set the
  // shown record goes into the settings every tick.
  void tick(double t, double dt) override;
  // "code (name)".
  void renderValue(float x, float y, float z) override;

  // The display order: "--" first, the rest by code byte-wise, the first of equal codes first.
  static void buildOrder();
  // The record at a position, which is held in range first: the bound int may come from a
  // file or from other code.
  static int recordAt(int position);
  // The next position after `from` (wrapping, `from` itself tested last) whose code starts
  // with the character c in lower case; `from` when none does.
  static int typeAhead(int from, char c);
  // The unit direction of a point on the globe, as the world map reads it: (0, 0, -1) at
  // longitude 0 on the equator, east towards +x, north towards +y.
  static Vector3 directionFromLongLat(float longitude, float latitude);
  std::string shownText() const;
};
