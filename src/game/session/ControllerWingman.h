#pragma once
// The wingman ship as the game controller makes it. Its class lives above the session, so the
// controller makes it by class name (WINGMAN_CLASS) and sends its entry through this face.
class PlayerInfo;

class ControllerWingman {
 public:
  static constexpr const char* WINGMAN_CLASS = "RuzDaveSpaceship";

  virtual ~ControllerWingman() = default;
  // The ship's entry call, run on every peer: its owner (none: it flies but never fires).
  virtual void sendEnter(PlayerInfo* owner) = 0;
};
