#pragma once
// What every screen shares for as long as the application object lives: the screen stack, the
// menu backdrop and foreground, and the two GUI themes. The application object is one, and
// owns what these point to.
class ContextManager;
class ContextNetManager;
class GUIthemeMinimal;
class GUIthemeStandard;
class MenuScreen;
class StartupBlender;

class UiState {
 public:
  UiState();
  virtual ~UiState();
  UiState(const UiState&) = delete;
  UiState& operator=(const UiState&) = delete;

  // The root context: every screen of the program is one of its children.
  ContextManager* pContextManager = nullptr;
  // The star field behind the intro and every menu.
  StartupBlender* pStartupBlender = nullptr;
  // An empty screen the main menu uses as its foreground.
  MenuScreen* pMenuForeground = nullptr;
  GUIthemeStandard* pThemeStandard = nullptr;
  GUIthemeMinimal* pThemeMinimal = nullptr;
  // The running session manager, null when no game is being set up or played; it clears this
  // itself when it goes.
  ContextNetManager* pNetManager = nullptr;
};

extern UiState* uiState;
