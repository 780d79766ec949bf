// The registration rules of the loading screen: how every resource is named and who owns it.
#include <cstdint>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "game/app/ResourceCatalogue.h"
#include "text/Language.h"
#include "text/TextRow.h"

// The container gets the resource as its child and the manager only an entry by name, so every
// resource entered here hangs under one parent.
void Loader::registerResource(std::string name, OxaBase* resource) {
  global->pResources->addChild(resource);
  oxa->pResourceManager->addResource(name, resource);
}

// Only the texture joins the container; its skins get names alone. A texture "x" with two skins is
// found as "x", "x:0" and "x:1".
void Loader::registerFrames(std::string name, Texture* texture) {
  registerResource(name, texture);
  for (size_t i = 0; i < texture->skins.size(); ++i)
    oxa->pResourceManager->addResource(formatString("%s:%d", name.c_str(), int(i)), texture->skins[i]);
}

void Loader::fontRes(std::string baseName, std::string prefix, std::string fontName, std::string codePage,
                     bool bRecordOnly) {
  FileManager* files = oxa->pFileManager;
  // Only an empty code page starts the recording round. The nested calls are meant to name their
  // page, so they skip this block and do not fan out again.
  if (codePage.empty()) {
    if (files->bCreateWad) {
      // Opening the files of every language's code page has them recorded for the archives.
      for (int language = 0; language < LANGUAGE_MAX; ++language)
        fontRes(baseName, prefix, fontName, oxa->pLanguage->texts[language][tid::LANGUAGECODEPAGE], true);
    }
    codePage = oxa->pLanguage->getText(tid::LANGUAGECODEPAGE);
  }
  // The current archive is shared state: it stays on the font archive for both series and is set
  // back before any return or further call, as later loads expect the main one.
  files->useWad(getArchivePath() + "." + codePage);
  struct Series {
    const char* fileFormat;
    const char* nameFormat;
  };
  const Series series[] = {{FONT_FILE_FORMAT, "%s%d"}, {FONT_EXTRA_FILE_FORMAT, "%sExtra%d"}};
  for (const Series& s : series) {
    // Numbers start at 1 and the first missing file ends the series: with files 1, 2 and 4, the
    // fourth is not reached.
    for (int i = 1;; ++i) {
      const std::string file = formatString(s.fileFormat, prefix.c_str(), codePage.c_str(), fontName.c_str(), i);
      if (!files->exists(file)) break;
      if (bRecordOnly) {
        delete new Texture(file, 0);
      } else {
        // 8 is a flag no texture operation reads; the glyph textures carry it all the same.
        registerResource(formatString(s.nameFormat, baseName.c_str(), i), new Texture(file, TEXTURE_HALVE | 8));
      }
    }
  }
  files->useWad(getArchivePath());
  if (bRecordOnly) return;
  // Glyph 1 of the plain series decides whether the page had the font. If it is absent, the
  // fallback page is tried under the same base name, and a miss there is an error.
  if (oxa->pResourceManager->find(formatString("%s1", baseName.c_str()), false)) return;
  if (codePage == FONT_CODE_PAGE_FALLBACK)
    OXA_ERROR(formatString("Could not find any 8-bit glyphs for font '%s'", fontName.c_str()));
  fontRes(baseName, prefix, fontName, FONT_CODE_PAGE_FALLBACK, false);
}

void Loader::soundGroupRes(std::string groupName, std::string memberBase, double minInterval) {
  SoundGroup* group = new SoundGroup(minInterval);
  registerResource(groupName, group);
  int i = 0;
  // The members must already be registered, without a gap from 1, and must be sounds, since the
  // cast is unchecked. With "a1", "a2" and "a4", the group for "a" holds two, and i ends as that
  // count.
  while (OxaBase* sound = oxa->pResourceManager->find(formatString("%s%d", memberBase.c_str(), i + 1), false)) {
    group->addSound(static_cast<Sound*>(sound));
    ++i;
  }
  OXA_ASSERT(i>0);
  logLine("Loader::soundGroupRes", "Creating sound group '%s' (%d sounds).", groupName.c_str(), i);
}
