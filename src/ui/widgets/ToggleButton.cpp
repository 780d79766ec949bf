/*
 * Shows a header bar that a press opens into a full panel; once open it stays open, as nothing
 * here closes it. While closed, the tick handles only hover and press, and children are left
 * alone. From the tick after opening, ticks go straight to OxaBase, and drawing passes there too.
 */
#include "ui/widgets/ToggleButton.h"

#include <algorithm>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/WidgetResources.h"

namespace {
constexpr float HEADER_HEIGHT = 50;
// The open mark of the menu font.
const std::string OPEN_MARK(1, '\x0B');
}  // namespace

ToggleButton::ToggleButton(float x, float y, float z, std::string caption_, float width, float height, bool lit)
    : caption(std::move(caption_)), panelHeight(height) {
  bHasInvXform = true;
  ArcSkin* skin = new ArcSkin(widgets::findFrame(lit ? "gui-game-button:2" : "gui-game-button:0"));
  skin->setBorders(25, 20, 20, 25);
  skin->build(width, HEADER_HEIGHT);
  bOwnsSkin = true;
  pSkin = skin;
  // The given y is the centre of the open panel, and the closed header sits at its upper end: y =
  // 0 and height 300 put it at 125, covering 100 to 150.
  setPosition(x, y + height / 2 - HEADER_HEIGHT / 2, z);
}

ToggleButton::~ToggleButton() = default;

ArcSkin* ToggleButton::frameSkin() const { return static_cast<ArcSkin*>(pSkin); }

void ToggleButton::tick(double t, double dt) {
  if (bExpanded) {
    OxaBase::tick(t, dt);
    return;
  }
  const Context* context = oxa->pCurrentContext;
  bHovered = context && isPointInside(context->pointerPosition);
  highlight = std::clamp(highlight + (bHovered ? 4.0 : -4.0) * dt, 0.0, 1.0);
  if (!bHovered || !oxa->pOxaInput->anyMouseButtonPressed()) return;
  bExpanded = true;
  // Undoes the constructor's offset, so the panel grows downwards from a fixed upper edge: 125
  // goes back to 0.
  position.y -= panelHeight / 2 - HEADER_HEIGHT / 2;
  frameSkin()->build(frameSkin()->width, panelHeight);
  updateXform();
}

void ToggleButton::render() {
  Renderable::render();
  FontQuad* font = widgets::fontMedium();
  const float w = pSkin->width, h = pSkin->height;
  // The same height in both states, so the caption does not jump on opening: 125 + 25 - 25 closed
  // and 0 + 150 - 25 open.
  const float top = position.y + h / 2 - HEADER_HEIGHT / 2;
  font->print(position.x, top, position.z, 0x80BF80FF, TEXT_CENTERX | TEXT_CENTERY, caption);
  if (bExpanded) {
    OxaBase::render();
    return;
  }
  font->print(position.x + w / 2 - 25, top, position.z, lerpColor(0xFF604080, 0xFFBF80FF, float(highlight)),
              TEXT_RIGHT | TEXT_CENTERY, OPEN_MARK);
}
