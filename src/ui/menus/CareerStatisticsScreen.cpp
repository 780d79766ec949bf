/*
 * Turns a career record into label and value pairs and places them once, in the constructor. A row
 * number ties the parts together: it picks the label from LABELS, the field in rowValue and the
 * height on the screen, so the order of LABELS and the order of the cases must change together.
 * The formatting functions at the end keep no state of their own.
 */
#include "ui/menus/CareerStatisticsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SpriteDrawable.h"
#include "game/core/GameMath.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

namespace {

constexpr TextId LABELS[CareerStatisticsScreen::ROWS] = {
    tid::STATSCORE,         tid::STATPLAYTIME,      tid::STATMISSIONSFLOWN,     tid::STATMISSIONSCOMPLETED,
    tid::STATMISSILESFIRED, tid::STATLIVESLOST,     tid::STATKEYSCOLLECTED,     tid::STATSHOTACCURACY,
    tid::STATPOWERUPSCOLLECTED, tid::STATFOODCOLLECTED, tid::STATCOINSCOLLECTED, tid::STATKILLRATIO,
};

}  // namespace

CareerStatisticsScreen::CareerStatisticsScreen() {
  bDeleteWhenDone = true;
  background = uiState ? uiState->pStartupBlender : nullptr;
  menus::addTitle(this, widgets::text(tid::CAREERSTATISTICS));
  menus::addBackButton(this, float(100 - menus::W / 2), widgets::text(tid::BACK));
  const ProfileRecord& career = gameState->profiles.current().career;
  // Row 0 stands at y 150 and row 11 at 150 - 30 * 11 = -180.
  for (int i = 0; i < ROWS; ++i)
    addStatisticRow(this, Vector3(0, FIRST_ROW_Y - ROW_HEIGHT * float(i), 0), widgets::text(rowLabel(i)),
                    rowValue(career, i));
}

TextId CareerStatisticsScreen::rowLabel(int row) { return LABELS[std::clamp(row, 0, ROWS - 1)]; }

std::string CareerStatisticsScreen::rowValue(const ProfileRecord& c, int row) {
  switch (std::clamp(row, 0, ROWS - 1)) {
    case 0: return formatCareerScore(c.scoreBillions, c.score);
    case 1: return formatFlightTime(c.time);
    case 2: return formatThousands(c.missionsFlown);
    case 3: return formatThousands(c.missionsCompleted);
    case 4: return formatThousands(c.missilesUsed);
    case 5: return formatThousands(c.livesLost);
    case 6: return formatThousands(c.keysCollected);
    case 7: return formatPercentage(c.shotsImpacted, c.shotsFired);
    case 8: return formatPercentage(c.powerupsCollected, c.powerupsSpawned);
    case 9: return formatPercentage(c.foodCollected, c.foodSpawned);
    case 10: return formatPercentage(c.coinsCollected, c.coinsSpawned);
    // Row 11, which larger row numbers are clamped to as well.
    default: return formatPercentage(c.enemiesKilled, c.enemiesSpawned);
  }
}

void addStatisticRow(Context* screen, Vector3 p, const std::string& label, const std::string& value) {
  auto* left = new SpriteDrawable(p.x - 5, p.y, p.z, label, widgets::fontMedium(), 0xFFBF80FF);
  left->bShadow = false;
  left->layoutFlags = 0x18;
  screen->addChild(left);
  auto* right = new SpriteDrawable(p.x + 5, p.y, p.z, value, widgets::fontMedium(), 0xFFFFFFFF);
  right->layoutFlags = 0x12;
  screen->addChild(right);
}

std::string formatFlightTime(double seconds) {
  // A time from a file may be anything; the profile loader mends it, this keeps the cast defined.
  const double whole = std::isfinite(seconds) ? std::clamp(std::trunc(seconds), 0.0, 2147483647.0) : 0.0;
  // The clamp's upper end is the largest 32-bit int. 3725.9 seconds become 3725 and print as
  // 01:02:05; negative, infinite and NaN times print as 00:00:00.
  const int s = int(whole);
  return formatString("%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
}

std::string formatCareerScore(int thousandMillions, int units) {
  if (thousandMillions == 0) return formatThousands(units);
  // Adding 1000000000 forces ten digits, and substr(1) drops the leading 1 but keeps the separator
  // and the inner zeros: with commas, 2 and 5000000 give "2" + ",005,000,000". This needs units
  // from 0 to 999999999, or the dropped digit is no longer that 1.
  return formatThousands(thousandMillions) + formatThousands(units + 1000000000).substr(1);
}

std::string formatPercentage(int part, int whole) {
  // Multiplying in double keeps 100 * part from overflowing an int; 1 of 3 gives 33.33%. A
  // negative whole counts as none, and results above 100 are not capped.
  const float percent = whole > 0 ? float(100.0 * double(part) / double(whole)) : 0.0f;
  // The decimal point is a full stop in every language.
  return formatString("%.2lf%%", double(percent));
}
