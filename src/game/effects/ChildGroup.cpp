/*
 * Text becomes children here: build wraps it into lines of colour runs, works out where each line
 * starts from the anchor and the flags, and adds sprites or glyphs from left to right. The
 * settings wrapWidth, flags, position and bPerGlyph are read only while building, so changing them
 * later leaves the existing children where they are until the next build. After that the group
 * keeps no layout of its own; tick only watches for the last child to go.
 */
#include "game/effects/ChildGroup.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/core/TextLine.h"
#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/media/TextRun.h"
#include "game/effects/GlyphSprite.h"

namespace {
// Each run or glyph hangs from its top-left corner; the group does the aligning.
constexpr int RUN_LAYOUT_FLAGS = 3;
}  // namespace

// Without a graphics object the wrap width falls back to 800. The new group has no children until
// build is called.
ChildGroup::ChildGroup(FontQuad* font, float x, float y, float z, bool bPerGlyph, int flags)
    : wrapWidth(float(oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : 800)),
      font(font),
      position(x, y, z),
      bPerGlyph(bPerGlyph),
      flags(flags) {}

ChildGroup::~ChildGroup() = default;

void ChildGroup::build(std::string text, double duration) {
  // The old children go even when the new text is empty, so building an empty text clears the
  // block, and with bRemoveWhenEmpty the next tick then marks the group deleted.
  destroyChildren();
  if (text.empty()) return;
  // Truncated to whole units: a line height of 21 gives 26.25, so 26.
  const int lineDistance = int(std::trunc(float(font->lineHeight) * 1.25f));
  const WrappedText layout(text, font, int(std::trunc(wrapWidth)), lineDistance);
  // The whole text spells itself out over one second, whatever its length.
  const double step = 1.0 / double(font->countSymbols(text));
  float y = position.y;
  // Lines run downwards by subtracting from y, so raising the block means adding. The two flags
  // add up if both are set.
  if (flags & TEXT_CENTERY) y += float(layout.height / 2);
  if (flags & TEXT_BOTTOM) y += float(layout.height);
  int symbolNumber = 0;
  for (BasicLink* l = layout.firstChild; l; l = l->next) {
    const TextLine* line = static_cast<const TextLine*>(l);
    float x = position.x;
    if (flags & TEXT_RIGHT)
      x -= float(line->width);
    else if (flags & TEXT_CENTERX)
      x -= float(line->width / 2);
    for (BasicLink* r = line->firstChild; r; r = r->next) {
      const TextRun* run = static_cast<const TextRun*>(r);
      const uint32_t colour = run->colour == TEXT_DEFAULT_COLOUR ? 0xFFFFFFFFu : run->colour;
      if (!bPerGlyph) {
        SpriteDrawable* sprite = new SpriteDrawable(x, y, position.z, run->text, font, colour);
        sprite->duration = duration;
        sprite->layoutFlags = RUN_LAYOUT_FLAGS;
        sprite->bShadow = false;
        sprite->fadeIn = sprite->fadeOut = 1.0;
        addChild(sprite);
        x += float(run->width);
        continue;
      }
      // symbolNumber runs on across runs and lines, unlike i. With 20 symbols the step is 0.05 s,
      // so symbol 10 starts at 0.5 s and the last at 0.95 s.
      for (int i = 0; i < int(run->text.size()); ++i, ++symbolNumber) {
        const uint16_t s = font->decodeSymbol(run->text, i);
        const FontQuad::SymbolData& d = font->symbol(s);
        const double start = double(symbolNumber) * step;
        // A blank symbol gets a glyph without skin too: it keeps its place in the timing.
        GlyphSprite* glyph = new GlyphSprite(d.pQuad, x, y, position.z, start, duration);
        glyph->color = colour;
        addChild(glyph);
        // The accent shares its letter's start time and duration, so both appear together; it
        // advances neither x nor the symbol count.
        if (d.pAccentQuad) {
          GlyphSprite* accent = new GlyphSprite(d.pAccentQuad, x + float(d.accentX), y + float(d.accentY),
                                                position.z, start, duration);
          accent->color = colour;
          addChild(accent);
        }
        x += float(font->advanceOf(s));
      }
    }
    y -= float(lineDistance);
  }
}

void ChildGroup::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  if (bRemoveWhenEmpty && !firstChild) bDeleted = true;
}
