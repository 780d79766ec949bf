/*
 * Turns resource names into textures, frames, sounds and fonts, and text ids into strings. Both
 * frame lookups end in the same cast check. Nothing is cached here, so oxa and the manager a
 * lookup goes through must exist at each call.
 */
#include "ui/widgets/WidgetResources.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Quad.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "game/app/GameState.h"
#include "text/Language.h"

namespace widgets {

namespace {
// A frame too large for one device texture is a mosaic: it cannot be cut into a panel.
Quad* asQuad(Skin* skin, const std::string& name) {
  // A null skin fails this cast as well and gets the same error as a mosaic.
  Quad* quad = dynamic_cast<Quad*>(skin);
  if (!quad) OXA_ERROR(formatString("Frame '%s' is not a single quad.", name.c_str()));
  return quad;
}
}  // namespace

Texture* findTexture(const std::string& name) { return oxa->pResourceManager->get<Texture>(name); }

Quad* frameOf(Texture* texture, int frame) {
  const std::string name = resourceFrameName(oxa->pResourceManager->getName(texture), frame);
  // With 3 skins, frames 0 to 2 pass, while -1 and 3 are reported under the full frame name built
  // above.
  if (frame < 0 || size_t(frame) >= texture->skins.size())
    OXA_ERROR(formatString("Could not find resource '%s'.", name.c_str()));
  return asQuad(texture->skins[size_t(frame)], name);
}

Quad* findFrame(const std::string& name) { return asQuad(oxa->pResourceManager->get<Skin>(name), name); }

Sound* findSound(const std::string& name) { return oxa->pResourceManager->get<Sound>(name); }

FontQuad* appFont(FontQuad* slot, const char* name) { return slot ? slot : oxa->pResourceManager->get<FontQuad>(name); }
// The null test lets the fonts be asked for before there is an application object; the lookup then
// goes by name.
FontQuad* fontTiny() { return appFont(gameState ? gameState->pFontTiny : nullptr, "fontTiny"); }
FontQuad* fontSmall() { return appFont(gameState ? gameState->pFontSmall : nullptr, "fontSmall"); }
FontQuad* fontMedium() { return appFont(gameState ? gameState->pFontMedium : nullptr, "fontMedium"); }
FontQuad* fontLarge() { return appFont(gameState ? gameState->pFontLarge : nullptr, "fontLarge"); }

std::string text(TextId id) {
  const char* t = oxa->pLanguage->getText(id);
  // A std::string must not be built from a null pointer, so an id without a text yields an empty
  // string.
  return t ? t : "";
}

}  // namespace widgets
