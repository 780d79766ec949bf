#include "ui/startup/ContextAutoConfigure.h"

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "../../platform/SdlEvents.h"
#include "../UiFixture.h"
#include "engine/media/Skin.h"
#include "game/app/TextureCatalogue.h"
#include "ui/widgets/ContextManager.h"

namespace {

const char* const SECTION = "ContextAutoConfigure";

// A test card that lets the test play a device's part around its drawing: states changed
// just before it draws, or the device lost just after, as a display change in the middle of
// the measurement would.
class HookedCard : public Skin {
 public:
  HookedCard(Skin* card, std::function<void()> before, std::function<void()> after)
      : card(card), before(std::move(before)), after(std::move(after)) {}
  void draw(Renderable* owner) override {
    if (before) before();
    card->draw(owner);
    if (after) after();
  }
  Skin* card;
  std::function<void()> before, after;
};

// The screen on a stack above a plain screen, as the game stacks it above the menus; frames
// run as the engine runs them (tick, then the scene). The test cards are the generated ones
// unless a test paints its own.
class AutoConfigureTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    addTexture("mousePointer", 32, 16, {{0, 0, 8, 8}, {8, 0, 8, 8}, {16, 0, 8, 8}});
    manager = std::make_unique<ContextManager>();
    below = std::make_unique<Context>();
    below->bShowPointer = false;
    Context::attachTo(below.get(), manager.get());
  }
  void TearDown() override {
    manager.reset();
    screen.reset();
    below.reset();
    hooked.reset();
    UiFixture::TearDown();
  }

  // The generated cards, as the loader reads them from the data set.
  Texture* generatedCards() {
    const TextureRow* row = findTextureRow("autoConfigure");
    Texture* t = new Texture(std::string(BVM_DATA_TREE) + "/" + row->file, row->flags);
    textures.push_back(t);
    return t;
  }
  // Cards laid out as the generated ones (four 16 x 16 frames in a row: red, green and blue
  // behind frame 0), frame 0 painted by the test.
  Texture* paintedCards(const std::function<uint32_t(int, int)>& frame0) {
    const std::string path = writeImage("cards.tga", 64, 16, [&](int x, int y) {
      static const uint32_t fill[4] = {0, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
      return x < 16 ? frame0(x, y) : fill[x / 16];
    });
    std::string ini;
    for (int i = 0; i < 4; ++i) ini += formatString("[Skin %d]\nleft=%d\ntop=0\nwidth=16\nheight=16\n", i, i * 16);
    writeText(path + ".ini", ini);
    Texture* t = new Texture(path, 0);
    textures.push_back(t);
    return t;
  }
  // Registered as the loader does: the texture, its frames, the catalogue's skin alignments;
  // one frame may be replaced by a hooked copy.
  void registerCards(Texture* t, int hookedFrame = -1, std::function<void()> before = nullptr,
                     std::function<void()> after = nullptr) {
    for (const TextureAlignmentRow& a : textureAlignmentRows) {
      if (std::strcmp(a.texture, "autoConfigure") != 0) continue;
      for (size_t i = 0; i < t->skins.size(); ++i)
        if (a.skin == ALIGN_EVERY_SKIN || a.skin == int(i)) t->skins[i]->setAlignment(a.code);
    }
    resources->addResource("autoConfigure", t);
    for (size_t i = 0; i < t->skins.size(); ++i) {
      Skin* frame = t->skins[i];
      if (int(i) == hookedFrame) {
        hooked = std::make_unique<HookedCard>(frame, std::move(before), std::move(after));
        frame = hooked.get();
      }
      resources->addResource(resourceFrameName("autoConfigure", int(i)), frame);
    }
  }

  void unregisterCards() {
    for (int i = -1; i < 4; ++i) {
      const std::string name = i < 0 ? "autoConfigure" : resourceFrameName("autoConfigure", i);
      auto found = resources->map.find(name);
      if (found == resources->map.end()) continue;
      resources->reverseMap.erase(found->second);
      resources->map.erase(found);
    }
  }

  ContextAutoConfigure* open() {
    screen = std::make_unique<ContextAutoConfigure>();
    screen->bDeleteWhenDone = false;  // its fields are read after it has closed
    Context::attachTo(screen.get(), manager.get());
    return screen.get();
  }
  void runFrame() {
    frame(*manager);
    gfx->dxDevice->BeginScene();
    manager->renderRoot();
    gfx->dxDevice->EndScene();
  }
  // The number of frames the screen was drawn in before the stack closed it; -1 if it stays.
  int runUntilClosed(int limit = 12) {
    for (int n = 0; n < limit; ++n) {
      runFrame();
      if (manager->getTopScreen() != screen.get()) return n;
    }
    return -1;
  }

  // The screen's log lines, "function(): text", in order.
  std::vector<std::string> screenLog() const {
    std::vector<std::string> lines;
    std::istringstream in(log());
    for (std::string line; std::getline(in, line);) {
      size_t at = line.find("ContextAutoConfigure::");
      if (at == std::string::npos) continue;
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      lines.push_back(line.substr(at));
    }
    return lines;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : screenLog()) n += l == line;
    return n;
  }
  void setAlignment(float x, float y, float z) {
    gfx->texelAlignment[0] = x, gfx->texelAlignment[1] = y, gfx->texelAlignment[2] = z;
  }
  void expectAlignment(float x, float y, float z, const std::string& label) {
    EXPECT_EQ(gfx->texelAlignment[0], x) << label;
    EXPECT_EQ(gfx->texelAlignment[1], y) << label;
    EXPECT_EQ(gfx->texelAlignment[2], z) << label;
  }
  DWORD stageState(D3DTEXTURESTAGESTATETYPE type) {
    DWORD v = 0;
    gfx->dxDevice->GetTextureStageState(0, type, &v);
    return v;
  }

  std::unique_ptr<ContextManager> manager;
  std::unique_ptr<Context> below;
  std::unique_ptr<ContextAutoConfigure> screen;
  std::unique_ptr<HookedCard> hooked;
};

const std::string RENDER = "ContextAutoConfigure::renderContents(): ";
const std::string EXIT = "ContextAutoConfigure::onExit(): ";

}  // namespace

// Each key is written with its default when missing, then read; neither is written again.
// Without the pause the screen hides the pointer and ignores Escape; its camera makes a unit
// one back-buffer pixel.
TEST_F(AutoConfigureTest, SettingsKeysWithTheirDefaults) {
  struct Case {
    const char* file;  // the section's lines already in the file
    bool autoConfigure, pause;
    const char* autoKey;
    const char* pauseKey;
  };
  for (const Case& c : {Case{"", true, false, "Yes", "No"},
                        Case{"bPauseAutoConfigure=Yes\n", true, true, "Yes", "Yes"},
                        Case{"bAutoConfigure=No\n", false, false, "No", "No"}}) {
    engine->pSettings->sections.erase(SECTION);
    engine->pSettings->parse(std::string("[ContextAutoConfigure]\n") + c.file);
    ContextAutoConfigure s;
    EXPECT_EQ(s.bAutoConfigure, c.autoConfigure) << c.file;
    EXPECT_EQ(s.bPauseAutoConfigure, c.pause) << c.file;
    EXPECT_EQ(engine->pSettings->getString(SECTION, "bAutoConfigure"), c.autoKey) << c.file;
    EXPECT_EQ(engine->pSettings->getString(SECTION, "bPauseAutoConfigure"), c.pauseKey) << c.file;
    EXPECT_EQ(s.bShowPointer, c.pause) << c.file;
    EXPECT_EQ(s.bEscapeEnds, c.pause) << c.file;
    EXPECT_TRUE(s.bDeleteWhenDone);
    EXPECT_EQ(s.camera->position.z, -400.0f);
  }
}

// Turned off, the screen closes on its first frame without touching the cards (none exist
// here) and its closing stores the zero alignment.
TEST_F(AutoConfigureTest, TurnedOffClosesAtOnceAndStoresZero) {
  engine->pSettings->setBool(SECTION, "bAutoConfigure", false);
  setAlignment(0.5f, -0.5f, 0.0f);
  open();
  EXPECT_EQ(runUntilClosed(), 1);
  EXPECT_EQ(screen->frameCount, 0);
  expectAlignment(0, 0, 0, "off");
  EXPECT_EQ(screenLog(), (std::vector<std::string>{
                             EXIT + "Best intensity is 0.000000, found at texel adjustment (-0.000000,-0.000000).",
                             EXIT + "bBrokenAlphaOp: false", EXIT + "bTFACTORSupport: false"}));
}

// The first two frames draw nothing; a non-zero alignment (any of the three) is zeroed on the
// third and the test runs on the fourth, with the same result.
TEST_F(AutoConfigureTest, NonZeroAlignmentCostsOneFrame) {
  registerCards(generatedCards());
  struct Case {
    float x, y, z;
    int frames;
  };
  for (const Case& c : {Case{0, 0, 0, 3}, Case{0.5f, -0.5f, 0, 4}, Case{0, 0, 0.25f, 4}}) {
    const std::string label = formatString("(%g,%g,%g)", c.x, c.y, c.z);
    const int zeroingBefore = count(RENDER + "Zeroing texel alignment.");
    setAlignment(c.x, c.y, c.z);
    gfx->clear(0xFF00FF00);
    open();
    runFrame();
    runFrame();
    EXPECT_FALSE(screen->bDone) << label;
    std::unique_ptr<MemoryImageFile> untouched = grab();
    EXPECT_EQ(at(*untouched, 400, 300), 0xFF00FF00u) << label;
    EXPECT_EQ(at(*untouched, 10, 10), 0xFF00FF00u) << label;
    EXPECT_EQ(runUntilClosed() + 2, c.frames) << label;
    EXPECT_EQ(count(RENDER + "Zeroing texel alignment.") - zeroingBefore, c.frames - 3) << label;
    expectAlignment(0.5f, -0.5f, 0, label);
    EXPECT_EQ(screen->frameCount, c.frames) << label;
  }
}

// The whole run on the offscreen device with the generated cards: the device puts pixel
// centres on whole coordinates as the original did, so the brightest copy is the one shifted
// half a pixel left and up, and the stored alignment is the usual (0.5, -0.5). The layer
// honours the texture factor and the alpha of the colour operation. The picture ends black
// and the global render state is back.
TEST_F(AutoConfigureTest, MeasuresTheOffscreenDevice) {
  registerCards(generatedCards());
  setAlignment(0, 0, 0);
  gfx->bTFACTORSupport = false;
  gfx->bBrokenAlphaOp = true;
  open();
  EXPECT_EQ(runUntilClosed(), 3);
  EXPECT_EQ(screen->bestStepX, -8);
  EXPECT_EQ(screen->bestStepY, 8);
  EXPECT_EQ(screen->bestIntensity, 255.0f);
  expectAlignment(0.5f, -0.5f, 0, "measured");
  EXPECT_TRUE(gfx->bTFACTORSupport);
  EXPECT_FALSE(gfx->bBrokenAlphaOp);
  EXPECT_EQ(screenLog(), (std::vector<std::string>{
                             RENDER + "Testing texel alignment...", RENDER + "Testing TFACTOR...",
                             RENDER + "Testing broken alpha...",
                             EXIT + "Best intensity is 255.000000, found at texel adjustment (0.500000,-0.500000).",
                             EXIT + "bBrokenAlphaOp: false", EXIT + "bTFACTORSupport: true"}));
  std::unique_ptr<MemoryImageFile> image = grab();
  for (int y = 0; y < image->height; y += 7)
    for (int x = 0; x < image->width; x += 7) ASSERT_EQ(at(*image, x, y) & 0xFFFFFF, 0u) << x << "," << y;
  EXPECT_EQ(stageState(D3DTSS_MAGFILTER), DWORD(D3DTEXF_POINT));
  EXPECT_EQ(stageState(D3DTSS_MINFILTER), DWORD(D3DTEXF_POINT));
  EXPECT_EQ(stageState(D3DTSS_COLORARG2), DWORD(D3DTA_TFACTOR));
  EXPECT_EQ(stageState(D3DTSS_ALPHAARG2), DWORD(D3DTA_TFACTOR));
}

// The grid's answer follows the picture: the texel that lands on the sampled pixel, the first
// of equal samples (smallest a, then smallest b), and a grid too dark to see. A faint peak is
// measured but not placed exactly: the filter rounds its nearest neighbours up to its value.
TEST_F(AutoConfigureTest, GridFindsTheBrightestCopy) {
  struct Case {
    const char* label;
    int peakX, peakY;  // -1: frame 0 all white
    uint32_t peak;
    int stepX, stepY;  // a step of 99: not placed exactly
    float intensity;
    bool measured;
  };
  const Case cases[] = {
      {"peak at (3,3)", 3, 3, 0xFFFFFFFF, -8, 8, 255, true},
      {"peak at (2,2)", 2, 2, 0xFFFFFFFF, 8, -8, 255, true},
      {"peak at (3,2)", 3, 2, 0xFFFFFFFF, -8, -8, 255, true},
      {"all white", -1, -1, 0xFFFFFFFF, -16, -16, 255, true},
      {"peak of intensity 8", 3, 3, 0xFF080808, 99, 99, 8, true},
      {"peak of intensity 7", 3, 3, 0xFF070707, 99, 99, 7, false},
  };
  for (const Case& c : cases) {
    unregisterCards();
    registerCards(paintedCards([&](int x, int y) {
      return c.peakX < 0 || (x == c.peakX && y == c.peakY) ? c.peak : 0xFF000000u;
    }));
    setAlignment(0, 0, 0);
    const int warnings = count(RENDER + "WARNING: could not autodetect intensity. Aborting...");
    const int tfactorTests = count(RENDER + "Testing TFACTOR...");
    open();
    EXPECT_EQ(runUntilClosed(), 3) << c.label;
    EXPECT_EQ(screen->bestIntensity, c.intensity) << c.label;
    EXPECT_EQ(count(RENDER + "WARNING: could not autodetect intensity. Aborting...") - warnings, c.measured ? 0 : 1)
        << c.label;
    EXPECT_EQ(count(RENDER + "Testing TFACTOR...") - tfactorTests, c.measured ? 1 : 0) << c.label;
    if (c.measured && c.stepX == 99) {
      EXPECT_NEAR(screen->bestStepX, -8, 1) << c.label;
      EXPECT_NEAR(screen->bestStepY, 8, 1) << c.label;
    } else if (c.measured) {
      EXPECT_EQ(screen->bestStepX, c.stepX) << c.label;
      EXPECT_EQ(screen->bestStepY, c.stepY) << c.label;
      expectAlignment(-c.stepX / 16.0f, -c.stepY / 16.0f, -0.0f, c.label);
    } else {
      expectAlignment(0.5f, -0.5f, 0.0f, c.label);  // the fallback, negated
    }
  }
}

// The flags say what the device did with the test images: a device that takes colours from
// the vertices where the texture factor was asked for fails the factor test, one that drops
// the alpha of the colour operation is found broken.
TEST_F(AutoConfigureTest, FlagsFollowWhatTheDeviceDoes) {
  auto device = [this] { return gfx->dxDevice; };
  struct Case {
    const char* label;
    int frame;
    std::function<void()> quirk;
    bool tfactor, brokenAlpha;
  };
  const Case cases[] = {
      {"honest device", -1, nullptr, true, false},
      {"factor read as the vertex colour", 1,
       [&] {
         device()->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
         device()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
       },
       false, false},
      {"alpha of the operation dropped", 3,
       [&] { device()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1); }, true, true},
  };
  for (const Case& c : cases) {
    unregisterCards();
    registerCards(generatedCards(), c.frame, c.quirk);
    setAlignment(0, 0, 0);
    open();
    EXPECT_EQ(runUntilClosed(), 3) << c.label;
    EXPECT_EQ(gfx->bTFACTORSupport, c.tfactor) << c.label;
    EXPECT_EQ(gfx->bBrokenAlphaOp, c.brokenAlpha) << c.label;
    expectAlignment(0.5f, -0.5f, 0, c.label);
  }
}

// A back buffer that cannot be read ends the test with the warning. In the alignment test the
// fallback alignment is stored; later, what was measured stays and the flags keep the values
// they had (the factor flag is already set once its test has begun).
TEST_F(AutoConfigureTest, FailedBackBufferReadsEndTheTest) {
  struct Case {
    const char* label;
    int losingFrame;  // the card after whose drawing the device is lost
    float intensity;
    int stepX, stepY;
    bool tfactor;
    int alphaTests;
  };
  const Case cases[] = {
      {"alignment read", 0, 0, 0, 0, false, 0},
      {"texture factor read", 1, 255, -8, 8, true, 0},
      {"alpha read", 3, 255, -8, 8, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    unregisterCards();
    const int warnings = count(RENDER + "WARNING: could not get backbuffer. Aborting...");
    const int alphaTests = count(RENDER + "Testing broken alpha...");
    const std::string tfactorLine = EXIT + formatString("bTFACTORSupport: %s", c.tfactor ? "true" : "false");
    const int tfactorLines = count(tfactorLine);
    registerCards(generatedCards(), c.losingFrame, nullptr, [this] { gfx->dxDevice->debugLoseDevice(); });
    setAlignment(0, 0, 0);
    gfx->bTFACTORSupport = false;
    gfx->bBrokenAlphaOp = true;
    open();
    EXPECT_EQ(runUntilClosed(), 3);
    EXPECT_EQ(count(RENDER + "WARNING: could not get backbuffer. Aborting...") - warnings, 1);
    EXPECT_EQ(count(RENDER + "Testing broken alpha...") - alphaTests, c.alphaTests);
    EXPECT_EQ(screen->bestIntensity, c.intensity);
    EXPECT_EQ(screen->bestStepX, c.stepX);
    EXPECT_EQ(screen->bestStepY, c.stepY);
    expectAlignment(0.5f, -0.5f, 0.0f, c.label);
    EXPECT_EQ(gfx->bTFACTORSupport, c.tfactor);
    EXPECT_TRUE(gfx->bBrokenAlphaOp);
    EXPECT_EQ(count(tfactorLine) - tfactorLines, 1);
    // The engine's way back from a lost device.
    EXPECT_EQ(gfx->dxDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(gfx->dxDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_TRUE(gfx->restorePresentation(true));
  }
}

// On a back buffer that is not 4:3 (a wide full-screen mode) a unit is still one pixel both
// ways while the grid is drawn, so the answer is the same; the global projection comes back.
TEST_F(AutoConfigureTest, WideBackBufferMeasuresTheSame) {
  registerCards(generatedCards());
  D3DPRESENT_PARAMETERS p = gfx->dxDevice->getPresentParameters();
  p.BackBufferWidth = 960;
  p.BackBufferHeight = 540;
  ASSERT_EQ(gfx->dxDevice->Reset(&p), D3D_OK);
  gfx->screenWidth = 960;
  gfx->screenHeight = 540;
  D3DMATRIX global;
  gfx->dxDevice->GetTransform(D3DTS_PROJECTION, &global);
  setAlignment(0, 0, 0);
  open();
  EXPECT_EQ(screen->camera->position.z, -480.0f);
  EXPECT_EQ(runUntilClosed(), 3);
  EXPECT_EQ(screen->bestStepX, -8);
  EXPECT_EQ(screen->bestStepY, 8);
  EXPECT_EQ(screen->bestIntensity, 255.0f);
  EXPECT_TRUE(gfx->bTFACTORSupport);
  EXPECT_FALSE(gfx->bBrokenAlphaOp);
  D3DMATRIX after;
  gfx->dxDevice->GetTransform(D3DTS_PROJECTION, &after);
  EXPECT_EQ(std::memcmp(&after, &global, sizeof after), 0);
}

// With the pause the last test image stays and the tests repeat every frame; Escape closes
// the screen and its closing stores the last results.
TEST_F(AutoConfigureTest, PauseRepeatsUntilEscape) {
  registerCards(generatedCards());
  engine->pSettings->setBool(SECTION, "bPauseAutoConfigure", true);
  setAlignment(0, 0, 0);
  open();
  for (int i = 0; i < 5; ++i) runFrame();
  EXPECT_FALSE(screen->bDone);
  EXPECT_EQ(count(RENDER + "Testing texel alignment..."), 3);
  EXPECT_EQ(count(RENDER + "Testing broken alpha..."), 3);
  expectAlignment(0, 0, 0, "still open");
  // The faint blue card over the red one, where the pointer (hanging from the centre) is not.
  std::unique_ptr<MemoryImageFile> image = grab();
  EXPECT_TRUE(near(at(*image, 394, 294), 0xFFEF0010u, 2)) << std::hex << at(*image, 394, 294);
  sdlevents::key(SDL_SCANCODE_ESCAPE, true);
  EXPECT_EQ(runUntilClosed(), 1);
  sdlevents::key(SDL_SCANCODE_ESCAPE, false);
  expectAlignment(0.5f, -0.5f, 0, "closed");
  EXPECT_TRUE(gfx->bTFACTORSupport);
  EXPECT_FALSE(gfx->bBrokenAlphaOp);
  EXPECT_EQ(count(EXIT + "Best intensity is 255.000000, found at texel adjustment (0.500000,-0.500000)."), 1);
}

// Closing hands the negated alignment over and logs it with the flags; being covered stores
// and logs nothing. Both restore the global render state.
TEST_F(AutoConfigureTest, OnExitStoresTheNegatedAlignment) {
  engine->pSettings->setBool(SECTION, "bAutoConfigure", false);
  ContextAutoConfigure s;
  s.alignment[0] = 0.25f, s.alignment[1] = -0.75f, s.alignment[2] = 0.125f;
  s.bestIntensity = 100.5f;
  gfx->bBrokenAlphaOp = true;
  gfx->bTFACTORSupport = false;
  for (bool closing : {false, true}) {
    setAlignment(9, 9, 9);
    gfx->dxDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    s.onExit(closing);
    EXPECT_EQ(stageState(D3DTSS_MAGFILTER), DWORD(D3DTEXF_POINT)) << closing;
    if (closing) expectAlignment(-0.25f, 0.75f, -0.125f, "closing");
    else expectAlignment(9, 9, 9, "covered");
  }
  EXPECT_EQ(screenLog(), (std::vector<std::string>{
                             EXIT + "Best intensity is 100.500000, found at texel adjustment (-0.250000,0.750000).",
                             EXIT + "bBrokenAlphaOp: true", EXIT + "bTFACTORSupport: false"}));
}
