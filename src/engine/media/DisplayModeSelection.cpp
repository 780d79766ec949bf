// Turning a requested display mode into one the adapter shows and the desktop holds.
#include "engine/core/Logger.h"
#include "engine/media/OxaGraphics.h"

// The four parameters are both request and answer: they are read first and overwritten with the
// mode chosen. The format is settled before the size, because finding none switches to windowed,
// and the two cases choose their size by different rules.
void OxaGraphics::calcClosestMatchParameters(D3DFORMAT* format, bool* bFull, int* width, int* height) {
  const char* fn = "OxaGraphics::calcClosestMatchParameters";
  logLine(fn, "Requested mode %dx%d, %s %s (%dbpp).", *width, *height, *bFull ? "fullscreen" : "windowed",
          D3DFORMAT2string(*format).c_str(), D3DFORMAT2bits(*format));
  UINT count = dxD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT);
  // The order is the preference: the requested format first, then the 32-bit ones, then the 16-bit
  // ones. The first that any adapter mode has ends the search.
  const D3DFORMAT candidates[] = {*format, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
  D3DFORMAT found = D3DFMT_UNKNOWN;
  for (D3DFORMAT candidate : candidates) {
    logLine(fn, "Checking for video mode %s.", D3DFORMAT2string(candidate).c_str());
    for (UINT i = 0; i < count && found == D3DFMT_UNKNOWN; ++i) {
      D3DDISPLAYMODE mode;
      if (SUCCEEDED(dxD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &mode)) && mode.Format == candidate) {
        logLine(fn, "%s", "Found.");
        found = candidate;
      }
    }
    if (found != D3DFMT_UNKNOWN) break;
  }
  if (found == D3DFMT_UNKNOWN) {
    logLine(fn, "%s", "No suitable format found, trying windowed.");
    *bFull = false;
  }
  int w, h;
  if (*bFull) {
    uint32_t narrowW = 99999, narrowH = 0, bestW = 0, bestH = 0;
    for (UINT i = 0; i < count; ++i) {
      D3DDISPLAYMODE mode;
      if (FAILED(dxD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &mode))) continue;
      if (mode.Width < narrowW) narrowW = mode.Width, narrowH = mode.Height;
      if (mode.Width <= uint32_t(*width) && mode.Height <= uint32_t(*height) && mode.Width >= bestW &&
          mode.Height >= bestH)
        bestW = mode.Width, bestH = mode.Height;
    }
    // Nothing fits inside the request, so the narrowest mode stands in. With modes 640x480 and
    // 800x600, a request for 700x500 gives 640x480, and so does 500x300, through this line.
    if (bestW == 0) bestW = narrowW, bestH = narrowH;
    w = int(bestW), h = int(bestH);
    *format = found;
  } else {
    *format = desktopFormat;
    logLine(fn, "Running windowed, forcing desktop video mode %s.", D3DFORMAT2string(desktopFormat).c_str());
    const int sizes[6][2] = {{320, 240}, {512, 384}, {640, 480}, {800, 600}, {1024, 768}, {desktopWidth, desktopHeight}};
    int k = 0;
    // Only the width counts here, and the last row that is not wider than the request wins.
    for (int i = 0; i < 6; ++i)
      if (*width >= sizes[i][0]) k = i;
    // A window must be smaller than the work area, with more than 10 pixels to spare in height. On
    // a 1024x768 desktop with a 1024x738 work area, a request 1024 wide starts at row 5 and steps
    // down to 800x600. Row 0 is kept even if it does not fit.
    int workWidth = workArea.right - workArea.left, workHeight = workArea.bottom - workArea.top;
    logLine(fn, "Limiting resolution to %dx%d, (%d,%d)-(%d,%d).", workWidth, workHeight, workArea.left, workArea.top,
            workArea.right, workArea.bottom);
    while (k > 0 && (sizes[k][0] >= workWidth || sizes[k][1] >= workHeight - 10)) --k;
    w = sizes[k][0], h = sizes[k][1];
  }
  logLine(fn, "Best mode found %dx%d, %s %s (%dbpp).", w, h, *bFull ? "fullscreen" : "windowed",
          D3DFORMAT2string(*format).c_str(), D3DFORMAT2bits(*format));
  *width = w;
  *height = h;
}
