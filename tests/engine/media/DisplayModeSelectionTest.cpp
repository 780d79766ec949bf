/*
 * Checks which size, format and window mode gfx->calcClosestMatchParameters settles on for a
 * requested display mode. Each test passes a list of adapter modes and a request to select(),
 * which swaps a Direct3D object listing those modes into gfx, runs the calculation and returns
 * what it wrote back. The desktop and work area are set anew on each call, so no case inherits
 * them from the one before.
 */
#include <vector>

#include "GraphicsFixture.h"

namespace {

D3DDISPLAYMODE mode(UINT w, UINT h, D3DFORMAT f = D3DFMT_X8R8G8B8) {
  D3DDISPLAYMODE m;
  m.Width = w, m.Height = h, m.Format = f, m.RefreshRate = 60;
  return m;
}

struct Request {
  bool full;
  int w, h;
};

struct Result {
  D3DFORMAT format;
  bool full;
  int w, h;
};

// Runs the selection against an adapter listing the given modes.
class DisplayModeSelection : public GraphicsFixture {
 protected:
  void SetUp() override { start(); }
  Result select(const std::vector<D3DDISPLAYMODE>& modes, Request r, int desktopW = 1280, int desktopH = 1024,
                int workH = 994) {
    IDirect3D8* fake = Direct3DCreate8WithModes(modes, mode(UINT(desktopW), UINT(desktopH)));
    IDirect3D8* real = gfx->dxD3D;
    gfx->dxD3D = fake;
    gfx->desktopWidth = desktopW, gfx->desktopHeight = desktopH, gfx->desktopFormat = D3DFMT_X8R8G8B8;
    gfx->workArea = RECT();
    gfx->workArea.right = desktopW, gfx->workArea.bottom = workH;
    // The arguments go in as the request and come out as the choice, so the result starts as a
    // copy of the request.
    Result out{D3DFMT_X8R8G8B8, r.full, r.w, r.h};
    gfx->calcClosestMatchParameters(&out.format, &out.full, &out.w, &out.h);
    // The real object goes back before the fake is released, so gfx never holds a released
    // pointer.
    gfx->dxD3D = real;
    fake->Release();
    return out;
  }
};

}  // namespace

TEST_F(DisplayModeSelection, FullScreenTakesTheLargestListedSizeWithinTheRequest) {
  const std::vector<D3DDISPLAYMODE> three = {mode(640, 480), mode(800, 600), mode(1024, 768)};
  struct Case {
    std::vector<D3DDISPLAYMODE> modes;
    Request request;
    int w, h;
  };
  // For 1000x700 the 1024x768 mode is too wide, so 800x600 is the largest that fits.
  const Case cases[] = {
      {three, {true, 800, 600}, 800, 600},
      {three, {true, 1000, 700}, 800, 600},
      {three, {true, 300, 200}, 640, 480},  // nothing fits: the narrowest mode
      // Order matters: a mode must be at least as wide and as tall as the best so far.
      {{mode(1024, 768), mode(1280, 720)}, {true, 1280, 800}, 1024, 768},
      {{mode(1280, 720), mode(1024, 768)}, {true, 1280, 800}, 1280, 720},
      // Sizes are taken whatever their format.
      {{mode(640, 480), mode(800, 600, D3DFMT_R5G6B5)}, {true, 800, 600}, 800, 600},
  };
  for (const Case& c : cases) {
    Result r = select(c.modes, c.request);
    EXPECT_TRUE(r.full);
    EXPECT_EQ(r.format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(r.w, c.w) << c.request.w << "x" << c.request.h;
    EXPECT_EQ(r.h, c.h) << c.request.w << "x" << c.request.h;
  }
}

TEST_F(DisplayModeSelection, FormatFallsBackThroughTheCandidatesOrToWindowed) {
  Result r = select({mode(800, 600, D3DFMT_R5G6B5)}, {true, 800, 600});
  EXPECT_EQ(r.format, D3DFMT_R5G6B5);
  EXPECT_TRUE(r.full);
  std::string text = log();
  size_t a = text.find("Checking for video mode D3DFMT_A8R8G8B8."), b = text.find("Checking for video mode D3DFMT_R5G6B5.");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_NE(text.find("Found.", b), std::string::npos);
  EXPECT_TRUE(logHas("Best mode found 800x600, fullscreen D3DFMT_R5G6B5 (16bpp)."));

  // With only a 24-bit mode listed no candidate format matches, so the full-screen request ends up
  // windowed.
  r = select({mode(800, 600, D3DFMT_R8G8B8)}, {true, 800, 600});
  EXPECT_FALSE(r.full);
  EXPECT_EQ(r.format, D3DFMT_X8R8G8B8);  // the desktop's
  EXPECT_TRUE(logHas("No suitable format found, trying windowed."));
}

TEST_F(DisplayModeSelection, WindowedPicksAFixedSizeThatFitsTheWorkArea) {
  struct Case {
    int request, desktopW, desktopH, workH, w, h;
  };
  // The requested height is always 1, so the expected heights come from the fixed size picked.
  // Width 1024 gives 1024x768 in 994 rows, but 768 is too tall for 738 rows and 800x600 is taken.
  // 320x240 is the floor even on a 200x150 desktop, and 1024x768 the ceiling even on 1920x1200.
  for (Case c : {Case{1024, 1280, 1024, 994, 1024, 768}, Case{1024, 1024, 768, 738, 800, 600},
                 Case{100, 1280, 1024, 994, 320, 240}, Case{100, 200, 150, 140, 320, 240},
                 Case{5000, 1920, 1200, 1160, 1024, 768}}) {
    Result r = select({mode(640, 480)}, {false, c.request, 1}, c.desktopW, c.desktopH, c.workH);
    EXPECT_FALSE(r.full);
    EXPECT_EQ(r.w, c.w) << c.request << " on " << c.desktopW;
    EXPECT_EQ(r.h, c.h) << c.request << " on " << c.desktopW;
  }
  // Logged by the second case, whose work area is 1024 by 738.
  EXPECT_TRUE(logHas("Limiting resolution to 1024x738, (0,0)-(1024,738)."));
  EXPECT_TRUE(logHas("Running windowed, forcing desktop video mode D3DFMT_X8R8G8B8."));
}
