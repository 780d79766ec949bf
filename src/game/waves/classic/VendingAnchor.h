#pragma once
// What the vending waves hang their goods from: an invisible anchor that sways on a figure of
// eight, straight lines laid in the anchor's frame, and members that keep re-taking their slot
// on a line. A slot mover counts its owner's place among the container's live members each time
// it begins, and two of them alternate for ever, so when a member dies each one behind it glides
// one slot towards the line's start within two lifetimes. Every call runs inside a script on
// every peer in the same order, so the ids agree everywhere.
#include <cstdint>

#include "engine/core/Vector3.h"

class EnemyAnchor;
class GameField;
class MoverPath;
class MoverSequence;
class NetBezierPath;

class VendingAnchor {
 public:
  // One pass of the figure of eight takes eight seconds.
  static constexpr float SWAY_RATE = 0.125f;
  // Lines are followed segment by segment in straight lines, so slots lie evenly spaced.
  static constexpr int32_t LINE_STYLE = 1;
  // Each glide from slot to slot eases in and out.
  static constexpr int32_t GLIDE_BLEND = 6;

  // The anchor under the enemy layer, its sequence's facing and loop modes set.
  static EnemyAnchor* make(GameField* gc, int32_t facingMode, int32_t loopMode);
  // The anchor's figure of eight through (radius, 0) and (-radius, 0), in world units; a blend
  // style other than 0 eases the anchor into it at the rate.
  static MoverPath* sway(EnemyAnchor* anchor, float radius, int32_t blendStyle, float blendRate);
  // A straight line under the path layer from one point to the other, taken in the anchor's
  // frame by the slots that use it.
  static NetBezierPath* line(GameField* gc, Vector3 from, Vector3 to, Vector3 handle, float headingOffset);
  // The two slot movers, spaced along the line in the anchor's frame, each living `lifetime`.
  static void slots(MoverSequence* sequence, NetBezierPath* line, EnemyAnchor* anchor, float spacing,
                    float blendRate, double lifetime);
};
