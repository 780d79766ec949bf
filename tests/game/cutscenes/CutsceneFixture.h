#pragma once
// The story screens on the real graphics path, with every picture, sound and piece of music
// they look up (plain white frames; short tones), the text table in English, the engine's
// frame clock moved by hand and the audio library on its silent device, mixed only on request.
// A screen's script is then run at a fixed step and what it does is written down as it
// happens: captions, speech, labels, sounds, portals, the cover and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/cutscenes/CutsceneFrames.h"
#include "engine/core/Context.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/SoundGroup.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/GlyphFontFixture.h"
#include "engine/media/LiveSoundChannels.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "game/app/GameState.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/effects/ChildGroup.h"
#include "game/effects/GlyphSprite.h"
#include "game/cutscenes/scenery/Portal.h"
#include "game/effects/SpeechBubble.h"
#include "platform/audio/Audio.h"
#include "platform/audio/OggTestTone.h"
#include "platform/audio/ScopedEnv.h"
#include "platform/audio/ScopedGlobalVolumes.h"
#include "platform/timer/Clock.h"
#include "text/Language.h"

namespace cutscenetest {

// A millisecond clock moved by hand.
struct HandClock : platform::ClockSource {
  uint32_t ms = 1000;
  int64_t counter() override { return 0; }
  int64_t counterFrequency() override { return 0; }
  uint32_t milliseconds() override { return ms; }
  void sleep(uint32_t) override {}
};

// The step of every scripted run: a power of two, so every cue time of the scripts lies on a
// tick exactly.
constexpr double STEP = 1.0 / 64.0;
// The tick of that step on which a cue at T fires.
inline double tickOf(double T) { return std::ceil(T / STEP) * STEP; }
constexpr const char* SOUND_NAMES[] = {"pop", "speechBeep", "speechBeep2", "plasmaMiss", "portalAppear", "portalDisappear",
                                       "rumble", "skid", "whistle", "cannonFire", "eggShellCrack", "eggSplat",
                                       "explosionBoss", "explosionMetalLarge", "viruvorPluck", "droppingsSound",
                                       "supernovaBlast", "hyperspaceEngine", "bubblePop", "electricSpark2", "droidBeep"};
// The loops among them, which a story screen keeps on a member channel.
inline bool loops(const std::string& name) { return name == "plasmaMiss" || name == "rumble"; }
// A fiftieth of a second long, shorter than the end droid's closest beeps: each beep is heard
// alone.
inline uint32_t toneFrames(const std::string& name) { return name == "droidBeep" ? 441 : 22050; }

class CutsceneFixture : public CutsceneFrames {
 protected:
  void SetUp() override {
    CutsceneFrames::SetUp();
    engineservices::Options o;
    o.clock = &clock;
    o.settingsFile = folder + "/BVM.cfg";
    engineservices::start(*engine, engineservices::TIME | engineservices::SETTINGS | engineservices::AUDIO, o);
    engine->maxFrameDuration = 0.5;  // the engine setting's default
    // Only what a test mixes is heard.
    platform::audio::free();
    ASSERT_TRUE(platform::audio::init(0, 22050, 0, nullptr));
    state = std::make_unique<GameState>();
    state->pFontLarge = state->pFontSmall = font.get();
    state->pFontSmallOutline = font.get();
    language = std::make_unique<Language>();
    engine->pLanguage = language.get();
    language->setCurrentLanguage(0);
    for (const char* name : {"galaxy:0", "glint:0", "sun:0", "godcorona1:0", "godcorona2:0", "earth:0", "portal:0",
                             "deathstar:0", "planets:0", "planets:1", "planets:2", "planets:3", "eggCannonCutscene:0", "eggCannonCutscene:1",
                             "bossEggCannon:0", "bossEggCannon:1", "spark:1", "sparkB:1", "mapMarker:0",
                             "crabWreck:0", "bossEggCity:0", "sputnik:0", "ringB:0", "lightshard:0",
                             "supernovaPlanet:0", "sparkB:0", "flareMy:0"})
      engine->pResourceManager->addResource(name, white->skins[0]);
    addFrames("spaceship360", 9);
    addFrames("spaceshipHensolo360", 16);
    addFrames("spaceBurger", 3);
    addFrames("viruvorPuppet", 8);
    addTextureOnly("eggCityFrags", 6);
    addFrames("exhaustSpaceship", 4);
    addTextureOnly("deathstar", 2);
    addTextureOnly("eggCannonEgg", 1);
    addTextureOnly("ladder", 1);
    // The droid of the burger headquarters and of the ending in its six looks, and the food it
    // hauls.
    addFrames("droidCutscene", 6);
    addTextureOnly("droidEngine", 4);
    addTextureOnly("food", 10);
    engine->pResourceManager->addResource("bubble:0", white->skins[0]);
    engine->pResourceManager->addResource("fontMedium", font.get());
    for (const char* name : SOUND_NAMES) {
      const std::string path = folder + "/" + name + ".ogg";
      writeBytes(path, testsupport::oggTone(1, 22050, 441, 0.5f, toneFrames(name)));
      sounds.push_back(std::make_unique<Sound>(path, loops(name) ? SOUND_LOOP : 0u, 4));
      engine->pResourceManager->addResource(name, sounds.back().get());
    }
    plucks = std::make_unique<SoundGroup>();
    plucks->addSound(sound("viruvorPluck"));
    engine->pResourceManager->addResource("viruvorPlucks", plucks.get());
    for (const char* name : {"musicTheme", "musicEggCannon", "soundSuspense", "soundHallelujah", "musicWin"}) {
      const std::string path = folder + "/" + name + ".ogg";
      writeBytes(path, testsupport::oggTone(1, 22050, 441, 0.5f, 22050 * 4));
      streams.push_back(std::make_unique<SoundStream>(path, SOUNDSTREAM_LOOP));
      engine->pResourceManager->addResource(name, streams.back().get());
    }
    coverTargets().clear();
    cutsceneServices.setCoverTarget = [](float target) { coverTargets().push_back(target); };
  }
  void TearDown() override {
    cutsceneServices = CutsceneServices{};
    streams.clear();
    plucks.reset();
    sounds.clear();
    engine->pLanguage = nullptr;
    language.reset();
    state.reset();
    engineservices::stop(*engine, engineservices::AUDIO | engineservices::SETTINGS | engineservices::TIME);
    CutsceneFrames::TearDown();
  }

  static std::vector<float>& coverTargets() {
    static std::vector<float> targets;
    return targets;
  }
  void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  Sound* sound(const char* name) { return engine->pResourceManager->get<Sound>(name); }
  SoundStream* stream(const char* name) { return engine->pResourceManager->get<SoundStream>(name); }
  std::string text(TextId id) const { return language->getText(id); }
  // The glyphs a caption of this text is built from: every symbol but the line breaks.
  int symbols(TextId id) const {
    std::string s = text(id);
    // Colour markup is read, not drawn.
    for (size_t at; (at = s.find('\x1e')) != std::string::npos;) s.erase(at, s.find('}', at) + 1 - at);
    return font->countSymbols(s) - int(std::count(s.begin(), s.end(), '|'));
  }

  // One frame of the engine: the frame clock and the running clock both move by dt.
  void frame(Context* screen, double dt) {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += dt;
    clock.ms += uint32_t(std::lround(dt * 1000.0));
    screen->tickRoot(0, 0);
  }

  // What a script did, each line "<time> <what>", in the order it happened.
  struct Recorder {
    std::vector<std::string> lines;
    std::set<OxaBase*> seen;  // the sprite layer after the last tick
    std::vector<std::pair<Sound*, double>> lastStart;  // in the order of SOUND_NAMES
    OxaBase* captionGlyph = nullptr;
    size_t covers = 0;
    bool bDone = false;
  };
  void note(Recorder& r, double t, const std::string& what) { r.lines.push_back(formatString("%.4g %s", t, what.c_str())); }
  // Runs the screen from where it stands to `until` seconds of its clock in steps of STEP,
  // noting after every tick what is new.
  void runTo(Cutscene* c, Recorder& r, double until, double step = STEP) {
    if (r.lastStart.empty())
      for (const char* name : SOUND_NAMES) r.lastStart.emplace_back(sound(name), sound(name)->lastStartTime);
    if (c->time == 0)  // what the constructor made is the scene, not a script step
      for (OxaBase* o = c->pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) r.seen.insert(o);
    while (c->time + 1e-9 < until) {
      frame(c, step);
      const double t = c->time;
      OxaBase* first = c->pCaption->getFirstChild();
      auto* g = static_cast<GlyphSprite*>(first);
      // A new caption's first glyph starts at once and has lived one tick; the glyphs of an
      // old one leave from the front, later starters first in line.
      if (g && g != r.captionGlyph && g->startTime == 0 && g->timeInState < 1.5 * step) {
        note(r, t, formatString("caption %d glyphs %gs", BasicLink::count(c->pCaption), g->duration));
      }
      r.captionGlyph = first;
      // New is what was not in the layer a tick ago (a new drawable may reuse a gone one's memory).
      std::set<OxaBase*> now;
      for (OxaBase* o = c->pSpriteLayer->getFirstChild(); o; o = static_cast<OxaBase*>(o->next)) {
        now.insert(o);
        if (r.seen.count(o)) continue;
        if (auto* b = dynamic_cast<SpeechBubble*>(o))
          note(r, t, formatString("%s %gs", b->variant == 1 ? "label" : b->textColour == 0xFFFF8000u ? "alt" : "bubble",
                                  b->timeLeft + step));
        else if (dynamic_cast<Portal*>(o))
          note(r, t, "portal");
        else
          note(r, t, "drawable");
      }
      r.seen = std::move(now);
      for (auto& [s, last] : r.lastStart) {
        if (s->lastStartTime == last) continue;
        last = s->lastStartTime;
        note(r, t, "sound " + engine->pResourceManager->getName(s));
      }
      for (; r.covers < coverTargets().size(); ++r.covers) note(r, t, formatString("cover %g", coverTargets()[r.covers]));
      if (c->bDone && !r.bDone) note(r, t, "done");
      r.bDone = c->bDone;
    }
  }

  testsupport::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  testsupport::ScopedGlobalVolumes fullVolume;  // the mixes are measured at it
  HandClock clock;
  std::unique_ptr<GameState> state;
  std::unique_ptr<Language> language;
  std::vector<std::unique_ptr<Sound>> sounds;
  std::unique_ptr<SoundGroup> plucks;
  std::vector<std::unique_ptr<SoundStream>> streams;
};

}  // namespace cutscenetest
