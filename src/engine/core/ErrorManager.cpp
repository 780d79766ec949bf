#include "engine/core/ErrorManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/OxaGraphics.h"
#include "platform/shell/Instance.h"
#include "platform/window/MessageBox.h"

OXA_IMPLEMENT_ROOT_CLASS(ErrorManager, nullptr)

namespace {

bool inFatalPath = false;

// The display's part of a crash: a screenshot of what was on screen for the report, the
// desktop back from full-screen mode so that the message box can be seen, the device released.
void releaseDisplayForCrash() {
  OxaGraphics* graphics = oxa->pOxaGraphics;
  graphics->saveScreenshot(getUserDataPath(true) + "crash." + PRODUCT_CODE + ".jpg", nullptr);
  if (graphics->bFullScreen && graphics->dxDevice) {
    graphics->bFullScreen = false;
    graphics->restorePresentation(true);
  }
  if (graphics->dxDevice) graphics->dxDevice->Release();
  if (graphics->dxD3D) graphics->dxD3D->Release();
  graphics->dxDevice = nullptr;
  graphics->dxD3D = nullptr;
}

[[noreturn]] void runFatalPath(const std::string& text) {
  if (inFatalPath) {
    // A second failure inside the fatal path: report it and leave at once rather than loop.
    std::fprintf(stderr, "Error during fatal error handling: %s\n", text.c_str());
    std::fflush(stderr);
    std::_Exit(255);
  }
  inFatalPath = true;
  if (oxa) {
    oxa->bShuttingDown = true;
    if (oxa->pOxaGraphics) releaseDisplayForCrash();
  }
  logLine("ErrorManager::error", "%s", text.c_str());
  platform::showErrorBox("Error", text);
  logLine("ErrorManager::error", "%s", "Forced exit.");
  if (oxa && oxa->pLogger) oxa->pLogger->closeAndCopyToCrashLog();
  // A file naming a dead process would only mislead the next "-U3stop".
  platform::unregisterThisInstance();
  // No exit handlers or static destructors: they would run over the state that just failed
  // (and the leak checker's walk over it has been seen to crash a loaded machine).
  std::fflush(nullptr);
#ifdef BVM_FATAL_ABORTS
  std::abort();
#else
  std::_Exit(255);
#endif
}

}  // namespace

ErrorManager::ErrorManager() { logLine("ErrorManager::ErrorManager", "%s", "Starting..."); }

void ErrorManager::error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformatString(format, args);
  va_end(args);
  runFatalPath(text);
}

std::string ErrorManager::getDXErrorString(int32_t result) {
  if (result >= 0) return "S_OK";
  struct Name {
    uint32_t code;
    const char* name;
  };
  static const Name names[] = {
      {0x88760868u, "D3DERR_DEVICELOST"},      {0x88760869u, "D3DERR_DEVICENOTRESET"},
      {0x8876086Cu, "D3DERR_INVALIDCALL"},     {0x8876086Au, "D3DERR_NOTAVAILABLE"},
      {0x8876017Cu, "D3DERR_OUTOFVIDEOMEMORY"}, {0x88760827u, "D3DERR_DRIVERINTERNALERROR"},
      {0x8007000Eu, "E_OUTOFMEMORY"},          {0x80004005u, "E_FAIL"},
      {0x80070057u, "E_INVALIDARG"},           {0x80004001u, "E_NOTIMPL"},
      {0x8007001Eu, "DIERR_INPUTLOST"},        {0x8007000Cu, "DIERR_NOTACQUIRED"},
  };
  const char* name = "Unknown";
  for (const Name& n : names)
    if (n.code == static_cast<uint32_t>(result)) name = n.name;
  return formatString("%s (0x%08x)", name, static_cast<uint32_t>(result));
}

std::string qualifiedFunctionName(const char* prettyFunction) {
  std::string s = prettyFunction ? prettyFunction : "";
  // Cut the parameter list: the first '(' outside template brackets.
  int depth = 0;
  size_t end = s.size();
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '<') ++depth;
    else if (c == '>' && depth > 0) --depth;
    else if (c == '(' && depth == 0) {
      if (s.compare(i > 8 ? i - 8 : 0, 8, "operator") == 0 && s.compare(i, 3, "()(") == 0) continue;
      end = i;
      break;
    }
  }
  s.erase(end);
  // Drop the return type: everything up to the last space outside template brackets.
  depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '<') ++depth;
    else if (c == '>' && depth > 0) --depth;
    else if (c == ' ' && depth == 0) start = i + 1;
  }
  s.erase(0, start);
  while (!s.empty() && (s.front() == '*' || s.front() == '&')) s.erase(0, 1);
  for (size_t pos; (pos = s.find("{anonymous}::")) != std::string::npos;) s.erase(pos, 13);
  return s;
}

void fatalError(const std::string& report) {
  if (oxa && oxa->pErrorManager) oxa->pErrorManager->error("%s", report.c_str());
  runFatalPath(report);
}

void fatalAssertion(const char* statement, const char* prettyFunction, const char* file, int line) {
  fatalError(formatString("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", "Assertion failed.",
                          statement, qualifiedFunctionName(prettyFunction).c_str(), extractFileName(file).c_str(),
                          line));
}

void fatalCheck(const std::string& message, const char* prettyFunction, const char* file, int line) {
  fatalError(formatString("Error: %s\n Function: %s()\n File: %s\n Line: %d", message.c_str(),
                          qualifiedFunctionName(prettyFunction).c_str(), extractFileName(file).c_str(), line));
}
