#pragma once
// The career screens' world: the widget host, fifteen 32 x 32 medal icons, the two card frames,
// the key icon and the key sound, and a fresh current profile.
#include <memory>

#include "WidgetFixture.h"
#include "engine/media/Sound.h"
#include "game/app/ProfileData.h"

class CareerFixture : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    std::vector<std::vector<int>> icons;
    for (int i = 0; i < 15; ++i) icons.push_back({32 * (i % 4), 32 * (i / 4), 32, 32});
    addTexture("medals", 128, 128, icons);
    addTexture("gui-game-panel", 128, 128, {{0, 0, 128, 64}, {0, 64, 128, 64}});
    addTexture("keyIcon", 16, 16, {{0, 0, 16, 16}});
    keySound = std::make_unique<Sound>();
    resources->addResource("keyCollect", keySound.get());
    openManager();
    profile().reset();
  }
  ProfileData& profile() { return app->profiles.current(); }
  // Ticks a free-standing drawable as a screen would.
  void tickAlone(OxaBase& o, double t, double dt) { o.tick(t, dt); }

  std::unique_ptr<Sound> keySound;
};
