/*
 * Builds a chain of segments and turns a travelled distance into a point and heading. Points come
 * in through addPoint, which makes each segment start where the last one ended; totalLength grows
 * with every segment. The evaluate functions rely on findSegment, which maps the distance to a
 * segment and a parameter inside it, and they need at least one segment. serializeState rebuilds
 * the same chain on a reader.
 */
#include "game/movers/BezierPath.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Oxa.h"
#include "game/movers/PathDebugDraw.h"
#include "engine/net/Packet.h"
#include "engine/net/RefuseValue.h"

BezierPath::BezierPath() {
  clear();
  style = 0;
}

void BezierPath::appendSegment(const Vector3& p0, const Vector3& d0, const Vector3& p1, const Vector3& d1) {
  auto* s = new BezierSegment(p0, d0, p1, d1);
  BasicLink::append(s, &segments);
  totalLength += s->length;
}

void BezierPath::addPoint(const Vector3& point, const Vector3& tangent) {
  if (BezierSegment* last = lastSegment()) {
    appendSegment(last->p1, last->d1, point, tangent);
    return;
  }
  // With no segment yet, the first point is only remembered; the second call turns the pair into a
  // segment and drops the memory, as later calls continue from the last segment.
  if (!bHasStart) {
    startPoint = point;
    startTangent = tangent;
    bHasStart = true;
    return;
  }
  appendSegment(startPoint, startTangent, point, tangent);
  bHasStart = false;
}

void BezierPath::close() {
  BezierSegment* first = firstSegment();
  OXA_ASSERT(first != nullptr);
  addPoint(first->p0, first->d0);
  bLooping = true;
}

// The style is kept; only the constructor resets it.
void BezierPath::clear() {
  totalLength = 0.0f;
  bLooping = false;
  bHasStart = false;
  BasicLink::clear(&segments);
}

BezierSegment* BezierPath::findSegment(float distance, float* localT) const {
  float d;
  if (bLooping) {
    d = std::fmod(distance, totalLength);
    // fmod keeps the sign: a distance before the start is the same distance before the end.
    if (d < 0.0f) d = d + totalLength;
    // Adding totalLength to a tiny negative remainder can round up to totalLength itself, which
    // counts as the start again.
    if (d >= totalLength) d = 0.0f;
  } else {
    d = distance < 0.0f ? 0.0f : (distance > totalLength ? totalLength : distance);
  }
  float acc = 0.0f;
  for (auto* s = firstSegment(); s; s = static_cast<BezierSegment*>(s->next)) {
    acc += s->length;
    // The strict comparison puts a distance on a joint at the start of the next segment and passes
    // over segments of zero length, so the division below never meets one. For lengths 10 and 30
    // and d = 25, acc reaches 40 in the second segment and localT is 1 - 15 / 30 = 0.5.
    if (acc > d) {
      if (localT) *localT = 1.0f - (acc - d) / s->length;
      return s;
    }
  }
  // Reached at the very end of an open path, or when a received totalLength is slightly more than
  // the sum of the segments.
  if (localT) *localT = 1.0f;
  return lastSegment();
}

void BezierPath::evaluate(Vector3* out, float distance, float* heading, bool bExtendEnd, bool bExtendStart) const {
  OXA_ASSERT(firstSegment() != nullptr);
  // Tested before findSegment, so extending wins over both clamping and wrapping. On a path 100
  // long, distance 130 gives a point 30 past the end along the final heading.
  if (bExtendEnd && distance > totalLength) {
    const BezierSegment* last = lastSegment();
    const float h = last->headingAt(1.0f);
    *out = last->p1 + Vector3(std::cos(h), std::sin(h), 0.0f) * (distance - totalLength);
    if (heading) *heading = h;
    return;
  }
  // The distance is negative here, so multiplying the start heading by it steps backward from the
  // first point.
  if (bExtendStart && distance < 0.0f) {
    const BezierSegment* first = firstSegment();
    const float h = first->headingAt(0.0f);
    *out = first->p0 + Vector3(std::cos(h), std::sin(h), 0.0f) * distance;
    if (heading) *heading = h;
    return;
  }
  float t = 0.0f;
  const BezierSegment* s = findSegment(distance, &t);
  if (heading) *heading = s->headingAt(t);
  *out = s->point(t);
}

// The share of the segment's arc length is used as the share of its chord, so a strongly bent
// segment is crossed more slowly than a straight one.
void BezierPath::evaluateLinear(Vector3* out, float distance, float* heading) const {
  OXA_ASSERT(firstSegment() != nullptr);
  float t = 0.0f;
  const BezierSegment* s = findSegment(distance, &t);
  *out = s->p0 + (s->p1 - s->p0) * t;
  if (heading) *heading = s->chordHeading();
}

void BezierPath::evaluateMixed(Vector3* out, float distance, float* heading) const {
  OXA_ASSERT(firstSegment() != nullptr);
  float t = 0.0f;
  const BezierSegment* s = findSegment(distance, &t);
  *out = s->p0 + (s->p1 - s->p0) * t;
  if (heading) *heading = s->headingAt(t);
}

void BezierPath::evaluateStyle(Vector3* out, float distance, float* heading) const {
  // A new style needs a case here and a higher STYLE_COUNT, because refuseUnknownStyle admits only
  // 0 to STYLE_COUNT - 1.
  switch (style) {
    case 0: evaluate(out, distance, heading, false, false); return;
    case 1: evaluateLinear(out, distance, heading); return;
    case 2: evaluateMixed(out, distance, heading); return;
    default: OXA_ERROR("Should not be here.");
  }
}

bool BezierPath::refuseUnknownStyle(Packet* p, int32_t style, const char* where) {
  return refuseValue(p, style >= 0 && style < STYLE_COUNT, style, where, "path style");
}

// Sends the loop flag, length, segment count, first point and tangent, then the end of each
// segment: 3 segments take 4 + 12 coordinates. The style and a waiting start point are not sent.
void BezierPath::serializeState(Packet* packet) {
  uint8_t looping = bLooping ? 1 : 0;
  packet->doBit(looping, 0);
  packet->doHalfFloat(totalLength);
  int32_t n = segmentCount();
  packet->doInt(n);
  if (packet->bWriting) {
    BezierSegment* first = firstSegment();
    // An empty path ends after the count, matching the reader's return at n == 0.
    if (!first) return;
    first->p0.z = first->d0.z = 0.0f;
    packet->doHalfFloat(first->p0.x);
    packet->doHalfFloat(first->p0.y);
    packet->doHalfFloat(first->d0.x);
    packet->doHalfFloat(first->d0.y);
    for (auto* s = first; s; s = static_cast<BezierSegment*>(s->next)) {
      s->p1.z = s->d1.z = 0.0f;
      packet->doHalfFloat(s->p1.x);
      packet->doHalfFloat(s->p1.y);
      packet->doHalfFloat(s->d1.x);
      packet->doHalfFloat(s->d1.y);
    }
    return;
  }
  bLooping = (looping & 1) != 0;
  if (!packet->ok()) return;
  // Checked before anything is built, so a bad count creates no segments.
  if (n < 0 || n > MAX_SEGMENTS) {
    logWarning("BezierPath::serializeState", "%d segments refused.", n);
    packet->fail("segment count out of range");
    return;
  }
  if (n == 0) return;
  // Saved because appendSegment adds each rebuilt segment's length to totalLength.
  const float length = totalLength;
  Vector3 p{0, 0, 0}, d{0, 0, 0};
  packet->doHalfFloat(p.x);
  packet->doHalfFloat(p.y);
  packet->doHalfFloat(d.x);
  packet->doHalfFloat(d.y);
  for (int32_t i = 0; i < n && packet->ok(); ++i) {
    Vector3 q{0, 0, 0}, e{0, 0, 0};
    packet->doHalfFloat(q.x);
    packet->doHalfFloat(q.y);
    packet->doHalfFloat(e.x);
    packet->doHalfFloat(e.y);
    appendSegment(p, d, q, e);
    p = q;
    d = e;
  }
  // The sender's length stands: peers must walk the same distances.
  totalLength = length;
}

void BezierPath::render() {
  if (!pathDebugOn() || !firstSegment()) return;
  for (auto* s = firstSegment(); s; s = static_cast<BezierSegment*>(s->next)) s->render();
  Vector3 at;
  float h = 0.0f;
  // The marker moves 64 units per second. It wraps on a loop and stops at the end of an open path.
  evaluate(&at, static_cast<float>(oxa->timer.frameStart * 64.0), &h);
  drawDebugStrip({at, at + Vector3(std::cos(h), std::sin(h), 0.0f) * 64.0f}, 0xFF008080, 0xFF00FFFF);
}
