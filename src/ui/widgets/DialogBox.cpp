/*
 * Turns the box's fields into child widgets and reports which button was clicked. build first
 * measures title, message and buttons, then places them from the top down with y as a running
 * cursor, so the fields must be filled in beforehand. After that tickContents writes the answer
 * and sets bDone, and the screen host removes the box on a later tick.
 */
#include "ui/widgets/DialogBox.h"

#include <algorithm>

#include "engine/core/Oxa.h"
#include "engine/core/TextLine.h"
#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Sound.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/media/TextRun.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr int MIN_WIDTH = 192;
constexpr int BUTTON_ROW_WIDTH = 330;  // two 160-unit buttons and their gap
constexpr int BUTTON_WIDTH = 160;
constexpr int PANEL_MARGIN = 100;
constexpr uint32_t TEXT_TOP_LEFT = 0x03;

SpriteDrawable* plainSprite(const Vector3& at, const std::string& text, FontQuad* font, uint32_t colour, int flags) {
  SpriteDrawable* s = new SpriteDrawable(at.x, at.y, at.z, text, font, colour);
  s->bShadow = false;
  s->layoutFlags = flags;
  return s;
}
}  // namespace

DialogBox::DialogBox() {
  // The host disposes of the box after closing it, so it must come from new, and the opener must
  // not use its pointer afterwards.
  bDeleteWhenDone = true;
  button1Caption = widgets::text(tid::OK);
}

DialogBox::~DialogBox() = default;

void DialogBox::build() {
  if (pResult) *pResult = -1;
  FontQuad* medium = widgets::fontMedium();
  FontQuad* large = title.empty() ? nullptr : widgets::fontLarge();
  const int spacing = int(1.25 * medium->lineHeight);
  const int widthLimit = int(0.75 * oxa->pOxaGraphics->virtualWidth);
  // The wrapped block lives only during build; its runs are turned into sprites that outlast it.
  WrappedText block(text, medium, widthLimit, spacing);

  int w = MIN_WIDTH, h = 0;
  if (large) {
    // The title is not wrapped, so a long one widens the box past the message's limit.
    w = std::max(MIN_WIDTH, large->getTextWidth(title).width);
    h = large->lineHeight + spacing;
  }
  w = std::max(w, int(block.width));
  h += block.height;
  const int buttons = int(!button1Caption.empty()) + int(!button2Caption.empty());
  if (buttons > 0) {
    h += spacing + 50;
    w = std::max(w, BUTTON_ROW_WIDTH);
  }
  // Without a choice to make, any skip key or press will do.
  if (buttons <= 1) bSkippable = true;
  // Keeps the box from being taller than it is wide.
  w = std::max(w, h);

  addChild(new GameButton(position.x, position.y, position.z, "", float(w + PANEL_MARGIN), float(h + PANEL_MARGIN), true));
  int y = h / 2;
  if (large) {
    addChild(plainSprite(position + Vector3(0, float(y), 0), title, large, 0xFFFFFFFF, 5));
    y -= large->lineHeight + spacing;
  }
  for (OxaBase* line = block.getFirstChild(); line; line = static_cast<OxaBase*>(line->next)) {
    // Each line is centred by starting half its width to the left; its runs then follow one
    // another rightwards.
    int x = -(static_cast<TextLine*>(line)->width / 2);
    for (OxaBase* r = line->getFirstChild(); r; r = static_cast<OxaBase*>(r->next)) {
      const TextRun* run = static_cast<TextRun*>(r);
      const uint32_t colour = run->colour == TEXT_DEFAULT_COLOUR ? 0xFFFFFFFF : run->colour;
      addChild(plainSprite(position + Vector3(float(x), float(y), 0), run->text, medium, colour, TEXT_TOP_LEFT));
      x += run->width;
    }
    y -= spacing;
  }
  if (buttons == 0) return;
  // Mirrors the spacing + 50 added to h: a gap, then a 50-unit row whose centre lies 25 below its
  // top.
  y -= spacing;
  const float buttonY = float(y - 25);
  if (!button1Caption.empty()) {
    // A lone button is centred. A pair sits at -85 and 85, covering -165 to -5 and 5 to 165, which
    // is BUTTON_ROW_WIDTH with a gap of 10.
    const float bx = button2Caption.empty() ? 0.0f : -85.0f;
    pButton1 = new MenuButton(position.x + bx, position.y + buttonY, position.z, button1Caption, "");
    pButton1->setWidth(BUTTON_WIDTH);
    addChild(pButton1);
  }
  if (!button2Caption.empty()) {
    pButton2 = new MenuButton(position.x + 85.0f, position.y + buttonY, position.z, button2Caption, "");
    pButton2->setWidth(BUTTON_WIDTH);
    addChild(pButton2);
  }
}

void DialogBox::onEnter(bool firstTime) {
  if (firstTime) widgets::findSound("pop")->playWithPitch(1.0f);
}

void DialogBox::tickContents(double t, double step) {
  OxaBase::tick(t, step);
  const struct {
    MenuButton* button;
    int32_t answer;
  } answers[] = {{pButton1, 0}, {pButton2, 1}};
  // The loop does not stop at the first hit, so if both buttons were clicked the second answer
  // stays.
  for (const auto& a : answers) {
    if (!menus::takeClick(a.button)) continue;
    if (pResult) *pResult = a.answer;
    bDone = true;
  }
}

void DialogBox::renderContents() {
  // Only the top screen is drawn by the host: the box draws the one it covers itself.
  if (owner && prev) {
    // If the screen below is another DialogBox, it draws the one below itself in turn.
    if (Context* below = dynamic_cast<Context*>(prev)) below->renderRoot();
  }
  OxaBase::render();
}
