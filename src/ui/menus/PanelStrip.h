#pragma once
// The horizontally scrolling strip of cards that the medal details and the unlockables screens
// share: cards 250 units apart in an inner context whose camera glides to the centred page,
// two page buttons, and paging while the pointer rests at a side edge of the screen.
#include "engine/core/InterpolatedValue.h"

class Context;
class MenuButton;

class PanelStrip {
 public:
  static constexpr float SPACING = 250.0f;
  static constexpr double EDGE_INTERVAL = 0.25;

  // lastPage: the highest centred card; the edge band is bandBottom < y < bandTop.
  PanelStrip(int lastPage, float bandBottom, float bandTop);

  // Makes the cards' context and appends it to the screen.
  void addInnerContext(Context* screen);
  // Appends the page buttons at +-buttonX on the screen's bottom line.
  void addPageButtons(Context* screen, float buttonX);
  // Starts the slide in from the right to page 1.
  void start();
  // page clamped to 1..lastPage; the glide starts from wherever the camera is.
  void setPage(int page);
  // The glide, then the camera follows it.
  void scroll(double dt);
  // Paging at the edges, once every EDGE_INTERVAL.
  void edgePaging(const Context* screen, double dt);
  // The page buttons' clicks.
  void pageButtons();
  // The buttons are disabled at the ends.
  void updateButtons();

  Context* innerContext = nullptr;
  int page = 1;
  InterpolatedValue scrollX{2, 4.0f, false};
  MenuButton* previousPageButton = nullptr;
  MenuButton* nextPageButton = nullptr;
  double edgeTimer = 0.0;
  double edgeInterval = EDGE_INTERVAL;
  int lastPage;
  float bandBottom, bandTop;
};
