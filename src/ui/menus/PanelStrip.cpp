/*
 * Keeps a page number and lets the inner camera glide to it. addInnerContext must come before
 * scroll, and addPageButtons before edgePaging, pageButtons and updateButtons, since these use the
 * pointers without a test. Clicks and edge paging both go through setPage, which alone changes the
 * page.
 */
#include "ui/menus/PanelStrip.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/media/Camera.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"

PanelStrip::PanelStrip(int lastPage_, float bandBottom_, float bandTop_)
    : lastPage(lastPage_), bandBottom(bandBottom_), bandTop(bandTop_) {}

void PanelStrip::addInnerContext(Context* screen) {
  innerContext = new Context();
  screen->addChild(innerContext);
}

void PanelStrip::addPageButtons(Context* screen, float buttonX) {
  const float y = float(50 - menus::H / 2);
  previousPageButton = new MenuButton(-buttonX, y, 0, std::string(1, '\x03'), "");
  previousPageButton->setWidth(50);
  nextPageButton = new MenuButton(buttonX, y, 0, std::string(1, '\x04'), "");
  nextPageButton->setWidth(50);
  screen->addChild(previousPageButton);
  screen->addChild(nextPageButton);
}

void PanelStrip::start() {
  // The camera starts at x = -250 and glides to page 1 at x = 250.
  scrollX.setValue(-SPACING);
  setPage(1);
}

void PanelStrip::setPage(int p) {
  // Page 0 becomes 1 and lastPage + 1 becomes lastPage. lastPage must be at least 1, as std::clamp
  // needs ordered bounds.
  page = std::clamp(p, 1, lastPage);
  scrollX.setTarget(float(page) * SPACING, 0);
}

void PanelStrip::scroll(double dt) {
  scrollX.tick(0, dt);
  Camera* camera = innerContext->camera;
  // Position and target move together, so the view shifts sideways without turning.
  camera->position.x = camera->target.x = scrollX.value;
  camera->position.y = camera->target.y = 0;
}

void PanelStrip::edgePaging(const Context* screen, double dt) {
  edgeTimer += dt;
  if (edgeTimer < edgeInterval) return;
  // The timer restarts wherever the pointer is, so a pointer reaching the edge waits at most one
  // interval for the first turn.
  edgeTimer = 0;
  const Vector3 p = screen->pointerPosition;
  if (!(p.y > bandBottom && p.y < bandTop) || !oxa->bWindowActive) return;
  if (p.x > float(menus::W / 2 - 20) && !nextPageButton->bDisabled) setPage(page + 1);
  if (p.x < float(20 - menus::W / 2) && !previousPageButton->bDisabled) setPage(page - 1);
}

void PanelStrip::pageButtons() {
  if (menus::takeClick(previousPageButton)) setPage(page - 1);
  if (menus::takeClick(nextPageButton)) setPage(page + 1);
}

void PanelStrip::updateButtons() {
  // edgePaging reads these flags too, so call this after the page changes. With a single page both
  // buttons are disabled.
  previousPageButton->bDisabled = page <= 1;
  nextPageButton->bDisabled = page >= lastPage;
}
