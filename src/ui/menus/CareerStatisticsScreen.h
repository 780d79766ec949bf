#pragma once
// The current profile's career totals, twelve rows of label and value, as they stand when the
// screen is built; it changes nothing and never updates.
#include <string>

#include "engine/core/Vector3.h"
#include "text/TextId.h"
#include "ui/widgets/MenuScreen.h"

class Context;
class ProfileRecord;

class CareerStatisticsScreen : public MenuScreen {
 public:
  static constexpr int ROWS = 12;
  static constexpr float FIRST_ROW_Y = 150.0f;
  static constexpr float ROW_HEIGHT = 30.0f;

  CareerStatisticsScreen();
  ~CareerStatisticsScreen() override = default;

  // The label and the value of row i (clamped to 0..11) for a career record.
  static TextId rowLabel(int row);
  static std::string rowValue(const ProfileRecord& career, int row);
};

// A label ending 5 units left of p and its value starting 5 units right of it.
void addStatisticRow(Context* screen, Vector3 p, const std::string& label, const std::string& value);
// "hh:mm:ss" of whole seconds; the hours are not limited.
std::string formatFlightTime(double seconds);
// The score of two parts with the language's separators: thousand millions, then the units.
std::string formatCareerScore(int thousandMillions, int units);
// 100 * part / whole with two decimals and a percent sign; "0.00%" for no whole.
std::string formatPercentage(int part, int whole);
