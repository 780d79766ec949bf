#pragma once
// The one curve type: a chain of cubic Bezier segments built point by point, optionally closed
// into a loop, evaluated by distance along it to a point and a heading. Not registered and not
// replicated by itself: its owner builds it on every peer or sends it in its own state.
#include <cstdint>

#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"
#include "game/movers/BezierSegment.h"

class BezierPath : public OxaBase {
 public:
  BezierPath();
  ~BezierPath() override = default;

  // The first point after a clear waits for the second; each later one makes a segment.
  void addPoint(const Vector3& point, const Vector3& tangent);
  // A segment back to the start along the start tangent; distances then wrap. Needs a segment.
  void close();
  void clear();
  // The segment at a distance and the parameter within it. A looping path wraps the distance
  // into [0, totalLength) first, so a negative distance lands before the end, not before the
  // start.
  BezierSegment* findSegment(float distance, float* localT = nullptr) const;
  void evaluate(Vector3* out, float distance, float* heading = nullptr, bool bExtendEnd = false,
                bool bExtendStart = false) const;
  // The point on the chord of the segment, with the chord's heading or the curve's.
  void evaluateLinear(Vector3* out, float distance, float* heading = nullptr) const;
  void evaluateMixed(Vector3* out, float distance, float* heading = nullptr) const;
  // By style: 0 curve, 1 straight, 2 straight position with curved heading.
  void evaluateStyle(Vector3* out, float distance, float* heading = nullptr) const;
  // Reading fills an empty path; a segment count a peer cannot mean is refused.
  void serializeState(Packet* packet) override;
  // Debug view: the segments, and a short line that runs along the path with the engine time.
  void render() override;

  int32_t segmentCount() const { return BasicLink::count(&segments); }
  BezierSegment* firstSegment() const { return static_cast<BezierSegment*>(segments.getFirstChild()); }
  BezierSegment* lastSegment() const { return static_cast<BezierSegment*>(segments.getLastChild()); }

  static constexpr int32_t MAX_SEGMENTS = 1024;
  static constexpr int32_t STYLE_COUNT = 3;

  // A style read from a peer must be one the path can evaluate; another one fails the packet
  // with a "WARNING: " line from where. True then; a packet being written, or already failed,
  // passes.
  static bool refuseUnknownStyle(Packet* p, int32_t style, const char* where);

  float totalLength = 0.0f;
  int32_t style = 0;
  OxaBase segments;
  bool bLooping = false;
  bool bHasStart = false;
  Vector3 startPoint{0, 0, 0};
  Vector3 startTangent{0, 0, 0};

 private:
  void appendSegment(const Vector3& p0, const Vector3& d0, const Vector3& p1, const Vector3& d1);
};
