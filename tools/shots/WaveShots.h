#pragma once
// Waves in the middle of their play, one picture per row of the table in the source: the game
// for one player on one computer jumps to each row's wave as the game's own calls jump (its
// set-up on every peer, then its start and its script), the ship out of the enemies' reach,
// and the picture comes once the wave has formed, or once the kinds a row shoots down have let
// out the kind it shows.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <cstdint>

class ContextNetManager;
class NetRole;

class WaveShots {
 public:
  using Save = std::function<bool(const std::filesystem::path& name)>;
  explicit WaveShots(Save aSave) : save(std::move(aSave)) {}

  // One frame's work in the running session of the manager; false once every picture is taken
  // or one failed.
  bool step(ContextNetManager& manager);
  bool complete() const { return !failed && row == rowCount(); }
  static size_t rowCount();

 private:
  enum Phase { WAITING_FOR_PLAY, STARTING_ROW, PLAYING_ROW };
  void startRow(NetRole& server);
  // Shoots down the row's listed kinds that have been in play long enough; how many of the kind
  // it shows are in play.
  int playRow(NetRole& server);
  // Strikes the row's weakened kind down to what the row leaves it, once each as it comes.
  void weakenRow(NetRole& server);
  bool fail(const std::string& why);

  Save save;
  Phase phase = WAITING_FOR_PLAY;
  size_t row = 0;
  bool bRestarted = false;
  bool failed = false;
  std::map<uint32_t, double> firstSeen;  // by object id, the game time an enemy was first seen
  std::set<int32_t> weakened;            // by object id, the enemies struck down already
  double shownSince = -1.0;
};
