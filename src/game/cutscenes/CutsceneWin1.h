#pragma once
// The first story screen of the ending: the wrecked egg cannon rumbles and shakes three times,
// throws sparks, blows up in a string of bursts that shake the view and vanishes; the victory
// music starts at 20 s and the ship, which watched from the left, cheers and races off before
// black. No music of its own: the game's plays on until the switch, which a skip before 20 s
// never reaches.
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector3.h"
#include "game/cutscenes/Cutscene.h"

class Renderable;

class CutsceneWin1 : public Cutscene {
 public:
  static constexpr double BLAST_TIME = 14.0;
  static constexpr double BLAST_END = 14.5;
  static constexpr double CANNON_GONE_TIME = 16.0;
  static constexpr double MUSIC_TIME = 20.0;
  static constexpr double COVER_TIME = 29.0;
  static constexpr double DONE_TIME = 31.0;

  CutsceneWin1();
  ~CutsceneWin1() override;

  void tickContents(double t, double dt) override;

  // The cannon's two pictures in the sprite layer, the front one drawn over the back one.
  // The tree destroys them once they are flagged at 16 s: weak, so they read null after.
  Renderable* back() const;
  Renderable* front() const;

  ObjectRef cannonBack;
  ObjectRef cannonFront;
  // Seconds since the last burst of the blast; it starts full, so the blast opens with one.
  double burstTimer = 0.05;
  double burstInterval = 0.05;
  Vector3 cannonPosition;  // where the cannon rests between its shakes
  float cannonWidth = 0;   // of the front picture's frame: spans the sparks and the bursts

 private:
  void shakeCannon(float amplitude, float angle);
  void sparkAtBarrel();
  void burstAt(Vector3 p);
  static void rumble(double fadeSeconds);
  static void switchToWinMusic();
};
