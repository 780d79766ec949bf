#include "ui/startup/ContextAutoConfigure.h"

#include "engine/core/EngineSettings.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"

OXA_IMPLEMENT_CLASS(ContextAutoConfigure, Context, makeRegisteredObject<ContextAutoConfigure>)

namespace {
const char* const RENDER = "ContextAutoConfigure::renderContents";
const char* const EXIT = "ContextAutoConfigure::onExit";

// The texel grid: 33 x 33 copies 6 pixels apart, each shifted a sixteenth of a pixel further.
constexpr int STEPS = 16;
constexpr int SPACING = 6;
constexpr int GRID_EDGE = 96;
// Frame 0's brightest texel lies this far right of and below where it is drawn.
constexpr int PEAK_OFFSET = 3;
// A grid whose brightest sample is darker than this was not seen at all.
constexpr float MIN_INTENSITY = 8.0f;

// Outside the image counts as black: a back buffer smaller than the grid cannot be read there.
UColor pixelAt(const MemoryImageFile& image, int column, int row) {
  if (column < 0 || row < 0 || column >= image.width || row >= image.height) return 0;
  return image.pImageData[size_t(row) * size_t(image.width) + size_t(column)];
}
int red(UColor c) { return int(c >> 16 & 0xFF); }
int green(UColor c) { return int(c >> 8 & 0xFF); }
int blue(UColor c) { return int(c & 0xFF); }
}  // namespace

ContextAutoConfigure::ContextAutoConfigure() {
  MemoryIniFile* settings = oxa->pSettings;
  OXA_ASSERT(settings != nullptr);
  bAutoConfigure = settings->readBool(AUTO_CONFIGURE_SETTINGS, "bAutoConfigure");
  bPauseAutoConfigure = settings->readBool(AUTO_CONFIGURE_SETTINGS, "bPauseAutoConfigure");
  bDeleteWhenDone = true;
  if (!bPauseAutoConfigure) {
    bShowPointer = false;
    bEscapeEnds = false;
  }
  camera->position = Vector3(0, 0, -float(oxa->pOxaGraphics->screenWidth) / 2);
  camera->tick(0, 0);
}

void ContextAutoConfigure::renderContents() {
  if (!bAutoConfigure) {
    bDone = true;
    return;
  }
  if (++frameCount < 3) return;
  OxaGraphics* g = oxa->pOxaGraphics;
  g->clear(0xFF000000);
  float* current = g->texelAlignment;
  if (current[0] != 0 || current[1] != 0 || current[2] != 0) {
    // The camera takes the alignment when it ticks, so the test can start only next frame.
    logLine(RENDER, "%s", "Zeroing texel alignment.");
    current[0] = current[1] = current[2] = 0;
    return;
  }
  if (!measure()) {
    bDone = true;
    return;
  }
  if (!bPauseAutoConfigure) {
    g->clear(0xFF000000);
    bDone = true;
  }
}

bool ContextAutoConfigure::measure() {
  // The global projection shows a 4:3 picture; on a back buffer of another shape the grid's
  // rows would not fall on the rows sampled. This one makes a unit one pixel both ways.
  OxaGraphics* g = oxa->pOxaGraphics;
  IDirect3DDevice8* device = g->dxDevice;
  D3DMATRIX global;
  device->GetTransform(D3DTS_PROJECTION, &global);
  g->setProjection(float(g->screenHeight) / float(g->screenWidth));
  const bool ok = testTexelAlignment() && testTextureFactor();
  device->SetTransform(D3DTS_PROJECTION, &global);
  return ok && testBrokenAlpha();
}

bool ContextAutoConfigure::testTexelAlignment() {
  OxaGraphics* g = oxa->pOxaGraphics;
  g->bTFACTORSupport = false;
  logLine(RENDER, "%s", "Testing texel alignment...");
  g->dxDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  g->dxDevice->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  Skin* peak = testImage(0);
  for (int a = -STEPS; a <= STEPS; ++a)
    for (int b = -STEPS; b <= STEPS; ++b)
      peak->drawAt(float(-GRID_EDGE + SPACING * (a + STEPS)) + float(a) / STEPS,
                   float(GRID_EDGE - SPACING * (b + STEPS)) + float(b) / STEPS, 0, 0xFFFFFFFF);
  bestIntensity = 0;
  MemoryImageFile* image = grab();
  if (!image) {
    useFallbackAlignment();
    return false;
  }
  const int w = image->width / 2, h = image->height / 2;
  for (int a = -STEPS; a <= STEPS; ++a) {
    for (int b = -STEPS; b <= STEPS; ++b) {
      const UColor c = pixelAt(*image, w - GRID_EDGE + SPACING * (a + STEPS) + PEAK_OFFSET,
                               h - GRID_EDGE + SPACING * (b + STEPS) + PEAK_OFFSET);
      const float intensity = float(double(red(c) + green(c) + blue(c)) / 3.0);
      if (intensity > bestIntensity) {
        bestIntensity = intensity;
        alignment[0] = float(a) / STEPS;
        alignment[1] = float(b) / STEPS;
        alignment[2] = 0;
        bestStepX = a;
        bestStepY = b;
      }
    }
  }
  delete image;
  if (bestIntensity < MIN_INTENSITY) {
    logLine(RENDER, "%s", "WARNING: could not autodetect intensity. Aborting...");
    useFallbackAlignment();
    return false;
  }
  return true;
}

bool ContextAutoConfigure::testTextureFactor() {
  OxaGraphics* g = oxa->pOxaGraphics;
  logLine(RENDER, "%s", "Testing TFACTOR...");
  g->clear(0xFF000000);
  // From here the vertex buffers hand their colour to the device as the texture factor.
  g->bTFACTORSupport = true;
  g->dxDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  g->dxDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  Skin* card = testImage(1);
  card->drawAt(0, -10, 0, 0x10FFFFFF);
  card->drawAt(0, -20, 0, 0xFF101010);
  MemoryImageFile* image = grab();
  if (!image) return false;
  const int w = image->width / 2, h = image->height / 2;
  const UColor faint = pixelAt(*image, w, h + 10), dark = pixelAt(*image, w, h + 20);
  delete image;
  // Either colour left the bright picture bright: the factor did not reach the pixels.
  g->bTFACTORSupport = red(faint) < 0x80 && red(dark) < 0x80;
  return true;
}

bool ContextAutoConfigure::testBrokenAlpha() {
  OxaGraphics* g = oxa->pOxaGraphics;
  logLine(RENDER, "%s", "Testing broken alpha...");
  g->setGlobalRenderState();
  testImage(1)->drawAt(0, 0, 0, 0xFFFFFFFF);
  testImage(3)->drawAt(0, 0, 0, 0x10FFFFFF);
  MemoryImageFile* image = grab();
  if (!image) return false;
  const UColor c = pixelAt(*image, image->width / 2, image->height / 2);
  delete image;
  // The faint second picture covered the first: its alpha was lost on the way.
  g->bBrokenAlphaOp = red(c) < blue(c);
  return true;
}

MemoryImageFile* ContextAutoConfigure::grab() {
  bool ok = false;
  MemoryImageFile* image = oxa->pOxaGraphics->grabBackBuffer(&ok);
  if (ok && image) return image;
  logLine(RENDER, "%s", "WARNING: could not get backbuffer. Aborting...");
  delete image;
  return nullptr;
}

void ContextAutoConfigure::useFallbackAlignment() {
  // Negated on closing, this is the usual half-pixel shift of the device's pixel centres.
  alignment[0] = -0.5f;
  alignment[1] = 0.5f;
  alignment[2] = -0.0f;
}

Skin* ContextAutoConfigure::testImage(int frame) {
  return oxa->pResourceManager->get<Skin>(resourceFrameName("autoConfigure", frame));
}

void ContextAutoConfigure::onExit(bool closing) {
  OxaGraphics* g = oxa->pOxaGraphics;
  if (closing) {
    for (int i = 0; i < 3; ++i) g->texelAlignment[i] = -alignment[i];
    logLine(EXIT, "Best intensity is %f, found at texel adjustment (%f,%f).", double(bestIntensity),
            double(g->texelAlignment[0]), double(g->texelAlignment[1]));
    logLine(EXIT, "bBrokenAlphaOp: %s", g->bBrokenAlphaOp ? "true" : "false");
    logLine(EXIT, "bTFACTORSupport: %s", g->bTFACTORSupport ? "true" : "false");
  }
  g->setGlobalRenderState();
}
