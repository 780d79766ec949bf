#pragma once
// The screen host with the widgets' resources, for the option items and the settings pages,
// with a plain screen at the bottom of its stack (so closing a page never empties it).
// The application's display settings match the test display, so that applying the settings
// (as the pages do when they close) leaves the display and the text shadows as they are; the
// time keeper is there for the frame pacing that applying restarts.
#include <memory>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Sound.h"
#include "ui/widgets/MenuScreen.h"

class SettingsFixture : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    engineservices::start(*engine, engineservices::TIME);
    openManager();
    GameSettings& s = app->settings;
    s.bFullScreenSetting = false;
    s.bVSyncSetting = gfx->bUseVSync;
    s.videoMode = 2;
    s.detail = 0;
    Context::attachTo(&screen, manager);
  }
  void TearDown() override {
    if (screen.owner) BasicLink::remove(&screen, manager);
    if (engine) engineservices::stop(*engine, engineservices::TIME);
    WidgetFixture::TearDown();
  }
  // Whether the click sound starts from now on: its last start is reset here.
  void listenForClick() { sounds[0]->lastStartTime = -1.0; }
  bool clickSounded() const { return sounds[0]->lastStartTime >= 0.0; }
  // A press and release at a point of a screen; whether the click sound was started.
  bool clickAt(Context* screen, float x, float y) {
    listenForClick();
    WidgetFixture::clickAt(screen, x, y);
    return clickSounded();
  }
  // A key's press in one frame and its release in the next.
  void pressKey(SDL_Scancode key) {
    sdlevents::key(key, true);
    frame(*manager);
    sdlevents::key(key, false);
    frame(*manager);
  }
  Context* top() const { return manager->getTopScreen(); }
  static std::vector<OxaBase*> childrenOf(const OxaBase* o) {
    std::vector<OxaBase*> list;
    for (OxaBase* c = o->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) list.push_back(c);
    return list;
  }
  MenuScreen screen;
};
