#include "engine/core/Console.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontGDI.h"
#include "engine/media/OxaGraphics.h"

OXA_IMPLEMENT_CLASS(Console, OxaBase, nullptr)

Console::Console() : bEnabled(oxa ? !oxa->bDebugLocked : false) {
  logLine("Console::Console", "%s", "Starting console...");
}

void Console::tick(double, double) {
  if (!oxa || !oxa->pOxaInput) return;
  OxaInput& in = *oxa->pOxaInput;
  auto down = [&](int k) { return (in.keyState[k] & 0x80) != 0; };
  auto wasDown = [&](int k) { return (in.previousKeyState[k] & 0x80) != 0; };
  if (bEnabled && down(DIK_LSHIFT) && down(DIK_GRAVE) && !wasDown(DIK_GRAVE)) {
    bOpen = !bOpen;
    bToggleKeyHeld = true;
    return;
  }
  if (!down(DIK_GRAVE)) bToggleKeyHeld = false;
  if (!bOpen) return;
  // A held key types again at the input's repeat times; the opening key, still held, does not.
  int key = in.getPressedKey();
  if (key == DIK_GRAVE && bToggleKeyHeld) key = 0;
  const char c = in.keyToChar(key);
  if (c == 13) {
    executeCommand(inputLine);
    inputLine.clear();
  } else if (c == 8) {
    if (!inputLine.empty()) inputLine.pop_back();
  } else if (c != 0) {
    inputLine += c;
  }
  const int lastLine = static_cast<int>(lines.size()) - 1;
  if (down(DIK_PRIOR)) {
    if (bottomLine > 0) --bottomLine;
  } else if (down(DIK_NEXT)) {
    if (bottomLine < lastLine) ++bottomLine;
  }
}

void Console::render() {
  if (!bOpen || !oxa || !oxa->pFontGDI || !oxa->pOxaGraphics) return;
  FontGDI& font = *oxa->pFontGDI;
  const int h = oxa->pOxaGraphics->screenHeight;
  const bool cursor = static_cast<long long>(oxa->timer.frameStart * 8.0) % 2 == 0;
  font.drawText(0, h - 12, cursor ? "> %s_" : "> %s", inputLine.c_str());
  int y = h - 22;
  for (int i = bottomLine, n = visibleLines; i >= 0 && n >= 0; --i, --n, y -= 10)
    font.drawText(8, y, "%s", lines[static_cast<size_t>(i)].c_str());
}

void Console::print(const char* format, ...) {
  const bool atEnd = bottomLine == static_cast<int>(lines.size()) - 1;
  va_list args;
  va_start(args, format);
  std::string text = vformatString(format, args);
  va_end(args);
  lines.push_back(text);
  if (oxa && oxa->pLogger) oxa->pLogger->log("> %s", text.c_str());
  if (atEnd) ++bottomLine;
}

void Console::executeCommand(std::string line) {
  int n = 0;
  double d = 0.0;
  if (line == "error") {
    fatalError("Error: Error requested.\n Function: Console::executeCommand()\n File: Console\n Line: 113");
  } else if (std::sscanf(line.c_str(), "debug %d", &n) == 1) {
    if (oxa) oxa->debugLevel = n;
  } else if (std::sscanf(line.c_str(), "fps %lf", &d) == 1) {
    if (oxa) oxa->timer.setFrameDuration(d);
  } else if (std::sscanf(line.c_str(), "fontcache %d", &n) == 1) {
    if (oxa && oxa->pOxaGraphics) oxa->pOxaGraphics->bEnableFontCache = n != 0;
  } else if (std::sscanf(line.c_str(), "rel %d", &n) == 1) {
    if (oxa) oxa->bDebugLocked = n != 0;
  } else if (line == "crash") {
    fatalError("Error: Crash requested.\n Function: Console::executeCommand()\n File: Console\n Line: 139");
  } else if (!line.empty()) {
    print("Unknown command: %s", line.c_str());
  }
}
