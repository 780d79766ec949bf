/*
 * Plays the chef's attack script as a table of timed stages, each with an entry method that swings
 * the arms, loads them, starts a glide or fires the fan. A state change leads into the timeline,
 * which runs the entry; a fixed successor is named in the table, while the two counting loads
 * schedule theirs with stages.go. throwCount serves both series and returns to 0 when one ends.
 * Entries draw from the shared generator, so the number and order of draws must match on every
 * peer. Hand throws are left to IronChefArm; the fan's shots are made here.
 */
#include "game/bosses/chef/BossChefA.h"

#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/bosses/chef/IronChefArm.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverLissajous.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletLaunchFood.h"
#include "game/session/EnemyServices.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossChefA, BossChef, makeRegisteredObject<BossChefA>)

OXA_REMOTE_CALL(BossChefAConstructRPC, &BossChefA::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossChefAAttackRPC, &BossChefA::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind">)
OXA_REMOTE_CALL(BossChefAOnStateChangeRPC, &BossChefA::local_onStateChange, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// The second value some swings carry; it travels and does nothing.
constexpr float SPARE_BACK = -3.19068f;
// The inverse of the 1.5 s that the double stages last, just as the rate 1 goes with the 1 s
// stages of the single loads.
constexpr float SLOW = 2.0f / 3.0f;

void playAt(const char* sound, Vector3 at, float low, float high) {
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(findSound(sound), at, low, high);
}
}  // namespace

// The script as the chef plays it: 4 + 1 + 5 + 1 + 9 + 1 + 1 = 22 seconds a cycle, the first
// fan 21 s after the script starts.
const Stage<BossChefA> BossChefA::STAGES[] = {
    {CREATED, "created"},
    {GLIDE, "glide", &BossChefA::glide, WIND_UP, 4.0},
    {WIND_UP, "wind-up", &BossChefA::windUp, LEFT_LOAD, 1.0},
    // The entry counts the series and picks what follows.
    {LEFT_LOAD, "left load", &BossChefA::leftLoad},
    {RIGHT_LOAD, "right load", &BossChefA::rightLoad, LEFT_LOAD, 1.0},
    {LAST_RIGHT_LOAD, "last right load", &BossChefA::lastRightLoad, ARMS_DOWN, 1.0},
    {ARMS_DOWN, "arms down", &BossChefA::armsDown, SLOW_GLIDE, 0.0},
    {SLOW_GLIDE, "slow glide", &BossChefA::slowGlide, DOUBLE_WIND_UP, 0.0},
    {DOUBLE_WIND_UP, "double wind-up", &BossChefA::doubleWindUp, DOUBLE_LOAD, 1.5},
    {DOUBLE_LOAD, "double load", &BossChefA::doubleLoad},
    {ARMS_DOWN_AGAIN, "arms down again", &BossChefA::armsDown, TREMBLE, 0.0},
    {TREMBLE, "tremble", &BossChefA::tremble, FAN, 1.0},
    {FAN, "fan", &BossChefA::fan, GLIDE, 1.0},
};

BossChefA::BossChefA() : rightArm(this), leftArm(this), stages(this, STAGES) {
  basePoints = POINTS;
  Texture* food = findFrames("ironchefProjectiles");
  // This count bounds the food draws, so peers need sheets of the same length: with different
  // counts their draws would no longer agree.
  foodFrameCount = food ? static_cast<int32_t>(food->skins.size()) : 0;
}

BossChefA::~BossChefA() {
  rightArm.setTarget(nullptr);
  leftArm.setTarget(nullptr);
}

void BossChefA::construct(BossChefA* boss) { BossChefAConstructRPC::send(boss); }
void BossChefA::attack(BossChefA* boss, Vector3 at, int32_t kind) { BossChefAAttackRPC::send(boss, at, kind); }

// The divisor is FAN_SIZE - 1, so both ends are included and the items lie 20 degrees apart: item
// 0 at 180, item 4 at 260, item 5 at 280, item 9 at 360. Changing FAN_SIZE means changing the 9
// too.
float BossChefA::fanAngle(int32_t i) { return PI + PI * static_cast<float>(i) / 9.0f; }

// An arm already marked deleted counts as gone even while the reference still holds it, so callers
// need only test for null.
IronChefArm* BossChefA::armOf(const ObjectRef& ref) const {
  auto* arm = dynamic_cast<IronChefArm*>(ref.get());
  return arm && !arm->bDeleted ? arm : nullptr;
}
IronChefArm* BossChefA::right() const { return armOf(rightArm); }
IronChefArm* BossChefA::left() const { return armOf(leftArm); }

void BossChefA::local_construct() {
  BossChef::local_construct();
  maxHitPoints = HIT_POINTS;
  Enemy::setHitPoints(this, HIT_POINTS, -1);
  MoverSequence* sequence = getMoverSequence();
  MoverSequence::setFacingMode(sequence, 2);
  const EdgeRect field = getZoomedPlayfieldBounds();
  // Half the height is the top edge, so 0.8 of it lies outside: in a field 600 high the chef
  // starts at 480, 180 above the edge at 300, and the first glide brings it in.
  MoverSequence::placeAt(sequence, Vector3(0.0f, 0.8f * (field.top - field.bottom), 0.0f), 0.0f, nullptr);
  const struct {
    ObjectRef* ref;
    float x, angle;
  } arms[] = {{&leftArm, -56.0f, PI}, {&rightArm, 56.0f, 0.0f}};
  for (const auto& a : arms) {
    auto* arm = spawn<IronChefArm>(nullptr, [&](IronChefArm* m) { IronChefArm::construct(m, a.x, -10.0f, 0.0f, a.angle, this); });
    EnemyGroup::addMember(this, arm);
    a.ref->setTarget(arm);
  }
  // Called directly because the chef is still in CREATED. It has to follow the loop, as swing
  // skips an arm that does not exist yet.
  armsDown();
  stages.go(GLIDE, 1.0);
}

void BossChefA::tick(double t, double dt) {
  stages.frame(dt, [&] { BossChef::tick(t, dt); });
}

void BossChefA::local_onStateChange() { stages.enter(); }

int32_t BossChefA::drawFood() {
  if (foodFrameCount <= 0) return IronChefArm::EMPTY_HAND;
  return static_cast<int32_t>(netRole()->random.getI(static_cast<uint32_t>(foodFrameCount)));
}

void BossChefA::swing(IronChefArm* arm, float angle, float spare, float rate) {
  if (arm) IronChefArm::setBend(arm, angle, spare, rate);
}

// Loading replaces whatever the hand still holds. A missing arm takes no draws at all, so peers
// have to agree on which arms exist. Without a root object the target is null and the arm keeps
// its food.
void BossChefA::load(IronChefArm* arm) {
  if (!arm) return;
  IronChefArm::setPhase(arm, drawFood());
  MyRootObject* root = MyRootObject::current();
  IronChefArm::setTarget(arm, root ? root->findRandomPlayerInfo() : nullptr);
}

void BossChefA::swish() { playAt("swish", position, 2.0f, 2.0f); }

void BossChefA::engine(float factor) {
  if (engineSound.channel) engineSound.setFrequency(factor, 1.0);
}

// A rate of 0.25 makes the glide last 4 s, the length of the GLIDE stage; the two have to change
// together.
void BossChefA::glide() {
  wander(0.25);
  engine(1.0f);
}

// Winds the left arm back to -pi, so that leftLoad's swing to pi sweeps a full turn. The engine
// stays at 0.5 through all the single loads, until slowGlide sets it back to 1.
void BossChefA::windUp() {
  engine(0.5f);
  swing(left(), -PI, 0.0f, 1.0f);
}

void BossChefA::leftLoad() {
  swing(right(), PI, PI, 1.0f);
  swing(left(), PI, SPARE_BACK, 1.0f);
  load(left());
  swish();
  // From 0 the count goes to 1 and 2, each leading to a right load that returns here; the third
  // entry makes 3, resets it and goes to the last right load. Between entries it is therefore 0 to
  // 2, the range serializeState accepts.
  if (++throwCount < SERIES) {
    stages.go(RIGHT_LOAD, 1.0);
    return;
  }
  throwCount = 0;
  stages.go(LAST_RIGHT_LOAD, 1.0);
}

// Throws with the right arm while the left one winds back for the next leftLoad. lastRightLoad
// leaves that out, as no left load follows it.
void BossChefA::rightLoad() {
  swing(right(), -PI / 2.0f, -PI / 2.0f, 1.0f);
  load(right());
  swish();
  swing(left(), -PI, 0.0f, 1.0f);
}

void BossChefA::lastRightLoad() {
  swing(right(), -PI / 2.0f, -PI / 2.0f, 1.0f);
  load(right());
  swish();
}

// The bends mirror each other: added to the base angles 0 and 180 degrees, they turn the hands to
// -67.5 (292.5) and 247.5, each 22.5 degrees off straight down.
void BossChefA::armsDown() {
  swing(right(), -3.0f * PI / 8.0f, 0.0f, 1.0f);
  swing(left(), 3.0f * PI / 8.0f, 0.0f, 1.0f);
}

// At 1/9 the glide takes 9 s, exactly the three double rounds of 1.5 s wind-up and 1.5 s load that
// run during it.
void BossChefA::slowGlide() {
  engine(1.0f);
  wander(1.0 / 9.0);
}

void BossChefA::doubleWindUp() {
  swing(right(), PI, PI, SLOW);
  swing(left(), -PI, 0.0f, SLOW);
}

// The food is drawn before either arm is looked at, so that draw happens even with both arms gone.
// The player draws follow, right hand before left, and a missing arm skips its own.
void BossChefA::doubleLoad() {
  // One food kind for both hands, each hand its own player.
  const int32_t food = drawFood();
  MyRootObject* root = MyRootObject::current();
  if (IronChefArm* arm = right()) {
    swing(arm, -PI / 2.0f, -PI / 2.0f, SLOW);
    IronChefArm::setPhase(arm, food);
    IronChefArm::setTarget(arm, root ? root->findRandomPlayerInfo() : nullptr);
  }
  if (IronChefArm* arm = left()) {
    swing(arm, PI, SPARE_BACK, SLOW);
    IronChefArm::setPhase(arm, food);
    IronChefArm::setTarget(arm, root ? root->findRandomPlayerInfo() : nullptr);
  }
  swish();
  if (++throwCount < SERIES) {
    stages.go(DOUBLE_WIND_UP, 1.5);
    return;
  }
  throwCount = 0;
  stages.go(ARMS_DOWN_AGAIN, 1.5);
}

void BossChefA::tremble() {
  engine(0.5f);
  auto* shake = spawn<MoverLissajous>(nullptr, [](MoverLissajous* m) {
    MoverLissajous::setParams(m, 20.0f, 2.0f * PI, 1.0f, 0.0f);
  });
  MoverSequence::addMover(getMoverSequence(), shake);
  playAt("chargeWarning", position, 0.0f, 0.0f);
}

// The server sends its own position with the attack, so every peer starts the ten items from the
// same point even if its chef stands slightly elsewhere.
void BossChefA::fan() {
  {
    ServerOnlyBlock only;
    if (only.runs()) attack(this, position, 0);
  }
  playAt("zap5", position, 0.0f, 0.0f);
}

void BossChefA::local_attack(Vector3 at, int32_t) {
  // Without food frames there is nothing to throw.
  if (foodFrameCount <= 0) return;
  for (int32_t i = 0; i < FAN_SIZE; ++i) {
    // One draw for each item, taken in item order on every peer, so item i shows the same food
    // everywhere.
    const int32_t food = drawFood();
    const float angle = fanAngle(i);
    spawn<BulletLaunchFood>(enemy_services::enemyShotLayer(), [&](BulletLaunchFood* b) {
      BulletLaunchFood::launch(b, food, at, angle, FAN_SPEED);
    });
  }
}

// Writing and reading share this one sequence of fields, so its order is the wire format. The
// values read stay in locals until all checks have passed; a refused copy leaves the stages, arms
// and count as they were. A null arm is accepted, since an arm may be gone.
void BossChefA::serializeState(Packet* packet) {
  EnemyGroupDamageStage::serializeState(packet);
  const StageTimelineBase::Copy c = stages.copy(packet);
  OxaBase* r = rightArm.get();
  OxaBase* l = leftArm.get();
  int32_t count = throwCount;
  packet->doPointer2(r);
  packet->doPointer2(l);
  packet->doInt(count);
  if (packet->bWriting || !packet->ok()) return;
  const char* where = "BossChefA::serializeState";
  if (!stages.fits(packet, c, where)) return;
  const bool armsFit = (!r || dynamic_cast<IronChefArm*>(r)) && (!l || dynamic_cast<IronChefArm*>(l));
  if (!armsFit || count < 0 || count >= SERIES || maxHitPoints <= 0) {
    logWarning(where, "arms, series count %d or most hit points %d refused.", count, maxHitPoints);
    packet->fail("chef out of range");
    return;
  }
  stages.take(c);
  rightArm.setTarget(r);
  leftArm.setTarget(l);
  throwCount = count;
}
