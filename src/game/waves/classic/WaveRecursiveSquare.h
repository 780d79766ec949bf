#pragma once
// Waves 46 and 107, "Viruvor Fractals": a bomb glides down onto an invisible root anchor a
// quarter of the field above the middle, and round it a fractal of squares turns: four anchors
// step round the corners of a large square about the root, four smaller anchors round each of
// those, and four chickens round each of the smallest, 64 in all. Every object glides to a
// corner in 4 s and holds it for 1 s, a lap in 20 s, the four of one parent always on four
// different corners. The first form turns each level against its parent and keeps the anchors
// upright; any other turns every level the same way with ricochet chickens, and lets each anchor
// turn with its corner, so the sub-squares swing round. The anchors count for nothing: the wave
// is won once the chickens and the bomb are gone.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class Enemy;

class WaveRecursiveSquare : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr float ROOT_SIZE = 200.0f;
  // A level this small is the chickens'.
  static constexpr float LEAF_SIZE = 70.0f;
  static constexpr float BOMB_BLAST_RADIUS = 300.0f;
  // The bomb glides onto the root in 16 s; each corner is reached in 4 s and held for 1 s.
  static constexpr float BOMB_BLEND_RATE = 0.0625f;
  static constexpr float CORNER_BLEND_RATE = 0.25f;
  static constexpr double CORNER_SECONDS = 4.0;
  static constexpr double HOLD_SECONDS = 1.0;
  static constexpr int32_t BLEND_COSINE = 6;
  // The bearings in the fixed layout are cut into this many skin frames.
  static constexpr int SKIN_STEPS = 48;

  WaveRecursiveSquare();
  void local_createWave() override;

  // One level of four objects round parent, each recursing below itself before the next is
  // made. x, y, z: the level's centre in a fixed layout that only picks the chickens' skins;
  // size: the square's half diagonal; direction +1 turns counter-clockwise, -1 clockwise.
  void buildSquareLevel(float x, float y, float z, float size, Enemy* parent, int direction);

  static bool isLeaf(float size) { return size < LEAF_SIZE; }
  // Object i's first corner angle, and its k-th corner turning in the direction.
  static float cornerAngle(int i, int k, int direction);
  // The layout centre of object i of a level centred on (x, y) with the size.
  static Vector3 layoutCentre(float x, float y, float z, float size, int i);
  // The skin frame of a chicken whose layout centre is (cx, cy): its bearing in 48 steps.
  static int32_t skinIndexOf(float cx, float cy);
};
