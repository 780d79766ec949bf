// Program entry: the command line, "-U3stop", the window and its message loop.
#include <chrono>
#include <thread>

#include "app/GlobalGame.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/core/WMhooks.h"
#include "platform/shell/Instance.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/MainWindow.h"
#include "platform/window/MessagePump.h"

namespace {

Application* makeApplication() { return new GlobalGame(); }

std::string instanceFile() { return getUserDataPath(true) + PRODUCT_CODE + ".pid"; }

// The X server went away (a logout, a crash): no window can be closed any more, but the
// player's files are saved as at a normal end, and the pid file goes with the process.
void onDisplayLost() {
  WMhooks::displayLost();
  platform::unregisterThisInstance();
}

class Hooks : public platform::WindowMessageHandler {
 public:
  void onCloseRequest() override {
    WMhooks::shutdown();
    bQuit = true;
  }
  void onFocusLost() override { WMhooks::windowFocusLost(); }
  void onFocusGained() override { WMhooks::windowFocusGained(); }
  void onLeftButtonDown(int x, int y) override { WMhooks::mouseClicked(x, y); }
  void onCharacter(char c) override {
    if (oxa && oxa->pOxaInput) oxa->pOxaInput->lastChar = static_cast<unsigned char>(c);
  }
  bool bQuit = false;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) commandLineParameters.emplace_back(argv[i]);
  if (hasCommandLineParameter("-U3stop")) {
    if (platform::askRunningInstanceToClose(instanceFile())) std::this_thread::sleep_for(std::chrono::seconds(2));
    return 0;
  }
  platform::setDisplayLostHandler(onDisplayLost);
  platform::WindowHandle window = platform::createMainWindow("Brumvale KV", 100, 100, true);
  if (!window) return 0;
  platform::attachInputToMainWindow();
  platform::turnTerminationIntoCloseRequest();
  // Only in the data folder: without one there is no file, and no "-U3stop" for this run.
  const std::string pidFile = userDataFolderUsable() ? instanceFile() : std::string();
  if (!pidFile.empty()) platform::registerRunningInstance(pidFile);

  WMhooks::setApplicationFactory(makeApplication);
  Hooks hooks;
  while (!hooks.bQuit) {
    if (platform::handleNextMessage(hooks)) continue;
    if (!WMhooks::doFrame(window)) hooks.onCloseRequest();
  }
  if (!pidFile.empty()) platform::unregisterRunningInstance(pidFile);
  platform::destroyMainWindow();
  return 0;
}
