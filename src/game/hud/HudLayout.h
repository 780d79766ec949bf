#pragma once
// Where the HUD puts its pieces on a display of a given size, for one side of the screen: the
// first player's panels hug the left edge (side -1), a second player's on the same computer
// mirror them onto the right (side +1). Pixels, origin at the centre, y upward; the halves of
// the display's size are whole pixels cut toward zero. Pure geometry, so a layout can be read
// without a display.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

struct HudPoint {
  float x = 0.0f;
  float y = 0.0f;
};

class HudLayout {
 public:
  static constexpr int HEAT_LAYERS = 5;
  static constexpr int SCORE_ROW_STEP = 24;
  static constexpr int BONUS_LINE_STEP = 30;
  static constexpr int BONUS_LINES_SHOWN = 5;
  static constexpr int NAME_WIDTH_LIMIT = 128;
  // Pixels between the screen's edge and the score's point, where the score stands.
  static constexpr int SCORE_ROOM = 92;
  // Pixels from a bottom-panel number to the next one's picture: 40 from number to number,
  // less the picture (16) and its gap (2).
  static constexpr int NUMBER_ROOM = 22;
  // The fonts a score, and a bottom-panel number, step down through while it is wider than
  // its room, largest first.
  static constexpr std::array<const char*, 3> SCORE_FONTS{"fontMedium", "fontSmall", "fontTiny"};
  static constexpr std::array<const char*, 2> NUMBER_FONTS{"fontSmall", "fontTiny"};

  HudLayout(int width, int height, int side);

  // The top corner panel ("hud:0") and the score beside it; both the panel and the heat gauge
  // and destruction meter are mirrored (x scale -side) so they open toward the centre.
  HudPoint topPanel() const { return {float(side * halfW), float(halfH)}; }
  HudPoint score() const { return {float(side * halfW - SCORE_ROOM * side), float(halfH - 1)}; }
  // The score ends at its point on the left and starts there on the right.
  bool scoreEndsAtPoint() const { return side < 0; }
  HudPoint heatGauge() const { return {float(side * halfW - 168 * side), float(halfH - 16)}; }
  HudPoint destructionMeter() const { return {float((halfW - 10) * side), 0.0f}; }
  float mirrorX() const { return float(-side); }
  HudPoint progressBar() const { return {0.0f, float(halfH - 15)}; }
  // The bottom panel is drawn unmirrored: each side has its own picture.
  HudPoint bottomPanel() const { return {float((halfW + 66) * side), float(-halfH)}; }
  const char* bottomSkin() const { return side < 0 ? "hud:1" : "hud:2"; }
  // The four numbers of the bottom panel: lives, missiles, weapon power, food.
  HudPoint bottomNumber(int index) const;
  // The resting point of the first bonus message; the others follow one line lower each.
  HudPoint bonusLine(int index, float scroll) const;

  // The score table of a networked game: its panel for so many players, the header and the
  // rows, names starting at nameX and values ending at valueX.
  HudPoint scoreTablePanel(int players) const { return {float(halfW - 210), float(halfH - SCORE_ROW_STEP * (players + 1))}; }
  float scoreTableNameX() const { return float(halfW - 1 - 200); }
  float scoreTableValueX() const { return float(halfW - 1); }
  float scoreTableHeaderY() const { return float(halfH - 2); }
  float scoreTableRowY(int row) const { return float(halfH - 26 - SCORE_ROW_STEP * row); }

  // The fill of one layer of the heat gauge for a heat allowance (1 cool, 0 overheated): the
  // layers fill one after the other as the allowance runs out, layer 0 first.
  static float heatFill(float allowance, int layer);
  // A name too wide for its column is cut to its first half and "...".
  static std::string fitName(const std::string& name, int widthInPixels);
  // The first of the fonts in which a text is no wider than its room, widthIn measuring it in
  // a font by name; the last when none is.
  static const char* fittingFont(std::span<const char* const> fonts, int room,
                                 const std::function<int(const char*)>& widthIn);

  int side;
  int halfW;
  int halfH;
};
