/*
 * Builds a medal's card entirely in the constructor: a frame skin, then the title, the icon
 * copies, a count and the description as children. Rendering only draws the card and then those
 * children.
 */
#include "ui/widgets/MedalsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextBlock.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "engine/media/SpriteDrawable.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/MedalStack.h"
#include "ui/widgets/Medals.h"
#include "ui/widgets/WidgetResources.h"

namespace {

// A text block in the card's colour, without shadow; the template is only read.
void addText(OxaBase* parent, float x, float y, float z, const std::string& text, FontQuad* font, int flags) {
  SpriteDrawable templ(x, y, z, text, font, MedalsPanel::TEXT_COLOUR);
  templ.layoutFlags = flags;
  templ.bShadow = false;
  parent->addChild(new TextBlock(&templ, font->lineHeight));
}

}  // namespace

MedalsPanel::MedalsPanel(float x, float y, float z, std::string title, std::string hint, int medal, int count_)
    : count(std::max(count_, 0)) {
  auto* card = new ArcSkin(widgets::findFrame("gui-game-panel:0"));
  card->setBorders(25, 50, 25, 25);
  card->build(float(WIDTH), float(HEIGHT));
  setSkin(card);
  // The card skin was made for this panel, which is marked as its owner; the medal icon comes from
  // the resource manager instead.
  bOwnsSkin = true;
  setPosition(x, y, z);
  updateXform();
  addText(this, x, y + 200, z, title, widgets::fontMedium(), 5);
  Skin* icon = medalstack::iconOf(medal);
  // The copies are placed at the card's own coordinates, not around the origin as in Medals,
  // because no transform is handed down to them here.
  medalstack::addCopies(this, icon, x, y, z, count, UNEARNED_COLOUR);
  // Added after the copies, so it is drawn later than they are. For an icon 65 high the text goes
  // at y - 32, the half being cut off.
  if (count > 1)
    addText(this, x, y + std::trunc(-icon->height / 2), z, Medals::countText(count), widgets::fontSmall(), 5);
  addText(this, x, y - 200, z, hint, widgets::fontSmall(), 0x24);
}

MedalsPanel::~MedalsPanel() = default;

void MedalsPanel::render() {
  Renderable::render();
  if (bVisible) OxaBase::render();
}
