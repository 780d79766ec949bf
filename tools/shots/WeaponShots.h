#pragma once
// The ship in play with each weapon at a high power level, firing at wave 0's flag of chicks,
// and the ship with docked, firing satellites: one picture per row of the table in the source.
// It plays in the session the game itself runs for one player on one computer (the server role
// with the controller, the wave, the ship and its weapon, and the client role that draws what
// the player sees): the server is told the weapon, the satellites and a fresh wave as the game's
// own calls tell it, and the client's player holds both fire buttons.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

class ContextNetManager;
class GameController;
class NetRole;
class PlayerInfo;
class PlayerObject;

class WeaponShots {
 public:
  using Save = std::function<bool(const std::filesystem::path& name)>;
  explicit WeaponShots(Save aSave) : save(std::move(aSave)) {}

  // One frame's work in the running session of the manager; false once every picture is taken
  // or one failed.
  bool step(ContextNetManager& manager);
  bool complete() const { return !failed && row == rowCount(); }
  static size_t rowCount();

 private:
  enum Phase { WAITING_FOR_PLAY, STARTING_ROW, PLAYING_ROW };
  // Server calls of a row: the wave started again, the row's weapon and satellites.
  void startRow(NetRole& server);
  bool fail(const std::string& why);

  Save save;
  Phase phase = WAITING_FOR_PLAY;
  size_t row = 0;
  int attempts = 0;
  bool bRestarted = false;
  bool bCentred = false;
  bool failed = false;
};
