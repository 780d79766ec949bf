// The multiplicity group: its breeding table through the class tree, the start angles and the
// targets; on a server and two clients, the superchick's death giving two infinichicks, the
// infinichicks' giving big chicks with their indices in turn, and the deaths of a big chick, an
// astronaut, a chicken, a ricochet chicken and a chick giving their generations,
// each newcomer waiting intangible until the group's next tick, then moved in once on every
// peer, with the local generator's draws counted; and what no honest server sends: members for
// a group without its waiting container, a container of another kind, calls to other objects or
// from a client, each dropped with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/bosses/bigchick/BossChickB.h"
#include "game/bosses/infinichick/BossInfinichickA.h"
#include "game/bosses/infinichick/BossInfinichickB.h"
#include "game/bosses/infinichick/EnemyGroupMultiplicity.h"
#include "game/bosses/superchick/BossSuperchickA.h"
#include "game/bosses/superchick/BossSuperchickB.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/ChickAlt.h"
#include "game/enemies/ChickenField.h"
#include "game/enemies/ViruvorAlt.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameLayer.h"

using hostilecall::Field;

namespace multiplicitytest {

// The group as it is, noting the local generator's position round every breeding.
class MultiplicityProbe : public EnemyGroupMultiplicity {
  OXA_DECLARE_CLASS()

 public:
  void onMemberDied(Enemy* member) override {
    before.push_back(gameRandomState);
    EnemyGroupMultiplicity::onMemberDied(member);
    after.push_back(gameRandomState);
  }
  std::vector<uint32_t> before, after;
};

RuntimeClass oxaClass_MultiplicityProbe(RuntimeClass::hiddenName(0x3a1c0109u), 0x3a1c0109u,
                                        makeRegisteredObject<MultiplicityProbe>,
                                        EnemyGroupMultiplicity::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(MultiplicityProbe)

}  // namespace multiplicitytest

using multiplicitytest::MultiplicityProbe;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The local generator, replayed from a position.
struct Replay {
  uint32_t state;
  uint32_t draw() {
    state = state * 214013u + 2531011u;
    return state >> 16;
  }
  float fraction() { return float(draw()) / 65536.0f; }
};

// The draws between two positions of the local generator.
int drawsBetween(uint32_t from, uint32_t to) {
  Replay r{from};
  for (int n = 0; n < 10000; ++n, r.draw())
    if (r.state == to) return n;
  return -1;
}

struct GroupField : enemytest::ChickenField {
  MultiplicityProbe* makeGroup() {
    MultiplicityProbe* g = nullptr;
    asServer([&] {
      g = new MultiplicityProbe();
      h.server->registerObject(g);
      EnemyGroupMultiplicity::construct(g);
      OxaBase::netCallPostReplicate(g);
      OxaBase::netCallPostSpawn(g);
      OxaBase::netAddChild(gc->enemyLayer, g);
    });
    // No frame before its first member: an empty group ends at its tick.
    return g;
  }
  // Server code as the wave hands the group its superchick, or as a test hands it any member,
  // standing at the place.
  template <class T>
  T* join(EnemyGroupMultiplicity* g, Vector3 at) {
    T* e = nullptr;
    asServer([&] {
      e = new T();
      h.server->registerObject(e);
      if constexpr (std::is_base_of_v<BossSuperchickB, T>)
        BossSuperchickB::construct(e);
      else if constexpr (std::is_base_of_v<Astronaut, T>)
        Astronaut::construct(e);
      else if constexpr (std::is_base_of_v<Viruvor, T>)
        Viruvor::construct(e);
      else if constexpr (std::is_base_of_v<Chick, T>)
        Chick::construct(e);
      else
        Enemy::construct(e);
      OxaBase::netCallPostReplicate(e);
      OxaBase::netCallPostSpawn(e);
      if constexpr (!std::is_base_of_v<BossSuperchickB, T>)
        MoverSequence::placeAt(e->getMoverSequence(), at, 0.0f, nullptr);
      EnemyGroupMultiplicity::addMember(g, e);
    });
    return e;
  }
  void kill(Enemy* e) {
    asServer([&] { Enemy::die(e, nullptr); });
  }
  static std::vector<Enemy*> waiting(EnemyGroupMultiplicity* g) {
    std::vector<Enemy*> all;
    if (OxaBase* w = g->getWaiting())
      for (ChildIterator it(w); !it.bEnd; it.advance()) all.push_back(static_cast<Enemy*>(it.current));
    return all;
  }
  static std::vector<OxaBase*> movers(Enemy* e) {
    std::vector<OxaBase*> all;
    for (ChildIterator it(e->getMoverSequence()); !it.bEnd; it.advance())
      all.push_back(static_cast<OxaBase*>(it.current));
    return all;
  }
};

// What a newcomer of a generation must look like as it waits: its class, its way out of the dead
// one (leaving along the start angle with the generation's handle, arriving at the replayed
// target along the line from the dead one), its roaming curve after it and its sequence's modes.
struct Expected {
  RuntimeClass* kind;
  float handle;
  int32_t facingMode;  // -1: the newcomer's own
  bool bRoams;
  int constructorDraws;  // of the local generator, in the class's constructor
  bool bChicken;
};

void expectNewcomers(const std::vector<Enemy*>& newcomers, const Expected& x, Vector3 from, Replay& replay,
                     const EdgeRect& field) {
  const int32_t n = static_cast<int32_t>(newcomers.size());
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    Enemy* e = newcomers[static_cast<size_t>(i)];
    EXPECT_EQ(e->getRuntimeClass(), x.kind);
    EXPECT_TRUE(e->bIntangible) << "waits intangible";
    const float r1 = replay.fraction();
    const float r2 = replay.fraction();
    for (int d = 0; d < x.constructorDraws; ++d) replay.draw();
    const Vector3 to = EnemyGroupMultiplicity::target(field, r1, r2);
    if (x.bChicken) {
      auto* chicken = static_cast<Viruvor*>(e);
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, static_cast<int32_t>(replay.draw() % 48u));
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
    }
    const std::vector<OxaBase*> queue = GroupField::movers(e);
    ASSERT_EQ(queue.size(), x.bRoams ? 2u : 1u);
    auto* path = dynamic_cast<MoverPath*>(queue[0]);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(dynamic_cast<MoverRandomCurve*>(path), nullptr) << "the way out comes first";
    EXPECT_EQ(path->value, 200.0f);
    EXPECT_FALSE(path->bValueIsRate);
    EXPECT_EQ(path->easingStyle, x.bRoams ? 0 : 2);
    ASSERT_EQ(path->path.segmentCount(), 1);
    const BezierSegment* s = path->path.firstSegment();
    const float a = EnemyGroupMultiplicity::startAngle(i, n);
    // The points travel as half floats, which every peer, the server too, keeps.
    const float near = 0.5f;
    EXPECT_NEAR(s->p0.x, from.x, near);
    EXPECT_NEAR(s->p0.y, from.y, near);
    EXPECT_NEAR(s->d0.x, x.handle * std::cos(a), near);
    EXPECT_NEAR(s->d0.y, x.handle * std::sin(a), near);
    EXPECT_NEAR(s->p1.x, to.x, near);
    EXPECT_NEAR(s->p1.y, to.y, near);
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    EXPECT_NEAR(s->d1.x, 200.0f * (to.x - from.x) / length, near);
    EXPECT_NEAR(s->d1.y, 200.0f * (to.y - from.y) / length, near);
    MoverSequence* sequence = e->getMoverSequence();
    if (x.bRoams) {
      auto* roam = dynamic_cast<MoverRandomCurve*>(queue[1]);
      ASSERT_NE(roam, nullptr);
      EXPECT_EQ(roam->value, 200.0f);
      EXPECT_EQ(roam->x1, -0.8f);
      EXPECT_EQ(roam->y1, 0.8f);
      EXPECT_EQ(roam->x2, 0.8f);
      EXPECT_EQ(roam->y2, -0.5f);
      EXPECT_EQ(roam->tangentLength, 200.0f);
      EXPECT_EQ(sequence->loopMode, MoverSequence::LOOP_AFTER_START);
      EXPECT_EQ(sequence->facingMode, x.facingMode);
    } else {
      EXPECT_EQ(sequence->loopMode, 0);
      EXPECT_EQ(sequence->facingMode, 2) << "the figure's own tilt";
    }
  }
}

// After the group's next tick: on every peer the newcomers are members, once each, tangible,
// and nothing waits.
void expectMovedIn(GroupField& f, MultiplicityProbe* g, const std::vector<Enemy*>& newcomers) {
  const std::vector<MultiplicityProbe*> groups = f.copies(g);
  for (size_t k = 0; k < groups.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(GroupField::waiting(groups[k]).empty());
    std::multiset<int32_t> members;
    for (ChildIterator it(groups[k]); !it.bEnd; it.advance())
      members.insert(static_cast<OxaBase*>(it.current)->objectUID);
    for (Enemy* e : newcomers) {
      EXPECT_EQ(members.count(e->objectUID), 1u) << "moved in once";
      Enemy* mine = k == 0 ? e : f.h.on(*f.h.clients[k - 1], e);
      ASSERT_NE(mine, nullptr);
      EXPECT_FALSE(mine->bIntangible);
      EXPECT_EQ(mine->group.get(), groups[k]);
    }
  }
}

}  // namespace

// What each kind breeds, tested through the class tree in the table's order: the variants and
// derived classes breed like their kind, and neither chick boss passes for the other.
TEST(MultiplicityBreeding, EachKindBreedsItsNextGenerationThroughTheClassTree) {
  RuntimeClassManager::getInstance()->build();
  using G = EnemyGroupMultiplicity;
  const struct {
    RuntimeClass* dead;
    RuntimeClass* breeds;  // null: nothing
    int32_t count;
  } cases[] = {
      {BossSuperchickB::staticRuntimeClass(), BossInfinichickB::staticRuntimeClass(), 2},
      {BossSuperchickA::staticRuntimeClass(), BossInfinichickB::staticRuntimeClass(), 2},
      {BossSuperchick::staticRuntimeClass(), BossInfinichickB::staticRuntimeClass(), 2},
      {BossInfinichickA::staticRuntimeClass(), BossChickB::staticRuntimeClass(), 2},
      {BossInfinichickB::staticRuntimeClass(), BossChickB::staticRuntimeClass(), 2},
      {BossChick::staticRuntimeClass(), Astronaut::staticRuntimeClass(), 2},
      {BossChickB::staticRuntimeClass(), Astronaut::staticRuntimeClass(), 2},
      {Astronaut::staticRuntimeClass(), Viruvor::staticRuntimeClass(), 4},
      {Viruvor::staticRuntimeClass(), Chick::staticRuntimeClass(), 4},
      {ViruvorRicochet::staticRuntimeClass(), Chick::staticRuntimeClass(), 4},
      {ViruvorAlt::staticRuntimeClass(), Chick::staticRuntimeClass(), 4},
      {Chick::staticRuntimeClass(), nullptr, 0},
      {ChickAlt::staticRuntimeClass(), nullptr, 0},
      {Enemy::staticRuntimeClass(), nullptr, 0},
      {EnemyGroupMultiplicity::staticRuntimeClass(), nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dead->cppName);
    const G::Generation* g = G::generationOf(c.dead);
    if (!c.breeds) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(G::classOf(g->offspring), c.breeds);
    EXPECT_EQ(g->count, c.count);
  }
  EXPECT_EQ(G::generationOf(static_cast<const RuntimeClass*>(nullptr)), nullptr);
}

// One superchick leads to 2 infinichicks, 4 big chicks, 8 astronauts, 32 chickens and 128
// chicks: 175 enemies with it.
TEST(MultiplicityBreeding, OneSuperchickLeadsToAHundredAndSeventyFiveEnemies) {
  RuntimeClassManager::getInstance()->build();
  using G = EnemyGroupMultiplicity;
  const struct {
    RuntimeClass* kind;
    int32_t count;
  } want[] = {{BossInfinichickB::staticRuntimeClass(), 2},
              {BossChickB::staticRuntimeClass(), 4},
              {Astronaut::staticRuntimeClass(), 8},
              {Viruvor::staticRuntimeClass(), 32},
              {Chick::staticRuntimeClass(), 128}};
  const RuntimeClass* kind = BossSuperchickB::staticRuntimeClass();
  int32_t alive = 1, total = 1;
  for (const auto& w : want) {
    const G::Generation* g = G::generationOf(kind);
    ASSERT_NE(g, nullptr) << kind->cppName;
    kind = G::classOf(g->offspring);
    alive *= g->count;
    total += alive;
    EXPECT_EQ(kind, w.kind);
    EXPECT_EQ(alive, w.count) << w.kind->cppName;
  }
  EXPECT_EQ(G::generationOf(kind), nullptr) << "the chicks are the last";
  EXPECT_EQ(total, 175);
}

// Two leave along +x and -x; four along the diagonals. The targets lie in [-0.4, 0.4) of the
// field's width and [-0.25, 0.4) of its height about the centre.
TEST(MultiplicityBreeding, StartAnglesAndTargets) {
  const struct {
    int32_t i, n;
    float angle;
  } angles[] = {{0, 2, 0.0f},
                {1, 2, PI},
                {0, 4, PI / 4.0f},
                {1, 4, 3.0f * PI / 4.0f},
                {2, 4, 5.0f * PI / 4.0f},
                {3, 4, 7.0f * PI / 4.0f}};
  for (const auto& c : angles)
    EXPECT_NEAR(EnemyGroupMultiplicity::startAngle(c.i, c.n), c.angle, 1e-5f) << c.i << " of " << c.n;
  const EdgeRect field{-800.0f, 600.0f, 800.0f, -600.0f};
  const struct {
    float r1, r2, x, y;
  } targets[] = {{0.0f, 0.0f, -640.0f, -300.0f},
                 {1.0f, 1.0f, 640.0f, 480.0f},
                 {0.5f, 0.5f, 0.0f, 90.0f},
                 {0.25f, 0.75f, 320.0f, -105.0f}};
  for (const auto& c : targets) {
    const Vector3 t = EnemyGroupMultiplicity::target(field, c.r1, c.r2);
    EXPECT_NEAR(t.x, c.x, 1e-3f) << c.r1 << " " << c.r2;
    EXPECT_NEAR(t.y, c.y, 1e-3f) << c.r1 << " " << c.r2;
    EXPECT_EQ(t.z, 0.0f);
  }
}

// The superchick waits outside the tree until the group's next tick, then fights as a member;
// its death gives two infinichicks where it died, the first leaving along +x and the second
// along -x with handles of 800 and eased, bending to their targets, with no roaming curve and
// the group leaving their modes alone. Two draws each, in the order of the spawns; they wait
// intangible and move in with the next tick on every peer, where they wait for their path.
TEST(MultiplicityPeers, SuperchickDeathBreedsTwoInfinichicksWhereItDied) {
  GroupField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  MultiplicityProbe* g = f.makeGroup();
  ASSERT_NE(g->getWaiting(), nullptr);
  auto* boss = f.join<BossSuperchickB>(g, {});
  EXPECT_EQ(GroupField::waiting(g), std::vector<Enemy*>{boss});
  EXPECT_TRUE(boss->bIntangible);
  EXPECT_EQ(g->getFirstChild(), nullptr) << "not a member of the tree yet";
  EXPECT_EQ(boss->group.get(), g) << "but its death reaches the group";
  f.frames(1);
  for (MultiplicityProbe* copy : f.copies(g)) {
    ASSERT_NE(copy->getWaiting(), nullptr) << "every peer made its container";
    EXPECT_EQ(copy->getWaiting()->objectUID, g->getWaiting()->objectUID);
    EXPECT_EQ(copy->getWaiting()->getParent(), nullptr) << "in no container of the tree";
  }
  expectMovedIn(f, g, {boss});
  f.run(2.0);

  const Vector3 from = boss->position;
  const EdgeRect field = f.gc->getPlayfieldBounds();
  f.kill(boss);
  ASSERT_EQ(g->before.size(), 1u);
  EXPECT_EQ(drawsBetween(g->before[0], g->after[0]), 4) << "two draws for each infinichick";
  const std::vector<Enemy*> newcomers = GroupField::waiting(g);
  ASSERT_EQ(newcomers.size(), 2u);
  Replay replay{g->before[0]};
  expectNewcomers(newcomers, {BossInfinichickB::staticRuntimeClass(), 800.0f, -1, false, 0, false}, from, replay,
                  field);
  f.frames(1);
  expectMovedIn(f, g, newcomers);
  for (Enemy* e : newcomers)
    for (Enemy* copy : f.copies(e)) {
      EXPECT_EQ(copy->hitPoints, BossInfinichick::HIT_POINTS);
      EXPECT_EQ(copy->state, BossInfinichickB::WAITING) << "waits for its path";
    }
  f.run(3.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// An astronaut gives four chickens leaving along the diagonals with handles of 400, each with a
// striped body of the 48, eyes on the player, banking and then roaming for ever; a chicken,
// plain or ricocheting, gives four chicks with handles of 200; a chick gives nothing. Each
// spawn draws two values and its constructor's one, a chicken one more for its look. Several
// newcomers of one death move in together, each once.
TEST(MultiplicityPeers, SmallerKindsBreedOnTheDiagonals) {
  GroupField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  MultiplicityProbe* g = f.makeGroup();
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const Expected chickens{Viruvor::staticRuntimeClass(), 400.0f, MoverSequence::FACING_BANK, true, 1, true};
  const Expected chicks{Chick::staticRuntimeClass(), 200.0f, MoverSequence::FACING_BANK, true, 1, false};
  const struct {
    const char* what;
    Enemy* dead;
    const Expected* breeds;  // null: nothing
    int draws;
  } cases[] = {
      {"astronaut", f.join<Astronaut>(g, {-200, 100, 0}), &chickens, 4 * 4},
      {"chicken", f.join<Viruvor>(g, {200, 100, 0}), &chicks, 4 * 3},
      {"ricochet chicken", f.join<ViruvorRicochet>(g, {0, -100, 0}), &chicks, 4 * 3},
      {"chick", f.join<Chick>(g, {100, 0, 0}), nullptr, 0},
  };
  f.frames(1);
  std::vector<Enemy*> first;
  for (const auto& c : cases) first.push_back(c.dead);
  expectMovedIn(f, g, first);
  f.frames(5);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const auto& c = cases[k];
    SCOPED_TRACE(c.what);
    const Vector3 from = c.dead->position;
    f.kill(c.dead);
    ASSERT_EQ(g->before.size(), k + 1);
    EXPECT_EQ(drawsBetween(g->before[k], g->after[k]), c.draws);
    const std::vector<Enemy*> newcomers = GroupField::waiting(g);
    ASSERT_EQ(newcomers.size(), c.breeds ? 4u : 0u);
    if (c.breeds) {
      Replay replay{g->before[k]};
      expectNewcomers(newcomers, *c.breeds, from, replay, field);
    }
    f.frames(1);
    expectMovedIn(f, g, newcomers);
  }
  f.run(2.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// Each infinichick gives two big chicks where it died, with handles of 800, tilting and then
// roaming; the big chicks take the indices 0, 1, 2 and 3 in the order the group makes them,
// whichever infinichick dies first, and every peer counts them alike. Each big
// chick tints itself by its index and gives two astronauts, tilting and roaming as well.
TEST(MultiplicityPeers, InfinichicksBreedBigChicksInTurnAndBigChicksAstronauts) {
  GroupField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  MultiplicityProbe* g = f.makeGroup();
  auto* first = f.join<BossInfinichickB>(g, {-300, 100, 0});
  auto* second = f.join<BossInfinichickB>(g, {300, 100, 0});
  f.frames(6);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const Expected bigChicks{
      BossChickB::staticRuntimeClass(), 800.0f, EnemyGroupMultiplicity::FACING_TILT, true, 0, false};
  std::vector<Enemy*> chicks;
  int32_t nextIndex = 0;
  for (Enemy* twin : {static_cast<Enemy*>(second), static_cast<Enemy*>(first)}) {
    SCOPED_TRACE(twin == first ? "first twin" : "second twin");
    const Vector3 from = twin->position;
    f.kill(twin);
    EXPECT_EQ(drawsBetween(g->before.back(), g->after.back()), 4);
    const std::vector<Enemy*> newcomers = GroupField::waiting(g);
    ASSERT_EQ(newcomers.size(), 2u);
    Replay replay{g->before.back()};
    expectNewcomers(newcomers, bigChicks, from, replay, field);
    f.frames(1);
    expectMovedIn(f, g, newcomers);
    for (Enemy* e : newcomers) {
      for (BossChickB* copy : f.copies(static_cast<BossChickB*>(e))) {
        EXPECT_EQ(copy->colourIndex, nextIndex);
        EXPECT_EQ(copy->bodyTint.color, BossChickB::TINTS[static_cast<size_t>(nextIndex)]);
      }
      chicks.push_back(e);
      ++nextIndex;
    }
    for (MultiplicityProbe* copy : f.copies(g)) EXPECT_EQ(copy->bossChickIndex, nextIndex);
  }
  f.frames(6);
  const Expected astronauts{
      Astronaut::staticRuntimeClass(), 800.0f, EnemyGroupMultiplicity::FACING_TILT, true, 1, false};
  const Vector3 from = chicks[2]->position;
  f.kill(chicks[2]);
  EXPECT_EQ(drawsBetween(g->before.back(), g->after.back()), 2 * 3);
  const std::vector<Enemy*> newcomers = GroupField::waiting(g);
  ASSERT_EQ(newcomers.size(), 2u);
  Replay replay{g->before.back()};
  expectNewcomers(newcomers, astronauts, from, replay, field);
  f.frames(1);
  expectMovedIn(f, g, newcomers);
  f.run(2.0);
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {

class MultiplicityMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    group = new EnemyGroupMultiplicity();
    server.registerObject(group);
    group->local_construct();
    bare = new EnemyGroupMultiplicity();
    server.registerObject(bare);
    plainGroup = new EnemyGroup();
    server.registerObject(plainGroup);
    for (Enemy*& e : members) {
      e = new Enemy();
      server.registerObject(e);
    }
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int warnings() { return env.countInLog("WARNING: "); }
  // The client's copy of the group's state as a server would write it with this container.
  bool copyState(EnemyGroupMultiplicity* from, OxaBase* container, int32_t index) {
    server.makeCurrent();
    OxaBase* kept = from->waiting.get();
    const int32_t keptIndex = from->bossChickIndex;
    from->waiting.setTarget(container);
    from->bossChickIndex = index;
    Packet p;
    from->serializeState(&p);
    from->waiting.setTarget(kept);
    from->bossChickIndex = keptIndex;
    p.rewindToRead();
    client.makeCurrent();
    onClient(from)->serializeState(&p);
    return p.ok();
  }
  EnemyGroupMultiplicity* group = nullptr;
  EnemyGroupMultiplicity* bare = nullptr;
  EnemyGroup* plainGroup = nullptr;
  Enemy* members[3] = {};
  OxaBase* thing = nullptr;
};

}  // namespace

// A client whose group has no waiting container (never constructed, or a state copy named none
// of the group's kind) drops the member with a warning and calls nothing on null; the member
// stays outside every container. With its container the member waits there.
TEST_F(MultiplicityMessageTest, MembersForAGroupWithoutItsContainerAreDropped) {
  ASSERT_NE(onClient(group)->getWaiting(), nullptr) << "the state copy gave the client its container";
  EXPECT_EQ(onClient(group)->getWaiting()->objectUID, group->getWaiting()->objectUID);
  ASSERT_EQ(onClient(bare)->getWaiting(), nullptr);

  int before = warnings();
  deliver("EnemyGroupMultiplicityAddMemberRPC", bare, {Field::pointer(members[0])});
  EXPECT_EQ(warnings() - before, 1);
  EXPECT_EQ(onClient(members[0])->getParent(), nullptr);
  EXPECT_EQ(onClient(members[0])->group.get(), nullptr);

  // Copies naming an object of another kind, or none, leave the client without a container.
  for (OxaBase* stranger : {thing, static_cast<OxaBase*>(members[2]), static_cast<OxaBase*>(nullptr)}) {
    before = warnings();
    EXPECT_TRUE(copyState(bare, stranger, 0));
    EXPECT_EQ(warnings() - before, 1);
    EXPECT_EQ(onClient(bare)->getWaiting(), nullptr);
  }
  before = warnings();
  deliver("EnemyGroupMultiplicityAddMemberRPC", bare, {Field::pointer(members[0])});
  EXPECT_EQ(warnings() - before, 1);
  EXPECT_EQ(onClient(members[0])->getParent(), nullptr);

  // A copy of another kind does not take the place of a good container either.
  OxaBase* mine = onClient(group)->getWaiting();
  before = warnings();
  EXPECT_TRUE(copyState(group, thing, 2));
  EXPECT_EQ(warnings() - before, 1);
  EXPECT_EQ(onClient(group)->getWaiting(), mine);
  EXPECT_EQ(onClient(group)->bossChickIndex, 2);

  before = warnings();
  deliver("EnemyGroupMultiplicityAddMemberRPC", group, {Field::pointer(members[1])});
  EXPECT_EQ(warnings() - before, 0);
  EXPECT_EQ(onClient(members[1])->getParent(), mine) << "waits in the container";
  EXPECT_EQ(onClient(members[1])->group.get(), onClient(group));
  EXPECT_TRUE(onClient(members[1])->bIntangible);
}

// A big chick index below 0 refuses the copy; the client keeps its own.
TEST_F(MultiplicityMessageTest, NegativeBigChickIndexIsRefused) {
  ASSERT_TRUE(copyState(group, group->getWaiting(), 3));
  EXPECT_EQ(onClient(group)->bossChickIndex, 3);
  const int before = warnings();
  EXPECT_FALSE(copyState(group, group->getWaiting(), -1));
  EXPECT_EQ(warnings() - before, 1);
  EXPECT_EQ(onClient(group)->bossChickIndex, 3);
}

// The group's calls to another group, to an object of no group or to none, and an add-member
// call for the group itself or a member already placed, are dropped with a warning; a client's
// call reaches nothing on the server.
TEST_F(MultiplicityMessageTest, ForgedCallsAreDroppedWithAWarning) {
  const struct {
    const char* call;
    OxaBase* target;
    bool bMember;
  } cases[] = {
      {"EnemyGroupMultiplicityAddMemberRPC", plainGroup, true},  {"EnemyGroupMultiplicityAddMemberRPC", thing, true},
      {"EnemyGroupMultiplicityAddMemberRPC", nullptr, true},     {"EnemyGroupMultiplicityAddMemberRPC", group, false},
      {"EnemyGroupMultiplicityConstructRPC", plainGroup, false}, {"EnemyGroupMultiplicityConstructRPC", thing, false},
      {"EnemyGroupMultiplicityConstructRPC", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + (c.target ? "" : " to none"));
    const int before = warnings();
    if (c.bMember)
      deliver(c.call, c.target, {Field::pointer(members[2])});
    else if (std::string(c.call).find("AddMember") != std::string::npos)
      deliver(c.call, c.target, {Field::pointer(c.target)});
    else
      deliver(c.call, c.target, {});
    EXPECT_EQ(warnings() - before, 1);
    EXPECT_EQ(onClient(members[2])->getParent(), nullptr);
  }
  EXPECT_EQ(BasicLink::count(onClient(plainGroup)), 0);
  for (const char* call : {"EnemyGroupMultiplicityAddMemberRPC", "EnemyGroupMultiplicityConstructRPC"}) {
    const int before = warnings();
    deliverFromClient(call, group);
    EXPECT_EQ(warnings() - before, 1) << call;
  }
  EXPECT_EQ(BasicLink::count(group->getWaiting()), 0) << "nothing joined on the server";
}
