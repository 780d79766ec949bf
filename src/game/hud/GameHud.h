#pragma once
// The heads-up display over the play field. Every peer makes its own in the controller's
// start, so its id agrees everywhere, but only client roles show it: the server's returns at
// once from its tick and its drawing and collects nothing. A client's HUD shows its own local
// player: the score in the top corner, lives, missiles, weapon power and food in the bottom
// corner, the heat gauge with its warning beep, the destruction meter (an unlockable), the
// wave progress bar, the column of bonus messages, the score table of a networked game, the
// debug lines and the controller's four message areas (1 the chapter line, 2 the main line,
// 3 the second line, 9 the tip line at the bottom). A second player on the same computer has
// a mirrored HUD on the right edge that leaves the shared pieces to the first one's.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/InterpolatedValue.h"
#include "engine/media/SpriteDrawable.h"
#include "game/effects/ChildGroup.h"
#include "game/hud/HudBar.h"
#include "game/hud/HudLayout.h"
#include "game/session/ControllerHud.h"

class GameController;
class PlayerInfo;
class PlayerObject;
class Sound;

class GameHud : public ControllerHud {
  OXA_DECLARE_CLASS()
  // Unlockables the HUD shows.
  static constexpr int UNLOCKABLE_DESTRUCTION_METER = 16;
  static constexpr uint32_t DEBUG_HUD_LINES = 0x100;
  // Damage counts toward the meter for this long.
  static constexpr double DAMAGE_WINDOW = 0.25;

  // One piece of the picture in drawing order: a skin by name, a text in a font, or one of
  // the HUD's bars. Built each frame by drawList and drawn by renderContents.
  struct Piece {
    enum Kind { SKIN, TEXT, BAR };
    Kind kind = SKIN;
    std::string name;  // the skin's resource name, or "fontTiny" / "fontSmall" / "fontMedium"
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    uint32_t flags = 0;  // the font's text flags
    uint32_t colour = 0xFFFFFFFF;
    HudBar* bar = nullptr;
  };
  struct DamageSample {
    float amount;
    double time;
  };

  GameHud();
  ~GameHud() override;

  void tickContents(double t, double dt) override;
  void renderContents() override;

  ChildGroup* messenger(int kind) override;
  void addBonusMessage(const std::string& title, const std::string& value, uint32_t colour) override;
  // The pieces of this frame after the bonus messages and before the message areas; empty on
  // the server and while this client has no player.
  std::vector<Piece> drawList() const;
  // Where the panels of this frame's pieces are opaque: each panel's opaque core, drawn in by
  // a margin for the cameras' rounding to whole units and their texel alignment.
  std::vector<ViewRect> opaqueCovers() const override;
  // The number shown as the score: the count, never above the true score.
  int32_t shownScore(const PlayerInfo& player) const;
  // The display the HUD draws on, in pixels.
  static int displayWidth();
  static int displayHeight();
  HudLayout layout() const { return HudLayout(displayWidth(), displayHeight(), side); }

  ChildGroup messenger1;
  ChildGroup messenger2;
  ChildGroup messenger3;
  ChildGroup messenger9;
  OxaBase sideMessages;  // HudMarkers, oldest first
  int side = -1;
  int scoreboardPage = 0;
  InterpolatedValue scoreCounter{0, 1.25f, false};
  float messageScroll = 0.0f;
  // Null on a role that shows nothing (the server, tools without the HUD's pictures).
  std::vector<HudBar*> heatBars;  // owned, layer 0 first
  HudBar* progressBar = nullptr;  // owned
  HudBar* destructionBar = nullptr;  // owned
  InterpolatedValue destructionLevel{0, 4.0f, false};
  bool bOverheatBeepArmed = true;
  std::vector<DamageSample> damageSamples;
  SpriteDrawable destructionLabel;
  Sound* overheatBeep = nullptr;

 private:
  GameController* controller() const;
  PlayerInfo* localPlayer() const;
  void tickBonusColumn(double t, double dt);
  void tickHeat(const PlayerObject* ship);
  void tickDestruction(PlayerInfo& player, double t, double dt);
  void appendScoreTable(std::vector<Piece>& pieces) const;
  void appendDebugLines(std::vector<Piece>& pieces, const GameController& gc) const;
};
