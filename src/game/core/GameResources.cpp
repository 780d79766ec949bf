/*
 * Finds skins, textures, fonts and sounds by name through the engine's resource manager. Each
 * look-up first tests the engine object and then its manager, so it can be called before either
 * exists. Names that must be present go through get, those that may be absent through getOptional.
 * The frame choice and the device test hold no state either.
 */
#include "game/core/GameResources.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Sound.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

Skin* findSkin(const char* name) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->get<Skin>(name);
}

Skin* findOptionalSkin(const char* name) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->getOptional<Skin>(name);
}

Texture* findOptionalFrames(const char* name) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->getOptional<Texture>(name);
}

Texture* findFrames(const char* name) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->get<Texture>(name);
}

// With count 4, phase 0.6 gives 2.4 and so frame 2. Phase 1.0 gives 4, which is pulled back to 3,
// and a negative index becomes 0.
int frameOfPhase(float phase, int count) {
  if (count <= 0) return 0;
  int index = static_cast<int>(phase * static_cast<float>(count));
  if (index >= count) index = count - 1;
  return index < 0 ? 0 : index;
}

Sound* findSound(const char* name) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->get<Sound>(name);
}

Sound* pickFromGroup(const char* group) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->get<SoundGroup>(group)->pick();
}

FontQuad* findFont(const char* name) {
  if (!oxa || !oxa->pResourceManager) return nullptr;
  return oxa->pResourceManager->get<FontQuad>(name);
}

bool hasGraphicsDevice() { return oxa && oxa->pOxaGraphics && oxa->pOxaGraphics->dxDevice; }
