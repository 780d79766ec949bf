#pragma once
// What the widgets need besides the screens' engine: the frame textures of the menu widgets
// (every texel naming itself through the pattern image), the application's four fonts as
// glyph textures of known sizes, the click and pop sounds (without sample) and the text table.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../platform/SdlEvents.h"
#include "UiFixture.h"
#include "engine/media/Camera.h"
#include "engine/core/BasicLink.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Sound.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/MenuButton.h"

template <typename Base>
class WithWidgets : public Base {
 protected:
  // Glyph sizes of the test fonts: every symbol 0 to 127 one solid white cell.
  struct FontSize {
    int width, height;
  };
  static constexpr FontSize TINY{3, 5}, SMALL{4, 6}, MEDIUM{6, 10}, LARGE{8, 16};

  // Frames 64 x 32 stacked: "gui-game-editbox" frame and glow, "gui-game-button" frame, glow
  // and lit panel.
  void addWidgetResources() {
    engineservices::start(*this->engine, engineservices::LANGUAGE);
    language = this->engine->pLanguage;
    language->setCurrentLanguage(0);
    editbox = this->addTexture("gui-game-editbox", 64, 64, {{0, 0, 64, 32}, {0, 32, 64, 32}});
    button = this->addTexture("gui-game-button", 64, 96, {{0, 0, 64, 32}, {0, 32, 64, 32}, {0, 64, 64, 32}});
    this->app->pFontTiny = makeFont("testFontTiny", TINY);
    this->app->pFontSmall = makeFont("testFontSmall", SMALL);
    this->app->pFontMedium = makeFont("testFontMedium", MEDIUM);
    this->app->pFontLarge = makeFont("testFontLarge", LARGE);
    for (const char* name : {"mouseClick", "pop"}) {
      sounds.push_back(std::make_unique<Sound>());
      this->resources->addResource(name, sounds.back().get());
    }
  }
  // The screen host of the application, with a one-frame pointer.
  ContextManager* openManager() {
    this->addTexture("mousePointer", 8, 8);
    this->app->pContextManager = manager = new ContextManager();
    return manager;
  }
  void TearDown() override {
    if (manager) {
      // Screens left on the stack belong to the tests that opened them; boxes are the host's.
      for (BasicLink* l = manager->firstChild; l;) {
        BasicLink* next = l->next;
        if (static_cast<Context*>(l)->bDeleteWhenDone) delete l;
        l = next;
      }
      delete manager;
      this->app->pContextManager = nullptr;
    }
    fonts.clear();
    sounds.clear();
    if (this->engine) engineservices::stop(*this->engine, engineservices::LANGUAGE);
    language = nullptr;
    Base::TearDown();
  }

  // The pointer onto a point of a screen's world.
  void pointAt(Context* screen, float x, float y) {
    const Vector3 p = screen->camera->worldToScreen(x, y, 0.0f);
    this->input->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  // A press of the left button in one frame and its release in the next.
  void click(Context& root) {
    sdlevents::button(SDL_BUTTON_LEFT, true);
    this->frame(root);
    sdlevents::button(SDL_BUTTON_LEFT, false);
    this->frame(root);
  }
  // A click on a point of a screen's world, through the screen host.
  void clickAt(Context* screen, float x, float y) {
    pointAt(screen, x, y);
    click(*manager);
  }
  // The dialog box in front, if one is.
  DialogBox* box() { return dynamic_cast<DialogBox*>(manager->getTopScreen()); }
  // A click on the box's first (0) or second (1) button.
  void answer(int which) {
    DialogBox* b = box();
    ASSERT_NE(b, nullptr);
    MenuButton* choice = which == 0 ? b->pButton1 : b->pButton2;
    clickAt(b, choice->position.x, choice->position.y);
  }
  // The screen rectangle (left, top, bottom, right; exclusive) of the pixels of one colour
  // inside a search rectangle; all zero when there are none.
  Rect extentOf(const MemoryImageFile& img, uint32_t colour, Rect in = Rect{0, 0, 600, 800}) {
    Rect r{in.right, in.bottom, 0, 0};
    for (int y = in.top; y < in.bottom; ++y)
      for (int x = in.left; x < in.right; ++x)
        if (this->at(img, x, y) == colour) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.right == 0 ? Rect{} : r;
  }

  FontQuad* makeFont(const std::string& name, FontSize size) {
    std::vector<std::vector<int>> frames;
    for (int s = 0; s < 128; ++s) frames.push_back({(s % 16) * (size.width + 1), (s / 16) * (size.height + 1), size.width, size.height});
    Texture* t = this->addTexture(name, 16 * (size.width + 1), 8 * (size.height + 1), frames, [](int, int) { return 0xFFFFFFFFu; });
    fonts.push_back(std::make_unique<FontQuad>());
    fonts.back()->addSourceTexture(t, 0);
    return fonts.back().get();
  }

  Texture* editbox = nullptr;
  Texture* button = nullptr;
  ContextManager* manager = nullptr;
  Language* language = nullptr;
  std::vector<std::unique_ptr<FontQuad>> fonts;
  std::vector<std::unique_ptr<Sound>> sounds;
};

class WidgetFixture : public WithWidgets<UiFixture> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    addWidgetResources();
  }
};
