#pragma once
// The session part of bvm_savegame. In the game for one player that the session manager runs
// (the server role with the game controller, the client role of the player), the story is
// passed, and once wave 0 is in play the server's controller is told by its own calls that the
// wave in play is the last of the planet before the one asked for and that it is won. The
// controller then moves on to the next planet's first wave and writes its savegames (the
// wave's and the planet's) as it does after any planet's last wave, and the player quits as
// the pause screen's Quit does. Asked for a planet weapon level, it then writes the planet's
// savegame again as the controller writes it, with the ship's weapon at that level, and no
// longer offers the wave's, so that the planet's is the one continued: a hostile savegame
// made by the game's own savegame code and digest.
#include <cstdint>
#include <optional>
#include <string>

class ContextNetManager;

class ChapterSave {
 public:
  // The planet (1 to 11) whose first wave the savegames continue at.
  explicit ChapterSave(int aPlanet, std::optional<int32_t> aPlanetLevel = std::nullopt)
      : planet(aPlanet), planetLevel(aPlanetLevel) {}

  // What the name entry's OK does with a typed name: a new profile, the current one, with the
  // in-game help on.
  static void addPlayer(const std::string& name);

  // One frame's work in the running session of the manager; false once it has failed.
  bool step(ContextNetManager& manager);
  // Both savegames were written at the planet's first wave and the player has quit.
  bool done() const { return phase == QUIT; }
  // Why it failed, or empty.
  const std::string& failure() const { return why; }

 private:
  enum Phase { WAITING_FOR_PLAY, ENDING_PLANET, QUIT };
  bool fail(const std::string& text);
  bool rewritePlanetSavegame();

  int planet;
  std::optional<int32_t> planetLevel;
  Phase phase = WAITING_FOR_PLAY;
  bool bWaveLeft = false;
  std::string why;
};
