/*
 * Enters one maker function in the overlay stack under every cutscene name and the chapter map's
 * own. Since the maker is shared, it tells the map from the cutscenes by the name in the spec.
 */
#include "game/session/StoryScreens.h"

#include <string_view>

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/SoundStream.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneClasses.h"
#include "game/session/OverlayStack.h"

namespace {

constexpr const char* CHAPTER_MAP = "CutsceneChapterMap";

Context* makeStoryScreen(const OverlayStack::ScreenSpec& spec) {
  if (std::string_view(spec.name) == CHAPTER_MAP) {
    // A named stream is the program's own data: its absence is the look-up's fatal error.
    SoundStream* music = *spec.music ? oxa->pResourceManager->get<SoundStream>(spec.music) : nullptr;
    // The music is null when the spec's stream name is empty.
    return new CutsceneChapterMap(spec.leg, spec.flag != 0, music);
  }
  return createCutscene(spec.name);
}

}  // namespace

void enterStoryScreens() {
  // The table has no count: it ends at the entry whose name is null.
  for (const CutsceneClass* c = cutsceneClasses; c->name; ++c) OverlayStack::enterScreenMaker(c->name, &makeStoryScreen);
  OverlayStack::enterScreenMaker(CHAPTER_MAP, &makeStoryScreen);
}
