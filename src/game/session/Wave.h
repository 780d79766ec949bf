#pragma once
// The base of every wave: a registered, replicated object that the game controller creates
// for the current wave number, keeps as its current wave and ticks itself (it is not in the
// object tree). The controller reads the view the wave asks for (zoom, angle, scroll speed,
// music) and its boss and clean-sweep flags, and asks it whether it is finished.
//
// The lifecycle operations travel as remote calls that run the local_ bodies on every peer,
// so a wave's enemies are made in the same order, with the same ids, everywhere. A subclass
// gives its script in local_createWave; a staged one keeps a stage timeline on the wave's own
// state (game/core/StageTimeline.h) and enters its stages from local_onStateChange.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "game/campaign/PlanetData.h"

class GameField;

class Wave : public OxaBase {
  OXA_DECLARE_CLASS()
  // The music a boss wave plays when its class names none.
  static constexpr MusicTrack BOSS_MUSIC = 4;

  Wave();
  ~Wave() override;

  void serializeState(Packet* packet) override;
  // The wave's stage changed (on the server, or on every peer at once): the new state goes to
  // the clients, then local_onStateChange runs on every peer.
  void onStateChange() override;

  virtual void local_setVariant(int32_t newVariant) { variant = newVariant; }
  // Nothing in the base; the staged waves enter their stages here.
  virtual void local_onStateChange() {}
  // The scroll speed of an ordinary wave grows along the planet; a boss stands still and
  // plays the boss music unless it chose its own. Clients show the banner.
  virtual void local_startWave();
  // Waves spawn their enemies here; a class without a script is the program's fault.
  virtual void local_createWave();
  // Empties the two enemy layers of the controller.
  virtual void local_endWave();
  // Clients only: the danger (or safe) zone band around a point, in the effect layer.
  virtual void local_showWarningStrip(float x, float y, float z, float radius, bool bSafeZone);
  // True when the controller counted no enemy of either kind this frame.
  virtual bool isFinished();

  static void setVariant(Wave* wave, int32_t variant);
  static void broadcastStateChange(Wave* wave);
  static void startWave(Wave* wave);
  static void createWave(Wave* wave);
  static void endWave(Wave* wave);
  // Runs on the clients only; z never travels and arrives as 0.
  static void showWarningStrip(Wave* wave, float x, float y, float z, float radius, bool bSafeZone);

  // The controller of the current role; null outside a game.
  static GameField* controller();

  // Text ids of the banner's three lines, set by the constructors and never sent; header 0
  // shows the wave number, title or subtitle 0 shows no line.
  int32_t headerText = 0;
  int32_t titleText = 0;
  int32_t subtitleText = 0;
  int32_t variant = 0;
  float zoom = 1.0f;
  float starfieldSpeed = 0.0f;
  float viewAngle = 1.5707964f;
  MusicTrack musicTrack = MUSIC_NONE;
  bool bBoss = false;
  bool bKillBonus = false;
  // Withholds the clean-sweep bonus that bKillBonus offers.
  bool bKillBonusVoid = false;
};
