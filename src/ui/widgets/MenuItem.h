#pragma once
// The base of every interactive menu widget: a framed entry that lights up under the pointer,
// with a caption beside or on its frame and a one-line hint at the bottom of the screen while
// it is hovered. It polls the pointer of the context being ticked in its own tick; subclasses
// decide what a press does. The owning screen reads bClicked in its tickContents and clears it.
// Local: made with new by a screen and owned by the tree.
#include <cstdint>
#include <string>

#include "engine/core/Renderable.h"

class ArcSkin;
class FontQuad;
class Texture;

// Where the caption stands relative to the frame.
inline constexpr int32_t CAPTION_LEFT = 4;    // right-aligned, CAPTION_GAP left of the frame
inline constexpr int32_t CAPTION_CENTER = 5;  // centred on the frame
inline constexpr int32_t CAPTION_RIGHT = 6;   // left-aligned, CAPTION_GAP right of the frame
inline constexpr int32_t CAPTION_ABOVE = 8;   // centred, its bottom CAPTION_GAP above the frame
// Units between a frame and a caption beside it; the frames' borders lie within it, so a text
// on a frame keeps as far from the frame's edges.
inline constexpr float CAPTION_GAP = 5.0f;

// The menu font's selection and tick mark (symbol 1).
inline constexpr char SELECTION_MARK = '\x01';

class MenuItem : public Renderable {
 public:
  // A 256-unit frame cut from "gui-game-editbox".
  MenuItem(float x, float y, float z, std::string caption, std::string hint);
  ~MenuItem() override;

  // Hover test, highlight ramp (a quarter second either way) and the text colour.
  void tick(double t, double dt) override;
  // Frame shadow, frame, glow, value, hint, caption. Children are ticked but never drawn.
  void render() override;
  // The glow follows the item wherever it is moved.
  void updateXform() override;
  // The item's value centred at a point; items without a value draw nothing.
  virtual void renderValue(float x, float y, float z);
  // The item was activated: bClicked and the click sound. Overrides call it first.
  virtual void mouseClick();

  // Frame and glow cut from frames 0 and 1 of the source (a texture of at least two frames),
  // keeping the borders (left, top, bottom, right) unstretched, at the source's own size.
  void setFrameSkin(Texture* source, int left, int top, int bottom, int right);
  // Frame and glow at that width and the source frame's height; the hover area follows.
  void setWidth(int width);
  ArcSkin* frameSkin() const;
  ArcSkin* glowSkin() const;

  // The object's input-disable flag (OxaBase::bDisabled) is the item's disabled state: drawn
  // in disabledColor without glow or caption shadow, and subclasses ignore presses.
  int32_t captionLocation = CAPTION_LEFT;
  bool bShadow = true;
  bool bHighlighted = false;
  bool bForceHighlight = false;
  std::string caption;
  std::string disabledHint;
  bool bClicked = false;
  double highlight = 0.0;
  uint32_t normalColor = 0xFFBF80FF;
  uint32_t highlightColor = 0xFFFFFFFF;
  uint32_t currentColor = 0xFFFFFFFF;
  uint32_t disabledColor = 0xFF604080;
  std::string hint;
  FontQuad* pFont = nullptr;  // not owned
  Renderable glow;            // owns its skin; drawn over the frame with alpha = highlight

 protected:
  // A text at a point of the screen with the item's rotation, scale and current colour,
  // centred both ways, with the standard drop shadow when bShadow is set (values use it).
  void drawCentredText(float x, float y, float z, const std::string& text, FontQuad* font);
  // A one-symbol mark on the item's centre, turned and scaled like it, in its current colour,
  // without shadow.
  void drawMark(char symbol, FontQuad* font);
};
