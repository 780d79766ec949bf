/*
 * Builds a column of text rows and scrolls it. Headings and entries are placed at nextLineY, which
 * moves down after each, and hang as drawables under lines; tickContents moves them, sets their
 * opacity from their height and flags those well past the top for deletion. nextLineY itself does
 * not scroll, so fill the list before it starts to move, or a gap opens above the late rows.
 */
#include "ui/startup/CreditsScreen.h"

#include <algorithm>

#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "game/app/GameState.h"
#include "engine/media/SpriteDrawable.h"
#include "text/Language.h"

namespace {
constexpr double ROW_SPACING = 1.15;  // line heights from one row to the next
constexpr float FADE_SPAN = 128.0f;
constexpr float BOTTOM_CLEAR = 32.0f;  // rows are invisible up to this far above the bottom
constexpr float REMOVE_MARGIN = 64.0f;
constexpr int TRANSLATORS = 20;
constexpr int FURTHER_NAMES = 131;
const std::string COLUMN_GAP = "   ";  // each column keeps this far from the centre line
// Two-column rows are drawn rightwards from the start of the left text, centred on the row's
// height (0x02 has no effect; the value is kept as the list has always used it).
constexpr int COLUMNS_LAYOUT = 0x12;

FontQuad* findFont(const char* name) { return oxa->pResourceManager->get<FontQuad>(name); }

std::string text(TextId id) { return oxa->pLanguage->getText(id); }
}  // namespace

CreditsScreen::CreditsScreen() : nextLineY(float(32 - H / 2)) {
  bDeleteWhenDone = true;
  lines = new OxaBase();
  BasicLink::append(lines, this);
  // Seen from below, looking at the centre of the list's plane.
  camera->position.y = -H / 2;
  camera->tick(0, 0);
}

void CreditsScreen::addLine(SpriteDrawable* line) {
  line->bShadow = false;
  BasicLink::append(line, lines);
}

void CreditsScreen::addHeading(const std::string& heading) {
  FontQuad* font = findFont("fontLarge");
  const struct {
    float z;
    uint32_t colour;
  } copies[] = {{10.0f, 0xFFC0C0C0}, {5.0f, 0xFF808080}, {0.0f, 0xFFFFFFFF}};
  // The farthest copy comes first and the white one at depth 0 last. addLine is bypassed because
  // it would switch off the shadow of the grey copies too.
  for (const auto& c : copies) {
    SpriteDrawable* line = new SpriteDrawable(0.0f, nextLineY, c.z, heading, font, c.colour);
    BasicLink::append(line, lines);
    // Only the front copy goes without its shadow.
    if (c.z == 0.0f) line->bShadow = false;
  }
  nextLineY = float(nextLineY - ROW_SPACING * font->lineHeight);
}

void CreditsScreen::addEntry(const std::string& left, const std::string& right) {
  if (gameState->settings.detail >= 1) addRow(left, right, 5.0f, 0xFF808080);
  addRow(left, right, 0.0f, 0xFFFFFFFF);
  nextLineY = float(nextLineY - ROW_SPACING * findFont("fontMedium")->lineHeight);
}

void CreditsScreen::addRow(const std::string& left, const std::string& right, float z, uint32_t colour) {
  FontQuad* font = findFont("fontMedium");
  SpriteDrawable* line;
  if (left.empty() && right.empty()) {
    line = new SpriteDrawable(0.0f, nextLineY, z, "", font, colour);
  } else if (right.empty()) {
    line = new SpriteDrawable(0.0f, nextLineY, z, left, font, colour);
    line->layoutFlags = TEXT_CENTERX;
  } else {
    // The left text and its gap end exactly at x = 0: if they measure 120 units the row starts at
    // -120, and the second gap then keeps the right text clear of the centre line.
    const float x = -float(font->getTextWidth(left + COLUMN_GAP).width);
    line = new SpriteDrawable(x, nextLineY, z, left + COLUMN_GAP + COLUMN_GAP + right, font, colour);
    line->layoutFlags = COLUMNS_LAYOUT;
  }
  addLine(line);
}

void CreditsScreen::buildCredits() {
  using namespace tid;
  addHeading(text(BRUMVALE));
  addEntry(text(VANTORELCAPS), "");
  addEntry("", "");
  addEntry(text(COPYRIGHT), "");
  addEntry("", "");
  // The single space is not empty, so these rows take the two-column branch of addRow and end left
  // of the centre line like the row below, instead of being centred.
  addEntry(text(CREDITS1A1), " ");
  addEntry(text(CREDITS1A2), " ");
  addEntry(text(CREDITS1A3), text(CREDITS1B));
  addEntry(text(CREDITS2A), text(CREDITS2B1));
  addEntry(text(CREDITS3A), text(CREDITS3B));
  addEntry(text(CREDITS4A), text(CREDITS4B));
  // The translators: unused slots of the table are empty or start with "--".
  for (int i = 0; i < TRANSLATORS; ++i) {
    // Relies on consecutive ids, from CREDITS5B1 to CREDITS5B1 + 19.
    const std::string name = text(CREDITS5B1 + i);
    if (name.empty() || name.compare(0, 2, "--") == 0) continue;
    addEntry(i == 0 ? text(CREDITS5A) : "", name);
  }
  addEntry(text(CREDITS10A), text(CREDITS10B00));
  for (int i = 1; i <= FURTHER_NAMES; ++i) addEntry("", text(CREDITS10B00 + i));
}

// With top 300 and bottom -300 a row is invisible at -268, half lit (127) at -204, full from -140
// to 172, and gone again at 300. The 160 is BOTTOM_CLEAR + FADE_SPAN, so the fade reaches 1 just
// where its branch ends; change the three together.
uint32_t CreditsScreen::alphaAtHeight(float y, float top, float bottom) {
  float f = 1.0f;
  if (y > top - FADE_SPAN) f = (top - y) / FADE_SPAN;
  else if (y < bottom + 160.0f) f = (y - (bottom + BOTTOM_CLEAR)) / FADE_SPAN;
  return uint32_t(255.0f * std::clamp(f, 0.0f, 1.0f));
}

// Half the view's height at depth 0 is the camera's distance times 600/800, so 400 units give 300.
// tickContents works out the same edge; the two must agree, or hasScrolledAway would not match the
// height where rows go dark.
float CreditsScreen::viewTop() const {
  const float d = 0.0f - camera->position.z;
  return camera->target.y + d * float(H) / float(W);
}

bool CreditsScreen::hasScrolledAway() const {
  const float top = viewTop();
  for (ChildIterator it(lines); !it.bEnd; it.advance())
    if (static_cast<SpriteDrawable*>(it.current)->position.y < top) return false;
  return true;
}

void CreditsScreen::tickContents(double t, double step) {
  Context::tickContents(t, step);
  const float d = 0.0f - camera->position.z;
  const float half = d * float(H) / float(W);
  const float top = camera->target.y + half, bottom = camera->target.y - half;
  const Vector3 move = scrollVelocity * float(step);
  for (ChildIterator it(lines); !it.bEnd; it.advance()) {
    SpriteDrawable* line = static_cast<SpriteDrawable*>(it.current);
    line->position = line->position + move;
    line->updateXform();
    const float y = line->position.y;
    const uint32_t alpha = alphaAtHeight(y, top, bottom);
    // Only the top byte is replaced, so grey copies stay grey, while any alpha given in the row's
    // colour is overwritten.
    line->color = (line->color & 0x00FFFFFFu) | alpha << 24;
    line->bDontRender = alpha == 0;
    if (y - REMOVE_MARGIN > top) line->bDeleted = true;
  }
}
