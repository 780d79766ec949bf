#pragma once
// The spawners of the small effects that weapons, enemies, bosses, cutscenes and the ship share:
// curved sparks, debris, a puff of smoke, a fan of smoke trails and an expanding ring. Each
// returns a new local object that the caller appends to an effects layer; random numbers come
// from the local generator, so peers need not (and do not) agree on them.
#include <cstdint>

class ExplosionRing;
class ParticleBurst;
class Skin;
class Texture;

struct Effects {
  static ParticleBurst* spawnSparks(int count, Skin* skin, float x, float y, float z, float direction, float spread,
                                    float minDistance, float maxDistance, float minWidth, float maxWidth,
                                    double rate);
  // The largest pieces (size factor 1) fly at speedOfLargest.
  static ParticleBurst* spawnDebris(int count, int kind, float x, float y, float z, float direction, float spread,
                                    float speedOfLargest, float speedOfSmallest, float minScale, float maxScale,
                                    bool bShrink, double rate, double prewarm);
  static ParticleBurst* spawnSmoke(float x, float y, float z, float minDistance, float maxDistance, float direction,
                                   float spread, float minScale, float maxScale, double minRate, double maxRate);
  // Styles 0 to 6 pick the trails' colours; with a debris texture each trail follows a piece.
  static ParticleBurst* spawnSmokeTrail(Texture* debrisSkin, int count, float x, float y, float z, float direction,
                                        float spread, float speed1, float speed0, float size0, float size1,
                                        int style, double rate, double prewarm);
  // Kinds 0 to 5 name a debris texture; 6 any metal, 7 either glass, 8 any (one draw each);
  // anything else null.
  static Texture* pickDebrisSkin(int kind);
  static ExplosionRing* spawnRing(Skin* skin, float x, float y, float z, uint32_t colour, float radius,
                                  double holeFraction, double rate);
};
