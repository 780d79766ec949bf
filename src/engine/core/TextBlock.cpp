/*
 * Breaks a sprite's text into lines and builds one child sprite for each run of a line, copying
 * the timing and look of the original. The constructor works out all positions once; tick() only
 * watches for the block running empty.
 */
#include "engine/core/TextBlock.h"

#include "engine/core/TextLine.h"
#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/media/TextRun.h"

namespace {
constexpr int BLOCK_WIDTH = 220;
// Each run is placed by its top-left corner; the block does the aligning.
constexpr int RUN_LAYOUT_FLAGS = 3;
}  // namespace

TextBlock::TextBlock(SpriteDrawable* t, int lineDistance) : bRemoveWhenEmpty(t->bRemoveWhenDone) {
  FontQuad* font = t->font;
  if (lineDistance < 0) lineDistance = font->lineHeight;
  const WrappedText wrapped(t->text, font, BLOCK_WIDTH, lineDistance);
  // y grows upwards and every line hangs from its top edge.
  float top = t->position.y;
  // Moves the top edge up so that the text sits around or above the position: with y 100 and
  // height 40, centring starts at 120 and bottom alignment at 140.
  if (t->layoutFlags & TEXT_CENTERY) top += float(wrapped.height / 2);
  if (t->layoutFlags & TEXT_BOTTOM) top += float(wrapped.height);
  for (BasicLink* l = wrapped.firstChild; l; l = l->next) {
    const TextLine* line = static_cast<const TextLine*>(l);
    float x = t->position.x;
    if (t->layoutFlags & TEXT_RIGHT)
      x -= float(line->width);
    else if (t->layoutFlags & TEXT_CENTERX)
      x -= float(line->width / 2);
    for (BasicLink* r = line->firstChild; r; r = r->next) {
      const TextRun* run = static_cast<const TextRun*>(r);
      // Only runs without a colour of their own take the original sprite's.
      const uint32_t colour = run->colour == TEXT_DEFAULT_COLOUR ? t->color : run->colour;
      SpriteDrawable* sprite = new SpriteDrawable(x, top, t->position.z, run->text, font, colour);
      sprite->layoutFlags = RUN_LAYOUT_FLAGS;
      sprite->bRemoveWhenDone = t->bRemoveWhenDone;
      sprite->bShadow = t->bShadow;
      sprite->delay = t->delay;
      sprite->duration = t->duration;
      sprite->fadeIn = t->fadeIn;
      sprite->fadeOut = t->fadeOut;
      BasicLink::append(sprite, this);
      // The next run of the line starts where this one ends.
      x += float(run->width);
    }
    top -= float(lineDistance);
  }
}

TextBlock::~TextBlock() = default;

void TextBlock::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  // Tested after the base class's tick. A block whose text gave no runs is marked deleted on its
  // first tick if the flag is set.
  if (bRemoveWhenEmpty && !firstChild) bDeleted = true;
}
