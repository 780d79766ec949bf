/*
 * Moves an owner from stage to stage and carries its stage over the network. Stage and clock live
 * in the owner's own state fields; the timeline itself adds only a range and a change counter.
 * Requests go out through netGotoState, arrive restarts the clock when a stage begins, and a state
 * copy is read, then checked, then written to the owner.
 */
#include "game/core/StageTimeline.h"

#include <cmath>

#include "engine/core/LogWarning.h"
#include "engine/net/Packet.h"
#include "game/core/GameRole.h"

void StageTimelineBase::go(int32_t stage, double delay) const { OxaBase::netGotoState(owner, stage, delay); }

void StageTimelineBase::goAfresh(int32_t stage, double delay) const {
  // Asked for stage 2 while already in 2, the second call alone would change nothing.
  go(0, 0.0);
  go(stage, delay);
}

void StageTimelineBase::endFrame(int32_t changesBefore, double dt) const {
  if (onServer() && changeCount != changesBefore) owner->timeInState = dt;
}

StageTimelineBase::Copy StageTimelineBase::copy(Packet* p) const {
  Copy c{owner->state, static_cast<float>(owner->timeInState)};
  p->doInt(c.stage);
  p->doHalfFloat(c.time);
  return c;
}

bool StageTimelineBase::fits(Packet* p, const Copy& c, const char* where) const {
  // With a count of 3, stages 0 to 2 pass.
  if (c.stage >= 0 && c.stage < count && std::isfinite(c.time) && c.time >= 0.0f) return true;
  logWarning(where, "stage %d at %g s refused; the copy is not taken.", c.stage, static_cast<double>(c.time));
  p->fail("stage out of range");
  return false;
}

void StageTimelineBase::take(const Copy& c) const {
  owner->state = c.stage;
  owner->timeInState = c.time;
}

void StageTimelineBase::serialize(Packet* p, const char* where) const {
  const Copy c = copy(p);
  if (p->bWriting || !p->ok()) return;
  if (fits(p, c, where)) take(c);
}

void StageTimelineBase::arrive() {
  owner->timeInState = 0.0;
  owner->stateGoto = owner->state;
  owner->stateLeft = 0.0;
  ++changeCount;
}

void StageTimelineBase::refuseUnknown(const char* where) const {
  logWarning(where, "stage %d is none of the timeline's; nothing is entered.", owner->state);
}
