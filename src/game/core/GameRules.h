#pragma once
// What the game controller supplies to the game objects, their spheres and the story screens
// of its role: the difficulty that scales points, the play-field rectangle that decides which
// spheres count as in bounds, the two sphere lists that every hit, crash and damage-all test
// walks, and the shake of its view. It enters itself for its role when it starts and leaves
// when it goes; a role without one (tools, menus) has no rules: spheres keep their in-bounds flag.
#include <cstdint>

#include "game/core/GameMath.h"

class GameController;
class OxaBase;
class RemoteCallRole;

class GameRules {
 public:
  virtual ~GameRules() = default;
  // 0, 1 or 2.
  virtual int32_t getDifficulty() = 0;
  // Left, top, right, bottom, y growing upward: the logical screen times the zoom.
  virtual EdgeRect getPlayfieldRect() = 0;
  // Containers of ObjectRefNodes: what the players' weapons hit, and the ships' side.
  virtual OxaBase* getEnemySpheres() = 0;
  virtual OxaBase* getPlayerSpheres() = 0;
  // Shakes the game's own view on this peer, behind any story screen over it; rules without
  // a view of their own have nothing to shake.
  virtual void shakeView(float, float) {}
  // The game controller these rules are, or null (the tests' rules): every enemy asks for it
  // as it is made, and a cross-cast searched the whole hierarchy each time.
  virtual GameController* asController() { return nullptr; }

  // The rules of the current role (THEROLE), or null.
  static GameRules* current();
  // Several roles share one process (a local game, the tests), so each has its own entry.
  static void enter(RemoteCallRole* role, GameRules* rules);
  static void leave(RemoteCallRole* role, GameRules* rules);
};
