#pragma once
// The textures of the loading sequence (steps 16 to 185, then 352 and 353), one row per step,
// in step order, with the skin alignments that follow a texture's registration. The data
// generator makes one image and one side file per row from the same table.
#include <span>

#include "engine/media/TextureFlags.h"

struct TextureRow {
  int step;
  const char* name;
  const char* file;
  int flags;
  // Drawn only in a game (its cutscenes or waves): made after the loading, while the screens
  // before a game run, or when first asked for (see ResourceManager::addLate).
  bool late = false;
};

// Skin `skin` of the texture gets alignment `code` (numeric-keypad codes); ALIGN_EVERY_SKIN
// aligns every skin the texture has, none when it has none.
inline constexpr int ALIGN_EVERY_SKIN = -1;
struct TextureAlignmentRow {
  const char* texture;
  int skin;
  int code;
};

inline constexpr int TEXTURE_COUNT = 172;

extern const std::span<const TextureRow> textureRows;
// In the order they are set; "hud" has four rows, applied one after the other.
extern const std::span<const TextureAlignmentRow> textureAlignmentRows;
// The two textures of the loading screen itself, registered before the catalogue runs.
extern const std::span<const TextureRow> preLoaderTextureRows;

const TextureRow* findTextureRow(const char* name);
