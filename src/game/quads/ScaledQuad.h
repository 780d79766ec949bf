#pragma once
// A textured strip of vertex pairs laid along a Bezier path: the crazy beam and the swarm
// bullets' trails. The width narrows toward both ends by the pinch, and the texture either
// repeats along the path at its natural size or is stretched over it. Laid by layAlongPath the
// strip's geometry starts where the path does, so its owner's position is the path's start;
// laid by followPath it starts at its own first sample, where its owner then stands. Local:
// owned by the drawable that shows it.
#include "engine/media/Quad.h"

class BezierPath;

class ScaledQuad : public Quad {
 public:
  explicit ScaledQuad(int pairCount);

  // Takes the source frame's texture, window and size; not owned.
  void setSource(Quad* source);
  // Pair i at distance from + f (to - from) along the path (f from 0 to 1), clamped to the
  // two distances; the path runs on past its ends along its end directions.
  void layAlongPath(float from, float to, float minDistance, float maxDistance);
  // A trail: pair i at from + f (to - from), clamped as above, the texture stretched over the
  // strip and the width the source's height times widthScale; with a taper above 0 the rear
  // narrows to nothing over taper source heights. The vertices are relative to the first pair's
  // point on the path.
  void followPath(float from, float to, float minDistance, float maxDistance);
  // The bounds reach to the strip's last pair.
  Vector3 getHalfSize() override;

  bool bLengthMapping = false;
  float widthScale = 1.0f;  // strip width relative to the source's height
  float pinch = 0.0f;
  float balance = 0.5f;  // the share of the width on the left of the path
  float uScroll = 0.0f;
  float fadeLength = 0.0f;  // in source heights: the strip widens from nothing over it
  float taper = 0.0f;       // in source heights, for followPath: the rear's narrowing
  BezierPath* path = nullptr;
  Quad* source = nullptr;
  int pairCount;
};
