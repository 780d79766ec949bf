#pragma once
// The engine's plain screen font (console, timing and statistics lines): needs no resources and
// works from the first frame. Released while the device is lost and made again afterwards.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"
#include "platform/d3dx/D3DX8Font.h"

class FontGDI : public OxaBase {
  OXA_DECLARE_CLASS()
  FontGDI();
  ~FontGDI() override;

  void createDXobject();
  // One line in opaque white, its top-left corner at back-buffer pixel (x, y); not clipped, an
  // ampersand shown as it is.
  void drawText(int32_t x, int32_t y, const char* format, ...) __attribute__((format(printf, 4, 5)));
  void onOXAmodeChange(int oldMode, int newMode) override;

  ID3DXFont* dxFont = nullptr;
  int32_t height = 12;
};
