#pragma once
// A rock of the supernova's debris: it flies straight and spins, takes ten hit points whatever
// its size, and when shot breaks into two rocks of the next size down (large, medium, small),
// the large and medium ones leaving a floating coin. Its shape (the frame of "supernova" and
// its set of hit spheres), its roll and its spin come from the replicated generator inside the
// construct call, so every peer makes the same rock without sending them. The server alone
// removes a rock that has left the field and makes the pieces of a broken one.
#include <cstdint>
#include <span>

#include "engine/core/Vector3.h"
#include "game/core/GameMath.h"
#include "game/enemies/Enemy.h"

class Texture;

class SupernovaChunk : public Enemy {
  OXA_DECLARE_CLASS()
  static constexpr int32_t SMALL = 0;
  static constexpr int32_t MEDIUM = 1;
  static constexpr int32_t LARGE = 2;
  static constexpr int32_t SHAPES = 9;
  static constexpr int32_t HIT_POINTS = 10;
  static constexpr float DROP_CHANCE = 0.1f;
  // What a peer may send: a coordinate or heading within the largest half float, a speed with
  // room to spare over the fastest wave's.
  static constexpr float MOST_VALUE = 65504.0f;
  static constexpr float MOST_SPEED = 4096.0f;

  struct Sphere {
    float x, y, radius;
  };

  SupernovaChunk();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_die(GameObject* killer) override;
  using Enemy::local_construct;
  virtual void local_construct(int32_t size, Vector3 at, float speed, float heading);

  // Remote call, run on every peer; only the server sends it. z never travels.
  static void construct(SupernovaChunk* chunk, int32_t size, Vector3 at, float speed, float heading);

  static bool isSize(int32_t size) { return size >= SMALL && size <= LARGE; }
  static bool isShape(int32_t shape) { return shape >= 0 && shape < SHAPES; }
  // The hit spheres of a shape in the rock's own frame; none for a shape that is not one.
  static std::span<const Sphere> spheresOf(int32_t shape);
  // The rock's scale at zoom 1, and its points before the difficulty: both by size.
  static float scaleOf(int32_t size);
  static int32_t basePointsOf(int32_t size, int32_t waveInPlanet);
  // Half the angle between the two pieces of a broken rock of the size.
  static float spreadOf(int32_t size);
  // The shapes a rock draws from: the frames of "supernova", or the nine shapes when the sheet
  // is missing or has no frames.
  static int32_t shapeCount();
  // Beyond an edge of the field and not moving back toward it.
  static bool hasLeftTheField(Vector3 at, Vector3 velocity, const EdgeRect& field);

  int32_t chunkShape = 0;
  int32_t chunkSize = LARGE;
  Vector3 velocity{0.0f, 0.0f, 0.0f};
  Texture* animSprite = nullptr;
  float spin = 0.0f;

 private:
  // Server code: the coin and the two pieces of a broken rock.
  void breakUp();
};
