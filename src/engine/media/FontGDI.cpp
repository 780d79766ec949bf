/*
 * Draws formatted single lines through a D3DX font built on the engine's device, which must
 * therefore exist before an object of this class is made. The font is given up on the change from
 * paused to frozen and rebuilt on the way back; in between, drawing does nothing.
 */
#include "engine/media/FontGDI.h"

#include <cstdarg>

#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/DXFailure.h"
#include "engine/media/OxaGraphics.h"
#include "text/CodePage.h"

OXA_IMPLEMENT_CLASS(FontGDI, OxaBase, makeRegisteredObject<FontGDI>)

FontGDI::FontGDI() { createDXobject(); }

FontGDI::~FontGDI() {
  if (dxFont) dxFont->Release();
}

void FontGDI::createDXobject() {
  LOGFONTA logfont;
  logfont.lfHeight = height;
  logfont.lfWeight = 400;
  logfont.lfCharSet = 1;
  logfont.upperHalf = codepage::CP1252_UPPER;
  HRESULT r = D3DXCreateFontIndirect(oxa->pOxaGraphics->dxDevice, &logfont, &dxFont);
  if (FAILED(r)) OXA_DX_FAILURE(r, "D3DXCreateFontIndirect(oxa->pOxaGraphics->dxDevice,&logfont,&dxFont)");
}

void FontGDI::drawText(int32_t x, int32_t y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformatString(format, args);
  va_end(args);
  RECT rect;
  // Left and top are enough: the text is neither clipped nor aligned to the other two edges.
  rect.left = x, rect.top = y;
  if (dxFont) dxFont->DrawTextA(text.c_str(), -1, &rect, DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE, 0xFFFFFFFF);
}

void FontGDI::onOXAmodeChange(int oldMode, int newMode) {
  if (oldMode == MODE_PAUSED && newMode == MODE_FROZEN) {
    if (dxFont) dxFont->Release();
    // Null makes drawText skip its work and keeps the destructor from releasing the font twice.
    dxFont = nullptr;
  } else if (oldMode == MODE_FROZEN && newMode == MODE_PAUSED) {
    createDXobject();
  }
}
