#pragma once
// A one-shot particle effect: an invisible container that builds all of its particles at once
// as its children and removes itself at the first tick it has none left. Local: every peer
// that makes one makes its own, drawing from the local generator, so two peers show different
// particles for the same event. The caller adds the burst to an effects layer.
#include <cstdint>

#include "engine/core/OxaBase.h"

class Texture;

class ParticleBurst : public OxaBase {
 public:
  // `count` animated particles stepping through the frames of `frames`.
  ParticleBurst(int count, float x, float y, float z, float minDistance, float maxDistance, float direction,
                float spread, float minScale, float maxScale, uint32_t colour, Texture* frames, double minRate,
                double maxRate);
  ~ParticleBurst() override;

  // The same with the frames of "smoke" and of "explosion".
  static ParticleBurst* createSmoke(int count, float x, float y, float z, float minDistance, float maxDistance,
                                    float direction, float spread, float minScale, float maxScale, uint32_t colour,
                                    double minRate, double maxRate);
  static ParticleBurst* createExplosion(int count, float x, float y, float z, float minDistance, float maxDistance,
                                        float direction, float spread, float minScale, float maxScale,
                                        uint32_t colour, double minRate, double maxRate);
  // `count` spinning glints, all of one colour and rate.
  static ParticleBurst* ParticleBurstGlint(int count, float x, float y, float z, float minDistance, float maxDistance,
                                           float direction, float spread, uint32_t colour, double rate);
  // The same fan of circling, shrinking vent puffs: steam or sparks from a damaged machine.
  static ParticleBurst* ParticleBurstVent(int count, float x, float y, float z, float minDistance, float maxDistance,
                                          float direction, float spread, uint32_t colour, double rate);

  // A burst without particles, for spawners that add their own kinds.
  static ParticleBurst* createEmpty();

  void tick(double t, double dt) override;

  // One particle's direction and travel, the first two draws of every particle of a fan:
  // evenly around `direction` over the full width `spread`; short of a full circle, particles
  // at the fan's edges travel less far than those in its middle.
  struct FanDraw {
    float angle;
    float distance;
  };
  static FanDraw drawFan(float direction, float spread, float minDistance, float maxDistance);

 private:
  ParticleBurst() = default;
};
