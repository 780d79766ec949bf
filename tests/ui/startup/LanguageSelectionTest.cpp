/*
 * Drives the language selection screen through a real context manager: a mask on the engine picks
 * the flags, the pointer lights one up, and a press stores its index in engine->defaultLanguage
 * and closes the screen. Each test opens a screen through the fixture, sets pointer and button
 * input, then runs frames, since input takes effect only when a frame runs. A chosen screen is
 * marked done in one frame and deleted by the manager in the next, so pointers to it and its flags
 * hold only until then.
 */
#include "ui/startup/LanguageSelection.h"

#include <vector>

#include "../../platform/SdlEvents.h"
#include "../UiFixture.h"
#include "engine/media/Camera.h"
#include "engine/media/Skin.h"
#include "ui/widgets/ContextManager.h"
#include "ui/startup/LanguageFlags.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// Where one flag is expected: its language index, counted from 0, and its position in the screen's
// world, with y pointing up.
struct Spot {
  int language;
  float x, y;
};

// Fourteen 32 x 22 frames: flag (dark red) and highlight (white) of each of the seven languages.
class LanguageSelectionTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    addTexture("mousePointer", 32, 16, {{0, 0, 8, 8}});
    std::vector<std::vector<int>> frames;
    // Eight frames fit in a row of the 256 wide texture, so frame 8, the flag of language 4,
    // starts the second row at (0, 22). Eight is even, so flags keep to the even columns in both
    // rows and the colour can depend on x alone.
    for (int i = 0; i < 14; ++i) frames.push_back({(i % 8) * 32, (i / 8) * 22, 32, 22});
    flagTexture = addTexture("languageFlags", 256, 64, frames,
                             [](int x, int) { return x % 64 < 32 ? 0xFF800000u : 0xFFFFFFFFu; });
    app->pContextManager = manager = new ContextManager();
  }
  // Keeps the order of the child list. A child of another type becomes a null entry instead of
  // being dropped, so it still shows up in the size and null checks.
  std::vector<LanguageFlags*> flagsOf(Context* screen) {
    std::vector<LanguageFlags*> out;
    for (BasicLink* l = screen->firstChild; l; l = l->next) out.push_back(dynamic_cast<LanguageFlags*>(l));
    return out;
  }
  MenuScreen* open(const std::string& mask) {
    // The mask must be on the engine before the screen is filled, because the flags are chosen
    // from it.
    engine->languageMask = mask;
    MenuScreen* screen = new MenuScreen();
    openLanguageSelection(screen);
    Context::attachTo(screen, manager);
    return screen;
  }
  // The pointer onto a point of the screen's world.
  void pointAt(Context* screen, float x, float y) {
    // Mouse positions are in pixels with y counted up from the bottom edge, so world (0, -50)
    // becomes (400, 250).
    const Vector3 p = screen->camera->worldToScreen(x, y, 0.0f);
    input->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  Texture* flagTexture = nullptr;
  ContextManager* manager = nullptr;
};

}  // namespace

// Up to three flags stand in one column at x 0; the larger sets here use two columns at x -50 and
// 50, filled left to right and then down, with rows 100 apart and centred on y 0. Mask 1011100
// offers 0, 2, 3 and 4, which gives rows at 50 and -50 and puts language 2 at (50, 50). An odd
// last flag stays in the left column.
TEST_F(LanguageSelectionTest, TheMaskChoosesTheFlagsAndTheGridPlacesThem) {
  const struct {
    std::string mask;
    std::vector<Spot> spots;
  } cases[] = {
      {"110000", {{0, 0, 50}, {1, 0, -50}}},
      {"",
       {{0, -50, 150}, {1, 50, 150}, {2, -50, 50}, {3, 50, 50}, {4, -50, -50}, {5, 50, -50}, {6, -50, -150}}},
      // Offering nothing would leave no way off the screen.
      {"0000000",
       {{0, -50, 150}, {1, 50, 150}, {2, -50, 50}, {3, 50, 50}, {4, -50, -50}, {5, 50, -50}, {6, -50, -150}}},
      {"0001", {{3, 0, 0}}},
      {"1011100", {{0, -50, 50}, {2, 50, 50}, {3, -50, -50}, {4, 50, -50}}},
      {"111", {{0, 0, 100}, {1, 0, 0}, {2, 0, -100}}},
      // Only a '1' offers; characters past the seventh column are no language.
      {"01x1111111", {{1, -50, 100}, {3, 50, 100}, {4, -50, 0}, {5, 50, 0}, {6, -50, -100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mask \"" + c.mask + "\"");
    MenuScreen* screen = open(c.mask);
    std::vector<LanguageFlags*> flags = flagsOf(screen);
    ASSERT_EQ(flags.size(), c.spots.size());
    for (size_t i = 0; i < flags.size(); ++i) {
      ASSERT_NE(flags[i], nullptr);
      const Spot& s = c.spots[i];
      EXPECT_EQ(flags[i]->language, s.language);
      EXPECT_EQ(flags[i]->position, Vector3(s.x, s.y, 0));
      EXPECT_EQ(flags[i]->highlight->position, flags[i]->position);
      EXPECT_EQ(flags[i]->pSkin, flagTexture->skins[size_t(2 * s.language)]);
      EXPECT_EQ(flags[i]->highlight->pSkin, flagTexture->skins[size_t(2 * s.language + 1)]);
    }
    // Closing the screen here lets the next case open on a manager without the previous one.
    screen->bDone = true;
    frame(*manager);  // the manager deletes it
  }
}

TEST_F(LanguageSelectionTest, ScreenSettingsAndThePointerStartAtTheLowerRight) {
  input->mousePosition = Vector3(400, 300, 360);
  MenuScreen* screen = open("");
  EXPECT_TRUE(screen->bDeleteWhenDone);
  EXPECT_FALSE(screen->bEscapeEnds);
  EXPECT_TRUE(screen->bHideFrameRate);
  EXPECT_EQ(screen->background, nullptr);
  EXPECT_EQ(screen->clearColor, 0xFF001030u);
  // (320, -240) of the screen's world is 80 units in from the right and 60 up from the bottom.
  EXPECT_EQ(input->mousePosition, Vector3(720, 60, 360));
  // pointerPosition is checked after a frame has turned the moved mouse position back into world
  // units.
  frame(*manager);
  EXPECT_NEAR(screen->pointerPosition.x, 320.0f, 1e-3);
  EXPECT_NEAR(screen->pointerPosition.y, -240.0f, 1e-3);
  for (LanguageFlags* f : flagsOf(screen)) EXPECT_FALSE(f->bHovered) << f->language;
}

TEST_F(LanguageSelectionTest, TheFlagUnderThePointerLightsUpAndGoesBackWhenLeft) {
  MenuScreen* screen = open("");
  std::vector<LanguageFlags*> flags = flagsOf(screen);
  // The flag is 32 x 22 around (50, 50), so (60, 45) is off its centre but within its edges.
  pointAt(screen, 50 + 10, 50 - 5);  // inside language 3's flag
  frame(*manager);
  for (LanguageFlags* f : flags) {
    EXPECT_EQ(f->bHovered, f->language == 3) << f->language;
    EXPECT_EQ(f->highlight->color >> 24, f->language == 3 ? 0xFFu : 0x80u) << f->language;
  }
  pointAt(screen, 0, 100);  // between the flags
  frame(*manager);
  EXPECT_FALSE(flags[3]->bHovered);
  EXPECT_EQ(flags[3]->highlight->color >> 24, 0x80u);
  // Hovering alone must not choose a language.
  EXPECT_EQ(engine->defaultLanguage, -1);
}

TEST_F(LanguageSelectionTest, EscapeAndClicksBesideTheFlagsLeaveTheScreenOpen) {
  engine->defaultLanguage = -1;
  MenuScreen* screen = open("");
  pointAt(screen, 200, 0);
  sdlevents::key(SDL_SCANCODE_ESCAPE, true);
  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame(*manager);
  sdlevents::key(SDL_SCANCODE_ESCAPE, false);
  sdlevents::button(SDL_BUTTON_LEFT, false);
  frame(*manager);
  // A done screen is removed one frame later, so this extra frame would expose a wrongly closed
  // one. The top screen is compared first, before anything is read through the pointer.
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), screen);
  EXPECT_FALSE(screen->bDone);
  EXPECT_EQ(engine->defaultLanguage, -1);
}

TEST_F(LanguageSelectionTest, APressOnAFlagChoosesItsLanguageAndClosesTheScreen) {
  engine->defaultLanguage = -1;
  Context below;
  Context::attachTo(&below, manager);
  MenuScreen* screen = open("110000");
  pointAt(screen, 0, -50);  // language 1
  frame(*manager);
  EXPECT_EQ(engine->defaultLanguage, -1);
  // The right button chooses as well as the left.
  sdlevents::button(SDL_BUTTON_RIGHT, true);
  frame(*manager);
  EXPECT_EQ(engine->defaultLanguage, 1);
  EXPECT_TRUE(screen->bDone);
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), &below);  // closed and deleted by the manager
  // The context is a local of this test, so it has to be unlinked before it goes out of scope.
  BasicLink::remove(&below, manager);
}

// A touchpad tap: the press and the release both arrive before the next frame.
TEST_F(LanguageSelectionTest, ATapWithinOneFrameChoosesTheFlag) {
  engine->defaultLanguage = -1;
  MenuScreen* screen = open("110000");
  pointAt(screen, 0, 50);  // language 0
  frame(*manager);
  // The button is up again when the frame runs, so looking only at whether it is held would miss
  // the tap.
  sdlevents::button(SDL_BUTTON_LEFT, true);
  sdlevents::button(SDL_BUTTON_LEFT, false);
  frame(*manager);
  EXPECT_EQ(engine->defaultLanguage, 0);
  EXPECT_TRUE(screen->bDone);
}

// The highlight shows at half strength, fully under the pointer, over the screen's dark blue.
TEST_F(LanguageSelectionTest, TheHighlightIsDrawnOverTheFlagAtHalfOrFullStrength) {
  MenuScreen* screen = open("1");
  auto centreAndCorner = [&](uint32_t& centre, uint32_t& corner) {
    frame(*manager);
    screen->renderRoot();
    auto image = grab();
    centre = at(*image, 400, 300);
    corner = at(*image, 10, 10);
  };
  uint32_t centre = 0, corner = 0;
  centreAndCorner(centre, corner);
  EXPECT_TRUE(near(corner, 0xFF001030u, 2)) << std::hex << corner;
  // White at alpha 0x80 over the dark red 0x800000 gives about 128 + 127 / 2 = 191 in red and 127
  // in green and blue.
  EXPECT_TRUE(near(centre, 0xFFBF7F7Fu, 4)) << std::hex << centre;
  pointAt(screen, 0, 0);
  centreAndCorner(centre, corner);
  EXPECT_TRUE(near(centre, 0xFFFFFFFFu, 2)) << std::hex << centre;
}
