#pragma once
// A block of text shown in the scene as a group of child drawables that go together: one text
// sprite per colour run, or one glyph per symbol so that the message spells itself out over a
// second. The HUD's message lines are such groups; build refills one that still exists.
#include <string>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class FontQuad;

class ChildGroup : public OxaBase {
 public:
  // flags: TEXT_CENTERX centres every line on the anchor, TEXT_RIGHT ends every line there
  // (and wins over centring), TEXT_CENTERY raises the block by half its height, TEXT_BOTTOM
  // by its full height.
  ChildGroup(FontQuad* font, float x, float y, float z, bool bPerGlyph, int flags);
  ~ChildGroup() override;

  // Replaces the contents with the text, shown for `duration` seconds. "|" breaks a line, and
  // lines wrap at spaces within the wrap width.
  void build(std::string text, double duration);
  // The children age and go; with bRemoveWhenEmpty a group with none left goes too.
  void tick(double t, double dt) override;

  float wrapWidth;  // the screen width unless the creator narrows it
  bool bRemoveWhenEmpty = true;
  FontQuad* font;  // not owned
  Vector3 position;
  bool bPerGlyph;
  int flags;
};
