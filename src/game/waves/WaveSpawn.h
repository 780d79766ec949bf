#pragma once
// The objects most wave scripts make, each by the spawn recipe (allocated, registered, its
// construction call, post-replicate and post-spawn, then its settings and its place), so a
// script reads as its list of objects. Every call here runs inside a script on every peer in
// the same order; a layer given as null leaves the placing to the caller (a member handed to a
// queue, a queue handed to another).
#include <cstdint>

class Chick;
class EnemyAnchor;
class EnemyGroupCappedQueue;
class EnemyGroupTimedQueue;
class GameController;
class MoverAlongNetPath;
class MoverAttack;
class MoverLinear;
class MoverSequence;
class MoverToPoint;
class MoverWait;
class NetBezierPath;
class OxaBase;
class Viruvor;

namespace wavescript {

// A shared path under the controller's path layer, before its points are added.
NetBezierPath* sharedPath(GameController* gc, int32_t style, float scrollSpeed, float headingOffset);
// An invisible anchor under the enemy layer.
EnemyAnchor* anchor(GameController* gc);
// Queues that release their waiting members on the server, into the layer.
EnemyGroupTimedQueue* timedQueue(OxaBase* layer, double firstDelay, double intervalMin, double intervalMax);
EnemyGroupCappedQueue* cappedQueue(OxaBase* layer, int32_t maxActive);
// A chicken with its body skin, skin frame and eye mode, into the layer.
Viruvor* chicken(OxaBase* layer, int32_t bodySkin, int32_t skinIndex, int32_t eyeMode);
Chick* chick(OxaBase* layer);

// Movers queued at the end of a sequence.
MoverWait* waitFor(MoverSequence* sequence, double seconds);
MoverAlongNetPath* alongPath(MoverSequence* sequence, NetBezierPath* path, float from, float to, int32_t easing,
                             float rate);
// A glide to the point in the plane at the speed, eased.
MoverToPoint* glideTo(MoverSequence* sequence, float speed, float x, float y, int32_t easing);
// The owner's attack of the kind for the seconds.
MoverAttack* attackFor(MoverSequence* sequence, int32_t kind, double seconds);
// Straight on at the velocity; with removeOutside the owner goes once it has left the field.
MoverLinear* straightOn(MoverSequence* sequence, float vx, float vy, bool bRemoveOutside);
// The owner leaves the game (no death) once the movers before this one are done.
void removal(MoverSequence* sequence);

}  // namespace wavescript
