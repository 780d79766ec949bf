#pragma once
// The base of every wave: a registered, replicated object that the game controller creates
// for the current wave number, keeps as its current wave and ticks itself (it is not in the
// object tree). The controller reads the view the wave asks for (zoom, angle, scroll speed,
// music) and its boss and clean-sweep flags, and asks it whether it is finished.
//
// The four operations travel as remote calls that run the local_ bodies on every peer, so a
// wave's enemies are made in the same order, with the same ids, everywhere.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "game/motion/PlanetData.h"

class GameController;

class Wave : public OxaBase {
  OXA_DECLARE_CLASS()
  Wave();
  ~Wave() override;

  void serializeState(Packet* packet) override;

  virtual void local_setVariant(int32_t newVariant) { variant = newVariant; }
  // The scroll speed of an ordinary wave grows along the planet; a boss stands still.
  virtual void local_startWave();
  // Waves spawn their enemies here.
  virtual void local_createWave() {}
  // Empties the two enemy layers of the controller.
  virtual void local_endWave();
  // True when the controller counted no enemy of either kind this frame.
  virtual bool isFinished();

  static void setVariant(Wave* wave, int32_t variant);
  static void startWave(Wave* wave);
  static void createWave(Wave* wave);
  static void endWave(Wave* wave);

  // The controller of the current role; null outside a game.
  static GameController* controller();

  int32_t variant = 0;
  float zoom = 1.0f;
  float scrollSpeed = 0.0f;
  float viewAngle = 1.5707964f;
  MusicTrack musicTrack = MUSIC_NONE;
  bool bBoss = false;
  bool bKillAllBonus = false;
  // Withholds the clean-sweep bonus that bKillAllBonus offers.
  bool bNoKillAllBonus = false;
};
