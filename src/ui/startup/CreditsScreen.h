#pragma once
// A list of text rows seen in perspective from below: the rows rise slowly from the bottom of
// the screen, fade in, recede towards the top, fade out and are removed. Headings come in three
// copies one behind the other; rows at high detail have a grey copy behind them. It has no end
// of its own: its owner decides when it is over.
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Vector3.h"

class FontQuad;
class SpriteDrawable;

class CreditsScreen : public Context {
 public:
  static constexpr int W = 800;
  static constexpr int H = 600;

  // Needs the fonts "fontMedium" and "fontLarge" once rows are added.
  CreditsScreen();
  ~CreditsScreen() override = default;

  void addHeading(const std::string& text);
  // One row of the list; an empty right text centres the left one, else the two stand in two
  // columns either side of the centre line.
  void addEntry(const std::string& left, const std::string& right);
  // One copy of a row at a depth, without moving on to the next row.
  void addRow(const std::string& left, const std::string& right, float z, uint32_t colour);
  // The game's credits from the text table of the current language.
  void buildCredits();

  // Moves every row, fades it by its height on the screen and drops it past the top.
  void tickContents(double t, double dt) override;

  // The opacity of a row at height y for a view from bottom to top.
  static uint32_t alphaAtHeight(float y, float top, float bottom);
  // Every row has risen to the top of the view, where its light has gone (or there is none):
  // the list shows nothing more.
  bool hasScrolledAway() const;

  OxaBase* lines = nullptr;  // child; its children are the rows' drawables
  Vector3 scrollVelocity{0, 20, 0};
  float nextLineY = 0.0f;

 private:
  void addLine(SpriteDrawable* line);
  // The top of the view at depth 0.
  float viewTop() const;
};
