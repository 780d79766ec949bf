#pragma once
// What the story tests after a boss share: the game's own story screens on every client of the
// harness, the loader's fonts, a client's stack and its screens, and the check of a player who
// joined during the story.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "game/SessionHarness.h"
#include "game/app/GameState.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"

namespace storytest {

using gametest::SessionHarness;

// The game's own story screens for every stack but the new game's introduction, which shows
// none here, so that the game goes on at once. Installed before the harness, which otherwise
// shows no story screen at all. Their drawables are made on a graphics device: the harness
// runs with a window.
inline Context* laterStoryScreens(const OverlayStack::ScreenSpec& spec) {
  if (std::string_view(spec.name).starts_with("CutsceneIntro")) return nullptr;
  return OverlayStack::makeStoryScreen(spec);
}
struct LaterStories {
  LaterStories() { OverlayStack::standInMaker = laterStoryScreens; }
  ~LaterStories() { OverlayStack::standInMaker = nullptr; }
};

// The game state's fonts, as the loader sets them: the catalogue's, of the harness.
inline void storyFonts(SessionHarness& h) {
  GameState& s = *h.state;
  s.pFontTiny = h.resources->get<FontQuad>("fontTiny");
  s.pFontSmall = h.resources->get<FontQuad>("fontSmall");
  s.pFontSmallOutline = h.resources->get<FontQuad>("fontSmallOutline");
  s.pFontMedium = h.resources->get<FontQuad>("fontMedium");
  s.pFontLarge = h.resources->get<FontQuad>("fontLarge");
}

inline OverlayStack* stackOf(SessionHarness& h, NetRole& role) {
  return dynamic_cast<OverlayStack*>(h.rootOf(role)->getContextOverlay());
}

// The screens a client's stack holds, in playing order.
inline std::vector<Context*> screensOf(OverlayStack* stack) {
  std::vector<Context*> out;
  for (OxaBase* o = stack ? stack->screens.getFirstChild() : nullptr; o; o = static_cast<OxaBase*>(o->next))
    out.push_back(static_cast<Context*>(o));
  return out;
}

// A player who joins later holds every object of the server under its id and class, in the
// same state, with the generator in step. Its copies are not compared byte for byte once play
// goes on: the clocks it took from the join's copies as half floats (a ship's time in its
// state) run a little behind the server's. "" when so.
inline std::string joinerDivergence(SessionHarness& h, NetRole& late) {
  if (late.objectMap.size() != h.server->objectMap.size())
    return formatString("%zu objects, the server has %zu", late.objectMap.size(), h.server->objectMap.size());
  for (auto& [id, o] : h.server->objectMap) {
    OxaBase* mine = late.findObject(uint32_t(id));
    if (!mine) return formatString("object %d is missing", int(id));
    if (mine->getRuntimeClass() != o->getRuntimeClass()) return formatString("object %d has another class", int(id));
    if (mine->state != o->state) return formatString("object %d is in state %d, not %d", int(id), mine->state, o->state);
  }
  if (!(late.random == h.server->random)) return "the generator is out of step";
  return "";
}

}  // namespace storytest
