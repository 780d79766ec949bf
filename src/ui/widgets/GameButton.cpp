/*
 * Makes a frame skin sized for one panel and draws it, followed by the caption in the medium font
 * if there is one.
 */
#include "ui/widgets/GameButton.h"

#include <utility>

#include "engine/media/FontQuad.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/WidgetResources.h"

GameButton::GameButton(float x, float y, float z, std::string caption_, float width, float height, bool lit)
    : caption(std::move(caption_)) {
  ArcSkin* skin = new ArcSkin(widgets::findFrame(lit ? "gui-game-button:2" : "gui-game-button:0"));
  skin->setBorders(25, 20, 20, 25);
  skin->build(width, height);
  // The skin was made for this panel alone, so the panel is marked as its owner.
  bOwnsSkin = true;
  pSkin = skin;
  setPosition(x, y, z);
}

GameButton::~GameButton() = default;

// The cast relies on pSkin still being the ArcSkin that the constructor set.
ArcSkin* GameButton::frameSkin() const { return static_cast<ArcSkin*>(pSkin); }

void GameButton::render() {
  Renderable::render();
  if (caption.empty()) return;
  // For a skin 200 high the top edge is at position.y + 100 and the caption at position.y + 70.
  widgets::fontMedium()->print(position.x, position.y + pSkin->height / 2 - 30, position.z, 0x80BF80FF,
                               TEXT_CENTERX | TEXT_CENTERY, caption);
}
