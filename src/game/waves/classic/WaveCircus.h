#pragma once
// Wave 1: two invisible circular tracks spin in opposite directions, each laid around three
// pivots in turn. Six trains of birds, a chicken leading seven to nineteen chicks, fly in from
// alternating sides, circle each pivot for four seconds and leave at the other side, where
// the survivors are removed. At most two trains fly at once.
#include <cstdint>

#include "game/session/Wave.h"

class MoverNetPathPoint;
class NetBezierPath;
class OxaBase;

class WaveCircus : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int TRAINS = 6;
  static constexpr float TRACK_RADIUS = 100.0f;

  WaveCircus();
  void local_createWave() override;

  // A closed track of four points around the origin, counter-clockwise, into the layer. Also
  // the rings of the later circus waves.
  static NetBezierPath* makeCircularTrack(OxaBase* layer, float radius, int32_t style, float scrollSpeed,
                                          float headingOffset);
  // A step at fraction t of the track, the track laid around the centre and following it; the
  // caller gives it its blend and lifetime, if any, then queues it.
  static MoverNetPathPoint* orbitStep(NetBezierPath* track, float t, OxaBase* centre);
};
