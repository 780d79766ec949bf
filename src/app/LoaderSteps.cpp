// The resource catalogue: the 354 steps that create every music stream, texture, sound,
// sound group and font of the game, one step per call.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/core/FileManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Texture.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"
#include "ui/startup/LanguageSelection.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// Pictures are decoded this many steps ahead of the step that needs them (two ticks), so that
// few decoded pictures wait in memory at once. Sounds stay in memory once loaded anyway: they
// are all handed in at the first step, to be decoded whenever a worker has nothing sooner.
constexpr int PICTURES_AHEAD = 20;

// Steps 17, 184 and 185 read from another archive or from the disk, each switched to in its
// own step: they are read only there.
bool readsTheMainArchive(const TextureRow& row) { return row.step != 17 && row.step != 184 && row.step != 185; }

// The texture of the row, read from where its step reads it; made whole unless bInParts.
Texture* openTexture(const TextureRow& row, bool bInParts) {
  FileManager* files = oxa->pFileManager;
  const bool languageArchive = row.step == 17;
  const bool touchArchive = row.step == 184;
  const bool keptOutOfArchives = row.step == 185;
  if (languageArchive) files->useWad(getArchivePath() + LANGUAGE_ARCHIVE_SUFFIX);
  if (touchArchive) files->useWad(getArchivePath() + TOUCH_ARCHIVE_SUFFIX);
  const bool directDisk = files->bDirectDisk;
  if (keptOutOfArchives) files->bDirectDisk = true;
  Texture* texture = new Texture(row.file, row.flags, bInParts);
  if (keptOutOfArchives) files->bDirectDisk = directDisk;
  if (languageArchive || touchArchive) files->useWad(getArchivePath());
  return texture;
}

// The whole texture under the row's name, its frames aligned as the catalogue says.
void registerTexture(const TextureRow& row, Texture* texture) {
  Loader::registerFrames(row.name, texture);
  for (const TextureAlignmentRow& a : textureAlignmentRows) {
    if (std::strcmp(a.texture, row.name) != 0) continue;
    if (a.skin == ALIGN_EVERY_SKIN) {
      for (Skin* skin : texture->skins) skin->setAlignment(a.code);
    } else {
      texture->skins.at(size_t(a.skin))->setAlignment(a.code);
    }
  }
}

void loadTexture(const TextureRow& row) {
  if (row.step == 184 && !oxa->pFileManager->bCreateWad) return;
  registerTexture(row, openTexture(row, false));
}

// Tiles of a large late picture cut in one frame of the start screen: a frame of its own
// work stays well under a frame's time while the player chooses.
constexpr int LATE_TILES_PER_FRAME = 2;

// A texture drawn only in a game waits for the screens before one (or for its first use):
// the menus run without its memory, and the loading without its decoding and upload. A
// mosaic is cut a few tiles a frame, and registered once whole.
void deferTexture(const TextureRow& row) {
  // The texture being made, owned here until it is registered.
  struct Making {
    Texture* texture = nullptr;
    ~Making() {
      if (texture) texture->destroy();
    }
  };
  auto making = std::make_shared<Making>();
  ResourceManager::LateResource late;
  late.ahead = [&row] {
    if (oxa->pFileManager->exists(row.file)) DecodeAhead::submitImage(row.file, row.step);
  };
  late.ready = [&row] { return DecodeAhead::imageReady(row.file); };
  late.part = [&row, making] {
    if (!making->texture) making->texture = openTexture(row, true);
    return making->texture->makePart(LATE_TILES_PER_FRAME);
  };
  late.make = [&row, making] {
    Texture* texture = making->texture ? making->texture : openTexture(row, false);
    making->texture = nullptr;
    texture->makePart(std::numeric_limits<int>::max());
    registerTexture(row, texture);
    // The last one taken: the workers end and their memory goes back.
    if (DecodeAhead::waiting() == 0) DecodeAhead::finish();
  };
  oxa->pResourceManager->addLate(row.name, std::move(late));
}

// The stream keeps its file's bytes while it lives.
void loadMusicStream(const MusicStreamRow& row) {
  Loader::registerResource(row.name, new SoundStream(row.file, row.looping ? SOUNDSTREAM_LOOP : 0));
}

void loadSound(const SoundRow& row) {
  Sound* sound = new Sound(row.file, row.looping ? SOUND_LOOP : 0, row.maxPlaybacks);
  Loader::registerResource(row.name, sound);
  sound->minInterval = soundMinInterval(row.name);
}

FontQuad** fontSlot(const char* name) {
  struct Slot {
    const char* name;
    FontQuad** slot;
  };
  const Slot slots[] = {{"fontTiny", &global->pFontTiny},
                        {"fontSmall", &global->pFontSmall},
                        {"fontSmallOutline", &global->pFontSmallOutline},
                        {"fontMedium", &global->pFontMedium},
                        {"fontLarge", &global->pFontLarge}};
  for (const Slot& s : slots)
    if (std::strcmp(s.name, name) == 0) return s.slot;
  return nullptr;
}

void loadFont(const FontRow& row) {
  FontQuad* font = new FontQuad();
  if (FontQuad** slot = fontSlot(row.name)) *slot = font;
  font->spaceWidth = row.spaceWidth;
  font->letterSpacing = row.letterSpacing;
  font->accentOffsetUpper = row.accentOffsetUpper;
  font->accentOffsetLower = row.accentOffsetLower;
  font->bUseCache = row.useCache;
  font->bWhiteCacheBackground = row.whiteCacheBackground;
  if (row.singleTexture) {
    const std::string first = std::string(row.textureBaseName) + "1";
    font->addSourceTexture(oxa->pResourceManager->get<Texture>(first),
                           uint16_t(row.firstSymbol));
  } else {
    font->loadSourceTextures(row.textureBaseName);
    font->setupCompositeChars();
  }
  Loader::registerResource(row.name, font);
}

void settleLanguageMode() {
  if (oxa->singleLanguage >= 0) {
    oxa->defaultLanguage = oxa->singleLanguage;
    logLine("Loader::loadStuff", "Single language mode (%d).", oxa->singleLanguage);
    return;
  }
  logLine("Loader::loadStuff", "Multilanguage mode (%d).", oxa->defaultLanguage);
  if (Language::isLanguageColumn(oxa->defaultLanguage)) return;
  // The choice comes from the settings file: a number of no language is asked again.
  if (oxa->defaultLanguage != -1) {
    logWarning("Loader::loadStuff", "defaultLanguage %d is not a language; asking the player.", oxa->defaultLanguage);
    oxa->defaultLanguage = -1;
  }
  MenuScreen* screen = new MenuScreen();
  openLanguageSelection(screen);
  Context::attachTo(screen, global->pContextManager);
}

}  // namespace

int Loader::loadStuff(bool countOnly) {
  if (countOnly || stepsDone >= CATALOGUE_STEPS) return CATALOGUE_STEPS;
  performStep(++stepsDone);
  return stepsDone;
}

void Loader::decodeAhead(int step) {
  FileManager* files = oxa->pFileManager;
  // Recording the archives notes every file as its own step opens it.
  if (files->bCreateWad) return;
  const int until = std::min(step + PICTURES_AHEAD, CATALOGUE_STEPS);
  for (int ahead = std::max(aheadUntil + 1, step); ahead <= until; ++ahead) {
    const CatalogueStep& s = catalogueSteps()[size_t(ahead - 1)];
    if (s.kind != CatalogueStepKind::Texture) continue;
    const TextureRow& row = textureRows[size_t(s.row)];
    if (readsTheMainArchive(row) && !row.late && files->exists(row.file)) DecodeAhead::submitImage(row.file, ahead);
  }
  aheadUntil = std::max(aheadUntil, until);
  if (bSoundsAhead || isAudioMuted()) return;
  bSoundsAhead = true;
  for (const SoundRow& row : soundRows)
    if (files->exists(row.file)) DecodeAhead::submitSound(row.file, row.step);
}

void Loader::performStep(int step) {
  const CatalogueStep& s = catalogueSteps()[size_t(step - 1)];
  decodeAhead(step);
  switch (s.kind) {
    case CatalogueStepKind::Nothing:
      break;
    case CatalogueStepKind::MusicStream: {
      const MusicStreamRow& row = musicStreamRows[size_t(s.row)];
      if (row.late && !oxa->pFileManager->bCreateWad) {
        ResourceManager::LateResource late;
        late.make = [&row] { loadMusicStream(row); };
        oxa->pResourceManager->addLate(row.name, std::move(late));
      } else {
        loadMusicStream(row);
      }
      break;
    }
    case CatalogueStepKind::MenuMusicStart:
      OxaAudio::setMusicVolume(float(global->settings.musicVolume) / 24.0f);
      if (oxa->pOxaAudio)
        oxa->pOxaAudio->switchMusic(oxa->pResourceManager->get<SoundStream>("musicMenu"));
      break;
    case CatalogueStepKind::Texture: {
      const TextureRow& row = textureRows[size_t(s.row)];
      // Recording the archives opens every file in the loading.
      if (row.late && !oxa->pFileManager->bCreateWad) deferTexture(row);
      else loadTexture(row);
      break;
    }
    case CatalogueStepKind::Sound:
      loadSound(soundRows[size_t(s.row)]);
      break;
    case CatalogueStepKind::SoundGroup: {
      const SoundGroupRow& row = soundGroupRows[size_t(s.row)];
      soundGroupRes(row.name, row.memberBase, row.minInterval);
      break;
    }
    case CatalogueStepKind::ApplySettings:
      global->settings.bFullScreenSetting = oxa->pOxaGraphics->bFullScreen;
      global->applySettings();
      break;
    case CatalogueStepKind::LanguageMode:
      settleLanguageMode();
      break;
    case CatalogueStepKind::CurrentLanguage:
      oxa->pLanguage->setCurrentLanguage(oxa->defaultLanguage);
      break;
    case CatalogueStepKind::FontTextures: {
      const FontTextureRow& row = fontTextureRows[size_t(s.row)];
      fontRes(row.textureBaseName, "", row.fileBase, "", false);
      break;
    }
    case CatalogueStepKind::Font:
      loadFont(fontRows[size_t(s.row)]);
      break;
    case CatalogueStepKind::Finish:
      // Every file handed in has been taken by now; nothing is left to decode.
      DecodeAhead::finish();
      // The start-up screens go over the loading screen, which stays finished beneath them.
      global->initPostLoader();
      bDone = true;
      break;
  }
}
