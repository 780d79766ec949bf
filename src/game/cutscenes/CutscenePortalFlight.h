#pragma once
// The flight into a waiting portal, told in three colourings: an open portal four screen widths
// ahead, the players' ship crossing the picture to it at constant speed under the gliding
// camera, a line or two about it, and the ship shrinking to nothing in ever faster turns as a
// plasma whoosh sweeps in from the right; then the portal closes and the cover comes down. It
// brings the theme and leaves it playing. The whoosh is a member channel that leaving the
// scene, by its end, a skip or a teardown, stops at once.
#include <cstdint>
#include <memory>

#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/ShipDive.h"
#include "text/TextId.h"

class Portal;
class SoundChannel;

class CutscenePortalFlight : public Cutscene {
 public:
  static constexpr double GONE_TIME = SHIP_DIVE_GONE_TIME;
  static constexpr double COVER_TIME = 11.1;
  static constexpr double DONE_TIME = 13.1;

  // What the colourings differ in. A text id of tid::NULL_ says nothing at that time.
  struct Look {
    int32_t starStyle;
    uint32_t portalColour;
    TextId speech0;   // at 1.1 s, 3 s
    TextId caption1;  // at 2.1 s, 3 s
    TextId speech1;   // at 2.1 s, 2 s
    TextId caption2;  // at 4.1 s, 2 s
    TextId speech2;   // at 7.1 s, 2 s
  };

  explicit CutscenePortalFlight(const Look& look);
  ~CutscenePortalFlight() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  const Look look;
  Portal* portal = nullptr;  // owned by the sprite layer
  std::unique_ptr<SoundChannel> plasmaChannel;
};
