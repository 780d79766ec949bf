/*
 * Keeps two skins cut from one texture, the frame and a glow laid over it, and draws the entry
 * from state worked out in the tick. The tick tests the pointer, moves the highlight ramp and
 * picks the text colour; render reads these, so a draw shows the state of the last tick. Captions,
 * values and marks hang on temporary anchors that borrow the item's rotation and scale, which lets
 * them turn with the frame. A change of position, rotation or scale must be followed by
 * updateXform, because the glow is a separate renderable that copies them there.
 */
#include "ui/widgets/MenuItem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Sound.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr uint32_t SHADOW_COLOUR = 0x40000000;
// Negative because y grows upwards: the shadow falls 4 units below.
constexpr float SHADOW_DROP = -4.0f;
// Units per second of the hover ramp: a full fade takes a quarter second.
constexpr double HIGHLIGHT_RATE = 4.0;

bool shadowsOn() { return oxa->pOxaGraphics && oxa->pOxaGraphics->bTextShadows; }

// An anchor outside the tree for one draw, turned and scaled like its item.
void placeAnchor(Renderable& anchor, const Vector3& at, const Renderable& like, uint32_t colour) {
  anchor.bSkipVisibility = true;
  anchor.color = colour;
  anchor.setSkinAndTransform(nullptr, &at, &like.rotation, &like.scale);
}
}  // namespace

MenuItem::MenuItem(float x, float y, float z, std::string caption_, std::string hint_)
    : caption(std::move(caption_)), hint(std::move(hint_)) {
  bHasInvXform = true;
  pFont = widgets::fontMedium();
  position = Vector3(x, y, z);
  // Skins come before setWidth, which uses both of them. The position is set earlier still, as
  // setWidth ends in updateXform and so places the frame and the glow.
  setFrameSkin(widgets::findTexture("gui-game-editbox"), 25, 0, 0, 25);
  setWidth(256);
}

MenuItem::~MenuItem() = default;

// The casts hold only while both slots contain what setFrameSkin put there; a skin of another type
// must not be set on the item.
ArcSkin* MenuItem::frameSkin() const { return static_cast<ArcSkin*>(pSkin); }
ArcSkin* MenuItem::glowSkin() const { return static_cast<ArcSkin*>(glow.pSkin); }

// The new skins do not take over a width set earlier, so call setWidth again after changing the
// frame.
void MenuItem::setFrameSkin(Texture* source, int left, int top, int bottom, int right) {
  if (bOwnsSkin && pSkin) pSkin->destroy();
  if (glow.bOwnsSkin && glow.pSkin) glow.pSkin->destroy();
  // Cleared so that setSkin below does not meet a pointer to a destroyed skin.
  pSkin = nullptr;
  glow.pSkin = nullptr;
  ArcSkin* frame = new ArcSkin(widgets::frameOf(source, 0));
  ArcSkin* shine = new ArcSkin(widgets::frameOf(source, 1));
  frame->setBorders(left, top, bottom, right);
  shine->setBorders(left, top, bottom, right);
  bOwnsSkin = true;
  glow.bOwnsSkin = true;
  glow.pSkin = shine;
  setSkin(frame);
}

void MenuItem::setWidth(int width) {
  frameSkin()->build(float(width), -1.0f);
  glowSkin()->build(float(width), -1.0f);
  updateXform();
}

void MenuItem::updateXform() {
  Renderable::updateXform();
  glow.position = position;
  glow.rotation = rotation;
  glow.scale = scale;
  glow.updateXform();
}

void MenuItem::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  const Context* context = oxa->pCurrentContext;
  // Disabled items are hover-tested too, since their disabledHint depends on it. Without a current
  // context only bForceHighlight can light the item.
  bHighlighted = context && isPointInside(context->pointerPosition);
  if (bForceHighlight) bHighlighted = true;
  // The ramp moves from wherever it stands, so leaving halfway fades back without a jump. A tick
  // of 0.05 s moves it by 0.2, which makes five ticks for a full fade.
  highlight = std::clamp(highlight + (bHighlighted ? HIGHLIGHT_RATE : -HIGHLIGHT_RATE) * dt, 0.0, 1.0);
  // The ramp runs on while the item is disabled; only the colour ignores it.
  currentColor = bDisabled ? disabledColor : lerpColor(normalColor, highlightColor, float(highlight));
}

void MenuItem::render() {
  if (bDontRender) return;
  if (bShadow && shadowsOn()) {
    Renderable shadow;
    shadow.bSkipVisibility = true;
    shadow.color = SHADOW_COLOUR;
    const Vector3 at(position.x, position.y + SHADOW_DROP, position.z);
    shadow.setSkinAndTransform(pSkin, &at, &rotation, &scale);
    shadow.render();
  }
  Renderable::render();
  if (!bDisabled && highlight > 0) {
    // White with the ramp as its alpha: a highlight of 0.5 gives 127.5, cut to 127, so the colour
    // is 0x7FFFFFFF.
    glow.color = uint32_t(lerpClamped(0.0f, 255.0f, float(highlight))) << 24 | 0x00FFFFFFu;
    glow.render();
  }
  renderValue(position.x, position.y, position.z);

  if (bHighlighted) {
    // The origin is the middle of the screen. With a virtual height of 600 the hint stands at y =
    // -296, 4 units above the lower edge.
    const float hintY = 4.0f - float(oxa->pOxaGraphics->virtualHeight / 2);
    if (bDisabled)
      widgets::fontSmall()->print(0, hintY, 0, 0xFFFFFFFF, TEXT_CENTERX | TEXT_BOTTOM, disabledHint);
    else
      widgets::fontSmall()->printAligned(0, hintY, 0, 0xFFFFFFFF, hint, 0, -1, 0, 0xFF000000);
  }

  // The offsets are in the item's own units and local2world turns them into a screen point, so the
  // caption keeps its side when the item is rotated or scaled. A 256-unit frame with CAPTION_LEFT
  // gives x = -128 - 5 = -133.
  const float w = pSkin->width, h = pSkin->height;
  Vector3 offset;
  uint32_t flags = 0;
  switch (captionLocation) {
    case CAPTION_LEFT: offset = Vector3(-(w / 2) - CAPTION_GAP, 0, 0), flags = TEXT_RIGHT | TEXT_CENTERY; break;
    case CAPTION_CENTER: offset = Vector3(0, 0, 0), flags = TEXT_CENTERX | TEXT_CENTERY; break;
    case CAPTION_RIGHT: offset = Vector3(w / 2 + CAPTION_GAP, 0, 0), flags = 0x02 | TEXT_CENTERY; break;
    case CAPTION_ABOVE: offset = Vector3(0, h / 2 + CAPTION_GAP, 0), flags = TEXT_CENTERX | TEXT_BOTTOM; break;
    default: OXA_ERROR("Invalid caption location.");
  }
  Vector3 anchorAt;
  local2world(&anchorAt, &offset);
  Renderable anchor;
  placeAnchor(anchor, anchorAt, *this, currentColor);
  if (bShadow && !bDisabled)
    pFont->printShadowed(&anchor, flags, caption, 0, SHADOW_DROP, 0, SHADOW_COLOUR);
  else
    pFont->drawText(&anchor, flags, caption);
}

void MenuItem::renderValue(float, float, float) {}

// The point is already in screen coordinates, so it is not put through local2world here; callers
// with a local point convert it first.
void MenuItem::drawCentredText(float x, float y, float z, const std::string& text, FontQuad* font) {
  Renderable anchor;
  placeAnchor(anchor, Vector3(x, y, z), *this, currentColor);
  if (bShadow)
    font->printShadowed(&anchor, TEXT_CENTERX | TEXT_CENTERY, text, 0, SHADOW_DROP, 0, SHADOW_COLOUR);
  else
    font->drawText(&anchor, TEXT_CENTERX | TEXT_CENTERY, text);
}

void MenuItem::drawMark(char symbol, FontQuad* font) {
  const Vector3 origin(0, 0, 0);
  Vector3 centre;
  local2world(&centre, &origin);
  Renderable anchor;
  placeAnchor(anchor, centre, *this, currentColor);
  font->drawText(&anchor, TEXT_CENTERX | TEXT_CENTERY, std::string(1, symbol));
}

// The flag stays set until the owner clears it, so two clicks before that count as one.
void MenuItem::mouseClick() {
  bClicked = true;
  widgets::findSound("mouseClick")->play();
}
