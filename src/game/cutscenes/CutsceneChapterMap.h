#pragma once
// The map between two planets: a winding track across the galaxy, a marker for every planet
// reached so far, the next one and the last, the names of those done, and the players' ship
// flying along the track from the planet just finished to the next while the camera follows.
// It rests 4 s, flies 8 s, rests 2 s and closes over 2 s.
#include "engine/core/InterpolatedValue.h"
#include "game/cutscenes/Cutscene.h"
#include "game/movers/BezierPath.h"

class Ladder;

class CutsceneChapterMap : public Cutscene {
 public:
  static constexpr int PLANETS = 12;
  static constexpr int LAST_LEG = 10;
  static constexpr int TRACK_POINTS = 20;
  enum : int { RESTING = 0, FLYING = 1, CLOSING = 2, ENDED = 3 };
  // How far from the origin the camera may centre, either way along x.
  static constexpr float CAMERA_REACH = 800.0f;

  // leg: the planet just finished, clamped to 0..10; music may be null to keep the music of
  // the screen before.
  CutsceneChapterMap(int leg, bool bSpinning, SoundStream* music);
  ~CutsceneChapterMap() override;

  void tickContents(double t, double dt) override;
  void onStateChange() override;

  // The track's point at a distance along it.
  Vector3 pointAt(float distance, float* heading = nullptr) const;
  // The camera's x for a point: within CAMERA_REACH, whole units.
  static float cameraXFor(float x);

  BezierPath mapPath;
  float planetDistance[PLANETS] = {};
  Ladder* pLadder = nullptr;
  InterpolatedValue shipDistance{5, 0.125f, false};
  bool bSpinning = false;
  int leg = 0;
};
