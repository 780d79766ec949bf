/*
 * Plays a fixed sequence of story screens as one overlay. Only the kind number travels between
 * peers; when the stack arrives, each client builds that kind's screens as local children, while
 * the server holds none. The first child is the screen being shown. Ticking removes it once it is
 * done, enters the next one and marks the whole stack done when none is left.
 */
#include "game/session/OverlayStack.h"

#include <string_view>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SoundStream.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneClasses.h"
#include "game/app/GameState.h"
#include "game/session/MyRootObject.h"
#include "game/session/SessionScreen.h"
#include "platform/input/DirectInputKeys.h"

OXA_IMPLEMENT_HIDDEN_CLASS(OverlayStack, SkippableOverlay, makeRegisteredObject<OverlayStack>)

namespace {

using Spec = OverlayStack::ScreenSpec;

// Kinds 1 to 12: the introductions of planets 0 to 11; 13: the ending.
const std::vector<Spec> SEQUENCES[OverlayStack::KIND_ENDING] = {
    {{"CutsceneIntro1"}, {"CutsceneIntro2"}, {"CutsceneIntro3"}, {"CutsceneIntro4"}, {"CutsceneIntro5"},
     {"CutsceneIntro6"}},
    {{"CutsceneChapterMap", 0, 0, "musicTheme"}, {"CutsceneWingman"}},
    {{"CutsceneChapterMap", 1, 0, "musicTheme"}, {"CutsceneSplitUp"}},
    {{"CutsceneRuzDaveLeaves"}, {"CutsceneChapterMap", 2, 0, ""}},
    {{"CutsceneChapterMap", 3, 0, "musicTheme"}, {"CutsceneSpaceBurger"}},
    {{"CutsceneChapterMap", 4, 0, "musicTheme"}, {"CutsceneEggCity"}},
    {{"CutsceneEnterBlackHole"}, {"CutsceneChapterMap", 5, 1, ""}, {"CutsceneExitBlackHole"}},
    {{"CutsceneInvaderEnd"}, {"CutsceneChapterMap", 6, 1, ""}, {"CutsceneSupernova"}},
    {{"CutsceneSupernovaEnd"}, {"CutsceneChapterMap", 7, 1, "musicTheme"}, {"CutsceneReturnToViruvorGalaxy"}},
    {{"CutsceneBurgerHQIntro"}, {"CutsceneChapterMap", 8, 1, ""}, {"CutsceneBurgerHQ"}},
    {{"CutsceneMilkyWayIntro"}, {"CutsceneChapterMap", 9, 1, ""}, {"CutsceneMilkyWay"}},
    {{"CutsceneChapterMap", 10, 0, "musicTheme"}, {"CutsceneSolarSystem"}},
    {{"CutsceneWin1"}, {"CutsceneWin2"}, {"CutsceneTheEnd"}, {"CutsceneEndDroid"}},
};

// Has to match the name used in the table; these are the entries there that also carry a leg, a
// flag and a music name.
constexpr const char* CHAPTER_MAP = "CutsceneChapterMap";

}  // namespace

OXA_REMOTE_CALL(OverlayStackSetKindRPC, &OverlayStack::local_setKind, CallKind::Replicated,
                arg::Int<"overlay stack kind", OverlayStack::KIND_FIRST, OverlayStack::KIND_ENDING>)

OverlayStack::OverlayStack() = default;

// The screens are made locally by each client, so the stack takes them down itself.
OverlayStack::~OverlayStack() { screens.destroyChildren(); }

void OverlayStack::setKind(OverlayStack* stack, int32_t value) { OverlayStackSetKindRPC::send(stack, value); }

const std::vector<OverlayStack::ScreenSpec>& OverlayStack::screensOfKind(int32_t value) {
  // The kind indexes the table, where kind 1 is entry 0 and kind 13 entry 12, so any other value
  // must stop here.
  if (!isKind(value)) OXA_ERROR("Unknown overlay stack");
  return SEQUENCES[value - KIND_FIRST];
}

OverlayStack::ScreenMaker OverlayStack::standInMaker = nullptr;

// When standInMaker is set it replaces the making of every screen, the chapter map included.
Context* OverlayStack::makeScreen(const ScreenSpec& spec) { return standInMaker ? standInMaker(spec) : makeStoryScreen(spec); }

Context* OverlayStack::makeStoryScreen(const ScreenSpec& spec) {
  // The string_view compares the characters; two plain char pointers would compare addresses.
  if (std::string_view(spec.name) == CHAPTER_MAP) {
    // A named stream is the program's own data: its absence is the look-up's fatal error.
    SoundStream* music = *spec.music ? oxa->pResourceManager->get<SoundStream>(spec.music) : nullptr;
    return new CutsceneChapterMap(spec.leg, spec.flag != 0, music);
  }
  return createCutscene(spec.name);
}

Context* OverlayStack::currentScreen() const { return static_cast<Context*>(screens.getFirstChild()); }

void OverlayStack::serializeState(Packet* packet) {
  OxaBase::serializeState(packet);
  packet->doInt(kind);
  // Checked on arrival, because netPostReplicate looks the kind up and an unknown one would end in
  // an error there. Refusing the packet keeps the failure to this state.
  if (!packet->bWriting && packet->ok() && !isKind(kind)) {
    logWarning("OverlayStack::serializeState", "overlay stack kind %d is unknown; state refused.", kind);
    packet->fail("unknown overlay stack kind");
  }
}

void OverlayStack::netPostReplicate() {
  if (!THEROLE || netRole()->isServer()) return;
  // A maker that returns null only shortens the sequence; the other screens still play.
  for (const ScreenSpec& spec : screensOfKind(kind))
    if (Context* screen = makeScreen(spec)) screens.addChild(screen);
  // The switch from the game to the first screen happens under a full fade.
  if (SessionScreen* screen = SessionScreen::current()) screen->setFader(1.0f);
}

void OverlayStack::tickContents(double t, double frameDt) {
  SkippableOverlay::tickContents(t, frameDt);
  Context* current = currentScreen();
  if (current) {
    MyRootObject* root = MyRootObject::current();
    OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
    // While the chat line is open, keys belong to the text, so a typed fire key must not skip the
    // screen.
    if (input && !(root && root->isChatOpen())) {
      // A mouse player's fire is a mouse button: any of the four skips as the fire key does.
      bool skip = input->anyMouseButtonPressed();
      for (int b = 0; b < 4; ++b) skip = skip || input->isKeyPressed(KEY_JOY_BUTTON0 + b);
      // The two players on one computer have separate key sets, so each skips with its own fire
      // key.
      const int set = MyRootObject::isSecondLocalPlayer(netRole()) ? 1 : 0;
      const int32_t fire = gameState ? gameState->settings.keys[4][set] : 0;
      if (fire > 0 && fire < KEY_ENTRY_COUNT && input->isKeyPressed(fire)) skip = true;
      // Skipping only marks the screen done, so it leaves by the same path as one that ran to its
      // end.
      if (skip) current->bDone = true;
    }
    if (current->bDone) {
      current->onExit(true);
      screens.removeChild(current);
      // Forgotten before the delete: a later screen could be allocated at the same address and
      // would then pass for one already entered.
      if (enteredScreen == current) enteredScreen = nullptr;
      delete current;
    }
  }
  // Read again because the first screen may just have gone; its successor is entered and ticked in
  // this same frame.
  current = currentScreen();
  if (!current) {
    bDone = true;
    return;
  }
  // Holds once per screen, so onEnter is not repeated on later ticks.
  if (current != enteredScreen) {
    current->onEnter(true);
    if (SessionScreen* screen = SessionScreen::current()) screen->setFaderTarget(0.0f);
  }
  current->tickRoot(t, frameDt);
  enteredScreen = current;
}

void OverlayStack::renderContents() {
  OxaBase::render();
  if (Context* current = currentScreen()) current->renderRoot();
}

void OverlayStack::onExit(bool) {
  // A stack can be cleared in the middle of its sequence, and the screen showing then still gets
  // its exit. After a full run there is none left.
  if (Context* current = currentScreen()) current->onExit(true);
  OxaAudio* audio = oxa ? oxa->pOxaAudio : nullptr;
  if (audio && audio->pMusic) {
    // The fade needs the stream, so it is asked for before the pointer is dropped.
    audio->pMusic->setVolume(0.0f, 1.0);
    audio->pMusic = nullptr;
  }
}
