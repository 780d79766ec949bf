#pragma once
// The objects most wave scripts make, each by the spawn recipe (allocated, registered, its
// construction call, post-replicate and post-spawn, then its settings and its place), so a
// script reads as its list of objects. Every call here runs inside a script on every peer in
// the same order; a layer given as null leaves the placing to the caller (a member handed to a
// queue, a queue handed to another).
#include <cstdint>

class Bubble;
class Chick;
class EnemyAnchor;
class EnemyGroup;
class EnemyGroupCappedQueue;
class EnemyGroupTimedQueue;
class GameField;
class GameObject;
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
NetBezierPath* sharedPath(GameField* gc, int32_t style, float scrollSpeed, float headingOffset);
// An invisible anchor under the enemy layer.
EnemyAnchor* anchor(GameField* gc);
// Queues that release their waiting members on the server, into the layer.
EnemyGroupTimedQueue* timedQueue(OxaBase* layer, double firstDelay, double intervalMin, double intervalMax);
EnemyGroupCappedQueue* cappedQueue(OxaBase* layer, int32_t maxActive);
// A chicken with its body skin, skin frame and eye mode, into the layer.
Viruvor* chicken(OxaBase* layer, int32_t bodySkin, int32_t skinIndex, int32_t eyeMode);
Chick* chick(OxaBase* layer);
// A plain group (its construction call alone), into the layer.
EnemyGroup* group(OxaBase* layer);
// A group that joins the holder and turns on the holder's spot at the speed (rad/s, positive
// counter-clockwise), carrying its members round.
EnemyGroup* hub(EnemyGroup* holder, float spinSpeed);

// A bubble over the host, pinned to `pinnedTo` at its centre, into the parent (a layer or a
// group it does not join); it goes with its host or its companion (none: the host alone).
Bubble* bubble(OxaBase* parent, OxaBase* pinnedTo, GameObject* host, GameObject* companion, float radius,
               double firstPop, double shownTime, double poppedTime);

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
