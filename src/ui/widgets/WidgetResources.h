#pragma once
// What the widgets look up by name: frames to cut panels from, their fonts, their sounds and
// their texts. Every one of them is the program's own data, so a missing one is fatal.
#include <string>

#include "text/TextId.h"

class FontQuad;
class Quad;
class Skin;
class Sound;
class Texture;

namespace widgets {

// A registered multi-frame texture.
Texture* findTexture(const std::string& name);
// Frame i of a texture as the single quad a panel is cut from.
Quad* frameOf(Texture* texture, int frame);
// A registered frame ("name:i") as a single quad.
Quad* findFrame(const std::string& name);
Sound* findSound(const std::string& name);
// One of the application's fonts: its slot in the application object once the loader has
// filled it, else the resource of that name.
FontQuad* appFont(FontQuad* slot, const char* name);
FontQuad* fontTiny();
FontQuad* fontSmall();
FontQuad* fontMedium();
FontQuad* fontLarge();
// A text of the current language.
std::string text(TextId id);

}  // namespace widgets
