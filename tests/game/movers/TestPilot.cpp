/*
 * Spawns a pilot with its mover sequence, ties the two together by a bind call and lets the
 * sequence drive the pilot's pose in each tick. Both calls carry their data through serializeArgs
 * and change the pilot only in execute. Until the bind has executed, tick finds no sequence and
 * takes no pose.
 */
#include "TestPilot.h"

#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"

namespace motiontest {

#define MOTIONTEST_HIDDEN_CLASS(Name, Id, Parent, Factory)                                  \
  RuntimeClass oxaClass_##Name(RuntimeClass::hiddenName(Id), Id, Factory, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
MOTIONTEST_HIDDEN_CLASS(TestPilot, 0x7e570101u, Renderable, makeRegisteredObject<TestPilot>)
MOTIONTEST_HIDDEN_CLASS(PilotBindRPC, 0x7e570102u, RPC, makeRegisteredMessage<PilotBindRPC>)
MOTIONTEST_HIDDEN_CLASS(PilotAttackRPC, 0x7e570103u, RPC, makeRegisteredMessage<PilotAttackRPC>)

TestPilot::~TestPilot() {
  // The reference is weak, so the sequence may already be gone here.
  MoverSequence* s = getMoverSequence();
  if (s && s->isValidUID()) s->destroy();
}

TestPilot* TestPilot::spawn(OxaBase* parent) {
  auto* role = static_cast<NetRole*>(THEROLE);
  auto* pilot = new TestPilot();
  role->registerObject(pilot);
  OxaBase::netAddChild(parent, pilot);
  auto* sequence = new MoverSequence();
  role->registerObject(sequence);
  MoverSequence::setOwner(sequence, pilot);
  // Comes after both registrations, since the call carries pointers to both objects.
  PilotBindRPC bind(pilot, sequence);
  RPC::call(bind);
  return pilot;
}

void TestPilot::tick(double t, double dt) {
  Renderable::tick(t, dt);
  // Fetched anew each tick, so a pointer kept from a deleted sequence is not used.
  sequence = getMoverSequence();
  if (!sequence) return;
  sequence->tick(t, dt);
  position = sequence->position;
  rotation.z = sequence->rotation;
  updateXform();
}

void TestPilot::serializeState(Packet* p) {
  Renderable::serializeState(p);
  // The pose every peer computed for itself, for the registries' comparison.
  p->doHalfFloat(position.x);
  p->doHalfFloat(position.y);
  p->doHalfFloat(rotation.z);
  // Lets the comparison show a peer that missed or repeated an attack.
  p->doInt(attacks);
}

bool TestPilot::refreshVisibility() {
  // Touching an edge is outside: with radius 20 and right edge 400, x 419 is visible, 420 is not.
  return position.x + radius > bounds.left && position.x - radius < bounds.right &&
         position.y + radius > bounds.bottom && position.y - radius < bounds.top;
}

// The position is not sent; only the kind travels.
void TestPilot::attack(const Vector3&, int32_t kind) {
  PilotAttackRPC m(this, kind);
  RPC::call(m);
}

void PilotBindRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doPointer2(sequence);
}

void PilotBindRPC::execute() {
  auto* pilot = dynamic_cast<TestPilot*>(target);
  auto* s = dynamic_cast<MoverSequence*>(sequence);
  // A null or wrong-class object fails its cast, and nothing is linked.
  if (!pilot || !s) return;
  pilot->sequenceRef.setTarget(s);
  pilot->sequence = s;
}

void PilotAttackRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doInt(kind);
}

void PilotAttackRPC::execute() {
  if (auto* pilot = dynamic_cast<TestPilot*>(target)) {
    ++pilot->attacks;
    pilot->lastAttackKind = kind;
  }
}

}  // namespace motiontest
