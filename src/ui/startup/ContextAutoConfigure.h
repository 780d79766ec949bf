#pragma once
// The display test run after loading: test images drawn into the back buffer, read back and
// inspected, to find the texel alignment that puts a texel exactly on a pixel, whether colours
// can travel through the texture factor, and whether the alpha of the colour operation works.
// The results go to the graphics object; normally all of it happens in one frame and the
// screen closes at once. "bPauseAutoConfigure" keeps the last test image up (and the tests
// repeating) until Escape.
#include <cstdint>

#include "engine/core/Context.h"

class MemoryImageFile;
class Skin;

class ContextAutoConfigure : public Context {
  OXA_DECLARE_CLASS()
  // Reads its two settings (writing their defaults first) and places the camera so that one
  // unit at depth 0 is one back-buffer pixel.
  ContextAutoConfigure();
  ~ContextAutoConfigure() override = default;

  // The measurement, inside the frame's scene.
  void renderContents() override;
  // Closing hands the negated alignment to the graphics object and logs the results; either
  // way the default render state comes back.
  void onExit(bool closing) override;

  float alignment[3] = {0, 0, 0};
  float bestIntensity = 0;
  int32_t bestStepX = 0;
  int32_t bestStepY = 0;
  bool bAutoConfigure = true;
  bool bPauseAutoConfigure = false;
  int32_t frameCount = 0;

 private:
  // The three tests; false when the screen is to close.
  bool measure();
  bool testTexelAlignment();
  bool testTextureFactor();
  bool testBrokenAlpha();
  // The back buffer, or null after the warning when it cannot be read.
  MemoryImageFile* grab();
  void useFallbackAlignment();
  static Skin* testImage(int frame);
};
