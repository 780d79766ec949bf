/*
 * Breeds the next generation of enemies whenever a member with a row in its table dies. Each
 * newcomer is made, added by remote call to a waiting container outside the group, and given a
 * path out of the dead one; the server's next tick moves it into the group and makes it tangible.
 * The container must exist before a member can be added, so the group's construction creates it on
 * each peer.
 */
#include "game/bosses/infinichick/EnemyGroupMultiplicity.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/bosses/bigchick/BossChickB.h"
#include "game/bosses/infinichick/BossInfinichickB.h"
#include "game/bosses/superchick/BossSuperchick.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/session/GameLayer.h"

OXA_IMPLEMENT_HIDDEN_CLASS(EnemyGroupMultiplicity, EnemyGroup, makeRegisteredObject<EnemyGroupMultiplicity>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

// The body of the group's own add-member call: only to a multiplicity group.
void receiveMember(EnemyGroupMultiplicity* group, Enemy* enemy) { EnemyGroup::receiveMember(group, enemy); }

// Where a newcomer roams once it is out: the random curve's rectangle in fractions of the half
// field, and its handle.
constexpr float ROAM_X1 = -0.8f, ROAM_Y1 = 0.8f, ROAM_X2 = 0.8f, ROAM_Y2 = -0.5f, ROAM_HANDLE = 200.0f;
}  // namespace

OXA_REMOTE_CALL(EnemyGroupMultiplicityConstructRPC, &EnemyGroupMultiplicity::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(EnemyGroupMultiplicityAddMemberRPC, &receiveMember, CallKind::Replicated, arg::Object<Enemy, "member">)

namespace {
// Columns: the dying class, its offspring, how many, the length of the first path handle, the
// facing mode, and whether the newcomer roams. The counts multiply down the rows: one superchick
// leads to 2, then 4, 8, 32 and finally 128. Chick has no row of its own, which ends the chain.
// The -1 in the first row is never applied, because breed sets a facing mode only for those that
// roam.
const EnemyGroupMultiplicity::Generation GENERATIONS[] = {
    {&BossSuperchick::staticRuntimeClass, EnemyGroupMultiplicity::INFINICHICK, 2, 800.0f, -1, false},
    {&BossInfinichick::staticRuntimeClass, EnemyGroupMultiplicity::BIG_CHICK, 2, 800.0f,
     EnemyGroupMultiplicity::FACING_TILT, true},
    {&BossChick::staticRuntimeClass, EnemyGroupMultiplicity::ASTRONAUT, 2, 800.0f, EnemyGroupMultiplicity::FACING_TILT,
     true},
    {&Astronaut::staticRuntimeClass, EnemyGroupMultiplicity::CHICKEN, 4, 400.0f, MoverSequence::FACING_BANK, true},
    {&Viruvor::staticRuntimeClass, EnemyGroupMultiplicity::CHICK, 4, 200.0f, MoverSequence::FACING_BANK, true},
};
}  // namespace

EnemyGroupMultiplicity::EnemyGroupMultiplicity() : waiting(this) {}

// The container sits in no tree, so the group has to destroy it itself. The link is cleared first,
// so the group no longer points at an object being destroyed.
EnemyGroupMultiplicity::~EnemyGroupMultiplicity() {
  OxaBase* w = waiting.get();
  waiting.setTarget(nullptr);
  if (w && w->isValidUID()) w->destroy();
}

void EnemyGroupMultiplicity::construct(EnemyGroupMultiplicity* group) {
  EnemyGroupMultiplicityConstructRPC::send(group);
}

void EnemyGroupMultiplicity::addMember(EnemyGroupMultiplicity* group, Enemy* enemy) {
  EnemyGroupMultiplicityAddMemberRPC::send(group, enemy);
}

std::span<const EnemyGroupMultiplicity::Generation> EnemyGroupMultiplicity::generations() { return GENERATIONS; }

const EnemyGroupMultiplicity::Generation* EnemyGroupMultiplicity::generationOf(const Enemy* member) {
  return member ? generationOf(member->getRuntimeClass()) : nullptr;
}

// Subclasses match their parent's row, so a BossInfinichickB breeds as a BossInfinichick. The
// first match wins: a row for a more derived class must stand above its base's row.
const EnemyGroupMultiplicity::Generation* EnemyGroupMultiplicity::generationOf(const RuntimeClass* kind) {
  if (!kind) return nullptr;
  for (const Generation& g : GENERATIONS)
    if (kind->isKindOf(g.parentKind())) return &g;
  return nullptr;
}

// make spawns the same classes by the same kinds, so a new kind needs a case in both switches;
// without one it falls through to Chick.
RuntimeClass* EnemyGroupMultiplicity::classOf(Offspring kind) {
  switch (kind) {
    case INFINICHICK:
      return BossInfinichickB::staticRuntimeClass();
    case BIG_CHICK:
      return BossChickB::staticRuntimeClass();
    case ASTRONAUT:
      return Astronaut::staticRuntimeClass();
    case CHICKEN:
      return Viruvor::staticRuntimeClass();
    case CHICK:
      break;
  }
  return Chick::staticRuntimeClass();
}

// Two newcomers leave at 0 and PI, right and left; four leave on the diagonals, at 45, 135, 225
// and 315 degrees. The count divides, so it must not be zero.
float EnemyGroupMultiplicity::startAngle(int32_t i, int32_t n) {
  const float step = TWO_PI * static_cast<float>(i) / static_cast<float>(n);
  return n == 4 ? step + PI / 4.0f : step;
}

// For fractions from 0 to 1, x spans -0.8 to 0.8 of the half width and y -0.5 to 0.8 of the half
// height, the same rectangle the newcomers later roam. In a field 1600 by 1200, r1 = 0.5 and r2 =
// 0.25 give (-320, 90). Only the field's size is used, so its centre is taken as the origin.
Vector3 EnemyGroupMultiplicity::target(const EdgeRect& field, float r1, float r2) {
  const float y = (field.top - field.bottom) * 0.5f * (1.3f * r1 - 0.5f);
  const float x = (field.right - field.left) * 0.5f * (1.6f * r2 - 0.8f);
  return Vector3(x, y, 0.0f);
}

void EnemyGroupMultiplicity::local_construct() {
  Enemy::local_construct();
  // Every peer makes it here, so its id agrees everywhere; it sits in no container.
  auto* w = new GameLayer();
  netRole()->registerObject(w);
  waiting.setTarget(w);
}

// The newcomer is linked to the group at once but becomes its child only in moveWaitingIn, and
// stays intangible until then.
void EnemyGroupMultiplicity::local_addMember(Enemy* enemy) {
  OxaBase* w = waiting.get();
  if (!w) {
    logWarning("EnemyGroupMultiplicity::addMember", "the group has no waiting container; member dropped.");
    return;
  }
  BasicLink::append(enemy, w);
  enemy->group.setTarget(this);
  GameObject::setIntangible(enemy, true);
  // The next big chick takes the next tint. Counted as each joins, on every peer, so the index
  // agrees everywhere without a state copy.
  if (enemy->getRuntimeClass()->isKindOf(BossChickB::staticRuntimeClass())) ++bossChickIndex;
}

void EnemyGroupMultiplicity::moveWaitingIn() {
  OxaBase* w = waiting.get();
  if (!w) return;
  // Taken out of the container as they move: walk a list made first.
  std::vector<OxaBase*> newcomers;
  for (ChildIterator it(w); !it.bEnd; it.advance()) newcomers.push_back(static_cast<OxaBase*>(it.current));
  for (OxaBase* e : newcomers) {
    OxaBase::netRemoveChild(w, e);
    OxaBase::netAddChild(this, e);
    if (auto* member = dynamic_cast<GameObject*>(e)) GameObject::setIntangible(member, false);
  }
}

void EnemyGroupMultiplicity::tick(double t, double dt) {
  {
    ServerOnlyBlock only;
    // Done before the base tick, so those waiting are already children when it runs; one bred
    // after this point waits for the next tick.
    if (only.runs()) moveWaitingIn();
  }
  EnemyGroup::tick(t, dt);
}

void EnemyGroupMultiplicity::onMemberDied(Enemy* member) {
  EnemyGroup::onMemberDied(member);
  const Generation* g = generationOf(member);
  if (!g) return;
  GameField* gc = GameField::current();
  const EdgeRect field = gc ? gc->getPlayfieldBounds() : getPlayfieldBounds();
  const Vector3 from = member->position;
  // Each newcomer complete before the next: the local generator's draws interleave.
  for (int32_t i = 0; i < g->count; ++i) breed(*g, from, i, field);
}

// Each is spawned without a container, because local_addMember puts it in the waiting one. The
// tint index read for a big chick rises only when that chick is added, so breed must finish adding
// one before making the next.
Enemy* EnemyGroupMultiplicity::make(Offspring kind) {
  switch (kind) {
    case INFINICHICK:
      return spawn<BossInfinichickB>(nullptr, [](BossInfinichickB* e) { Enemy::construct(e); });
    case BIG_CHICK:
      return spawn<BossChickB>(nullptr, [this](BossChickB* e) { BossChickB::construct(e, bossChickIndex); });
    case ASTRONAUT:
      return spawn<Astronaut>(nullptr, [](Astronaut* e) { Astronaut::construct(e); });
    case CHICKEN:
      return spawn<Viruvor>(nullptr, [](Viruvor* e) { Viruvor::construct(e); });
    case CHICK:
      break;
  }
  return spawn<Chick>(nullptr, [](Chick* e) { Chick::construct(e); });
}

// The two target fractions are drawn first and a chicken's look after them. The newcomer is
// constructed and added before its sequence is filled.
void EnemyGroupMultiplicity::breed(const Generation& g, Vector3 from, int32_t i, const EdgeRect& field) {
  const float a = startAngle(i, g.count);
  const float r1 = gameRandomFraction();
  const float r2 = gameRandomFraction();
  const Vector3 to = target(field, r1, r2);

  Enemy* e = make(g.offspring);
  addMember(this, e);
  if (g.offspring == CHICKEN) {
    auto* chicken = static_cast<Viruvor*>(e);
    Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, static_cast<int32_t>(gameRandom() % CHICKEN_LOOKS));
    Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
  }
  MoverSequence* sequence = e->getMoverSequence();
  if (g.bRoams) {
    MoverSequence::setFacingMode(sequence, g.facingMode);
    MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
  }

  // Out of the dead one in its direction, bending to arrive along the line from it.
  auto* path = spawn<MoverPath>(nullptr, [](MoverPath* m) { MoverProgress::setSpeed(m, SPEED, false); });
  if (g.offspring == INFINICHICK) MoverProgress::setEasing(path, INFINICHICK_EASING);
  // The first handle points along the start angle: the second of four chickens, at 135 degrees
  // with length 400, leaves with a handle of about (-283, 283).
  MoverPath::addPoint(path, from.x, from.y, g.startHandle * std::cos(a), g.startHandle * std::sin(a));
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Scales the end handle to length SPEED along the straight line: an offset of 300 and 400 has
  // length 500 and gives 0.6 and 0.8 of SPEED. A target exactly on the starting point gets a zero
  // handle instead of a division by zero.
  const float k = length > 0.0f ? SPEED / length : 0.0f;
  MoverPath::addPoint(path, to.x, to.y, k * dx, k * dy);
  MoverSequence::addMover(sequence, path);

  // An infinichick gets no second mover: its sequence must fall idle after the way out, since that
  // is what takes BossInfinichickB from waiting to its first volley.
  if (!g.bRoams) return;
  auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* c) {
    MoverRandomCurve::setup(c, SPEED, false, ROAM_X1, ROAM_Y1, ROAM_X2, ROAM_Y2, ROAM_HANDLE);
  });
  MoverSequence::addMover(sequence, roam);
}

void EnemyGroupMultiplicity::serializeState(Packet* packet) {
  const char* where = "EnemyGroupMultiplicity::serializeState";
  EnemyGroup::serializeState(packet);
  // Read into a local, so that the container's class can be checked before the group's own link
  // changes.
  OxaBase* w = waiting.get();
  int32_t index = bossChickIndex;
  packet->doPointer2(w);
  packet->doInt(index);
  // When writing, the values have already gone out; after a failed read the locals mean nothing,
  // so the members keep what they had.
  if (packet->bWriting || !packet->ok()) return;
  // A container of another class would take members into the tree; such a copy leaves the
  // group as it was, and an add-member call then finds what it had (or none, and is dropped).
  if (!w || !dynamic_cast<GameLayer*>(w)) {
    logWarning(where, "no waiting container of the group's kind; the container is not taken.");
  } else {
    waiting.setTarget(w);
  }
  if (index < 0) {
    logWarning(where, "big chick index %d refused.", index);
    packet->fail("group state out of range");
    return;
  }
  // make passes this to the next big chick, so a peer that takes the copy goes on counting from
  // the same tint.
  bossChickIndex = index;
}
