#pragma once
// A stage timeline: the named stages of an object's own state machine in one table, which reads
// as the object's script. A stage has the number that travels (state copies, the state-change
// calls, the stage a continued game resumes in), a name, the entry action that every peer runs
// as the stage begins, and what follows it:
//   - the next stage after a delay, which the server's timer counts (at once for 0);
//   - with a cue, the next stage (or the one `pick` decides) once the cue holds on the server,
//     asked in the owner's frame;
//   - with neither, nothing: the entry picks the next stage itself, or the stage lasts.
//
// The timeline also keeps, once for every staged object, what the peers must agree on: a
// stage's clock starts where every peer enters it (a client learns of the server's timed change
// only when its call arrives), a change made in the server's own frame counts that whole frame
// in the new stage as the clients do, and the state copy carries the stage and the time in it,
// read and checked whole before it is taken.
//
//   const Stage<Boss> Boss::STAGES[] = {
//       {RESTING, "resting"},
//       {WARNING, "warning", &Boss::warn, FIRE, 1.0},
//       {FIRE, "fire", &Boss::fire, RESTING, 3.0},
//   };
//   Boss::Boss() : stages(this, STAGES) {}
//   void Boss::local_onStateChange() { stages.enter(); }
#include <cstdint>
#include <span>

#include "engine/core/ErrorManager.h"
#include "engine/core/OxaBase.h"
#include "engine/core/RemoteCallRole.h"

class Packet;

namespace stage {
// No stage: no next one, or none picked yet.
inline constexpr int32_t NONE = -1;
}  // namespace stage

template <class Owner>
struct Stage {
  int32_t id;
  const char* name;
  // Every peer, as the stage begins; none for a stage that only waits.
  void (Owner::*enter)() = nullptr;
  int32_t next = stage::NONE;
  double delay = 0.0;
  // Server: the stage ends once this holds, for `next`, or for what `pick` decides then.
  bool (Owner::*cue)() = nullptr;
  int32_t (Owner::*pick)() = nullptr;
};

// What a timeline does without knowing its owner's class.
class StageTimelineBase {
 public:
  // A stage and the time in it as a state copy carries them.
  struct Copy {
    int32_t stage = 0;
    float time = 0.0f;
  };

  StageTimelineBase(OxaBase* owner, int32_t stageCount) : owner(owner), count(stageCount) {}

  int32_t current() const { return owner->state; }
  bool in(int32_t stage) const { return owner->state == stage; }
  double timeIn() const { return owner->timeInState; }
  // Stages 0 to count - 1: the numbers a copy may carry.
  int32_t stageCount() const { return count; }

  // Every peer in step: the stage after the delay, which the server's timer counts (at once
  // for 0). Asking for the stage already pending or reached changes nothing.
  void go(int32_t stage, double delay = 0.0) const;
  // The same, through stage 0 at once: the change is taken even to the stage the owner is in
  // or already waits for (a round of an attack again, a continued game's first stage).
  void goAfresh(int32_t stage, double delay) const;

  // The stage changes this peer has entered; with endFrame, on the server, a change in the
  // owner's frame since `changesBefore` counts the whole frame (dt) in the new stage, as the
  // clients count it: they take the change before their tick of the frame.
  int32_t changes() const { return changeCount; }
  void endFrame(int32_t changesBefore, double dt) const;

  // The state copy's stage and time: written from the owner, or read into the copy.
  Copy copy(Packet* p) const;
  // A read copy fits: a stage of the timeline and a time that is a number not below 0. One
  // that does not fails the packet with a "WARNING: " line naming `where`.
  bool fits(Packet* p, const Copy& c, const char* where) const;
  void take(const Copy& c) const;
  // All three, for a copy with nothing else to check beside the stage.
  void serialize(Packet* p, const char* where) const;

 protected:
  // Every peer, as a stage begins: the clock in it starts here, and the change a client was
  // parked for has happened.
  void arrive();
  // A stage this timeline has not (from a peer's call): entered as nothing, with a warning.
  void refuseUnknown(const char* where) const;

  OxaBase* owner;
  int32_t count;
  int32_t changeCount = 0;
};

template <class Owner>
class StageTimeline : public StageTimelineBase {
 public:
  // Stage i of the table has the number i, from 0 up: the table is the timeline's range.
  StageTimeline(Owner* o, std::span<const Stage<Owner>> table)
      : StageTimelineBase(o, static_cast<int32_t>(table.size())), self(o), stages(table) {
    for (size_t i = 0; i < table.size(); ++i)
      if (table[i].id != static_cast<int32_t>(i)) OXA_ERROR("A stage table out of order.");
  }

  // Every peer, from the owner's state-change body: the clock starts, the entry runs, and a
  // timed next stage is asked for.
  void enter() {
    arrive();
    const Stage<Owner>* s = find(current());
    if (!s) {
      refuseUnknown("StageTimeline::enter");
      return;
    }
    if (s->enter) (self->*(s->enter))();
    if (s->next != stage::NONE && !s->cue) go(s->next, s->delay);
  }

  // Server, in the owner's frame: a cued stage whose cue holds ends now.
  void follow() {
    const Stage<Owner>* s = find(current());
    if (!s || !s->cue) return;
    ServerOnlyBlock only;
    if (!only.runs() || !(self->*(s->cue))()) return;
    const int32_t to = s->pick ? (self->*(s->pick))() : s->next;
    if (to != stage::NONE) go(to, s->delay);
  }

  // A frame of the owner: its tick, the cues, and the server's count of a change in it.
  template <class Tick>
  void frame(double dt, Tick&& tick) {
    const int32_t before = changes();
    tick();
    follow();
    endFrame(before, dt);
  }

  // The current stage's name, or "" outside the table.
  const char* name() const {
    const Stage<Owner>* s = find(current());
    return s ? s->name : "";
  }

 private:
  const Stage<Owner>* find(int32_t id) const {
    return id >= 0 && id < stageCount() ? &stages[static_cast<size_t>(id)] : nullptr;
  }
  Owner* self;
  std::span<const Stage<Owner>> stages;
};
