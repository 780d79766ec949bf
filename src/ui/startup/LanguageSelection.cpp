#include "ui/startup/LanguageSelection.h"

#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/media/Camera.h"
#include "text/Language.h"
#include "ui/startup/LanguageFlags.h"
#include "ui/widgets/MenuScreen.h"

namespace {
constexpr int W = 800;
constexpr int H = 600;
constexpr int PITCH = 100;
constexpr uint32_t CLEAR_COLOUR = 0xFF001030;

// Up to three flags in one column, more in two; rows filled left to right, top down.
void layOut(const std::vector<LanguageFlags*>& flags) {
  const int n = int(flags.size());
  if (n == 0) return;
  const int columns = PITCH * n / (W / 2) + 1;
  const int rows = (n + columns - 1) / columns;
  const int x0 = (PITCH * columns - PITCH) / 2;
  const int y0 = (PITCH * rows - PITCH) / 2;
  int k = 0, y = y0;
  for (LanguageFlags* flag : flags) {
    flag->place(float(PITCH * k - x0), float(y), 0.0f);
    if (++k == columns) {
      k = 0;
      y -= PITCH;
    }
  }
}
}  // namespace

bool isLanguageOffered(const std::string& languageMask, int language) {
  if (languageMask.empty()) return true;
  return language >= 0 && size_t(language) < languageMask.size() && languageMask[size_t(language)] == '1';
}

void openLanguageSelection(MenuScreen* screen) {
  screen->bDeleteWhenDone = true;
  screen->bEscapeEnds = false;  // loading cannot go on until a language is chosen
  screen->bHideFrameRate = true;
  screen->background = nullptr;
  screen->clearColor = CLEAR_COLOUR;
  // A mask that offers nothing would leave no way off this screen: then every language is offered.
  bool none = true;
  for (int l = 0; l < LANGUAGE_MAX; ++l) none = none && !isLanguageOffered(oxa->languageMask, l);
  if (none)
    logLine("openLanguageSelection", "languageMask '%s' offers no language; offering all.",
            oxa->languageMask.c_str());
  std::vector<LanguageFlags*> flags;
  for (int l = 0; l < LANGUAGE_MAX; ++l) {
    if (!none && !isLanguageOffered(oxa->languageMask, l)) continue;
    LanguageFlags* flag = new LanguageFlags(l);
    screen->addChild(flag);
    flags.push_back(flag);
  }
  layOut(flags);
  if (oxa->pOxaInput && screen->camera) {
    const Vector3 p = screen->camera->worldToScreen(0.4f * W, -0.4f * H, 0.0f);
    Vector3& mouse = oxa->pOxaInput->mousePosition;
    mouse = Vector3(p.x, p.y, mouse.z);  // the wheel total is not a position
  }
}
