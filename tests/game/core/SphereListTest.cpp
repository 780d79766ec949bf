#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FixedSpread.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/ObjectRefNode.h"
#include "engine/core/Oxa.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"
#include "game/core/SphereList.h"

namespace {

// Objects with one sphere each, entered both in a sphere list and in a plain list of
// references (the walk over the whole list that the grid must agree with).
class SphereListTest : public ::testing::Test {
 protected:
  ~SphereListTest() override {
    BasicLink::clear(&plain);
    BasicLink::clear(&spheres);
  }

  GameObject* object(Vector3 at, float radius) {
    owners.push_back(std::make_unique<GameObject>());
    GameObject* o = owners.back().get();
    o->position = at;
    auto* s = new HitSphere();
    s->local_attach(o, 0, 0, 0, radius);
    s->bInBounds = true;
    o->updateXform();
    return o;
  }
  HitSphere* sphereOf(GameObject* o) { return static_cast<HitSphere*>(o->hitSpheres.getFirstChild()); }
  HitSphere* add(Vector3 at, float radius) {
    HitSphere* s = sphereOf(object(at, radius));
    spheres.add(s);
    BasicLink::append(new ObjectRefNode(s), &plain);
    return s;
  }
  void moveTo(GameObject* o, Vector3 at) {
    o->position = at;
    o->updateXform();
  }
  // A new frame: each sphere's path starts where it stands.
  void nextFrame() {
    ++engine.frameCount;
    for (auto& o : owners) o->updateXform();
  }
  // What a walk visits, in order.
  std::vector<HitSphere*> visited(OxaBase* list, const SphereArea& area, const std::function<bool(HitSphere*)>& test) {
    std::vector<HitSphere*> out;
    forEachSphereNear(list, area, [&](HitSphere* s) {
      if (test(s)) out.push_back(s);
      return false;
    });
    return out;
  }
  std::vector<HitSphere*> candidatesOf(const SphereArea& area) {
    std::vector<HitSphere*> out;
    for (SphereNode* n : spheres.candidates(area)) out.push_back(n->sphere);
    return out;
  }

  Oxa engine;
  std::vector<std::unique_ptr<GameObject>> owners;
  SphereList spheres;
  OxaBase plain;
};


// A crowd over and beyond the field, some spheres moving fast, some big: every kind of test
// through the grid hits exactly the spheres, in exactly the order, of the walk over the whole
// list.
TEST_F(SphereListTest, EveryKindOfTestHitsWhatTheWholeListHits) {
  std::vector<GameObject*> movers;
  for (uint32_t i = 0; i < 400; ++i) {
    const float r = i % 50 == 0 ? 150.0f + 300.0f * fixedSpread(i, 5) : 2.0f + 20.0f * fixedSpread(i, 5);
    add({-1500.0f + 3000.0f * fixedSpread(i, 1), -1500.0f + 3000.0f * fixedSpread(i, 2), 0}, r);
    if (i % 7 == 0) movers.push_back(owners.back().get());
  }
  nextFrame();
  for (size_t i = 0; i < movers.size(); ++i) {
    const Vector3 p = movers[i]->position;
    moveTo(movers[i], p + Vector3(-200.0f + 400.0f * fixedSpread(uint32_t(i), 8), -200.0f + 400.0f * fixedSpread(uint32_t(i), 9), 0));
  }
  int hits = 0;
  for (uint32_t q = 0; q < 300; ++q) {
    const Vector3 at(-1600.0f + 3200.0f * fixedSpread(q, 11), -1600.0f + 3200.0f * fixedSpread(q, 12), 0);
    const float r = 1.0f + 60.0f * fixedSpread(q, 13);
    const float angle = 6.2831853f * fixedSpread(q, 14);
    const float length = 700.0f * fixedSpread(q, 15);
    HitSphere* probe = sphereOf(movers[q % movers.size()]);
    const struct {
      const char* kind;
      SphereArea area;
      std::function<bool(HitSphere*)> test;
    } kinds[] = {
        {"overlap", SphereArea::around(at, r), [&](HitSphere* s) { return s->overlaps(at, r); }},
        {"point on a path", SphereArea::around(at, r), [&](HitSphere* s) { return s->testAgainstPoint(at, r); }},
        {"beam", SphereArea::along(at, angle, length, r),
         [&](HitSphere* s) {
           float d = 0.0f, a = 0.0f;
           return s->testSwept(at, angle, length, r, false, &d, &a);
         }},
        {"thin beam", SphereArea::along(at, angle, length, 0.0f),
         [&](HitSphere* s) { return s->testSwept(at, angle, length, 0.0f, false, nullptr, nullptr); }},
        {"crash", SphereArea::sweptBy(*probe), [&](HitSphere* s) { return s != probe && probe->testAgainstSphere(*s); }},
    };
    for (const auto& k : kinds) {
      SCOPED_TRACE(testing::Message() << k.kind << " " << q);
      const std::vector<HitSphere*> whole = visited(&plain, SphereArea::everywhere(), k.test);
      EXPECT_EQ(visited(&spheres, k.area, k.test), whole);
      hits += static_cast<int>(whole.size());
    }
  }
  EXPECT_GT(hits, 300);  // the crowd is dense enough for the comparison to mean something
}

// The candidates come in the list's order whatever the cells they were found in, and the
// whole list when the area has no bounds.
TEST_F(SphereListTest, CandidatesKeepTheListsOrder) {
  std::vector<HitSphere*> order;
  for (int i = 0; i < 12; ++i) order.push_back(add({static_cast<float>((i * 5) % 12) * 40.0f - 220.0f, 0, 0}, 30.0f));
  EXPECT_EQ(candidatesOf(SphereArea::around({0, 0, 0}, 1000.0f)), order);
  EXPECT_EQ(candidatesOf(SphereArea::everywhere()), order);
  const std::vector<HitSphere*> near = candidatesOf(SphereArea::around({-220.0f, 0, 0}, 1.0f));
  ASSERT_FALSE(near.empty());
  for (size_t i = 1; i < near.size(); ++i)
    EXPECT_LT(std::find(order.begin(), order.end(), near[i - 1]), std::find(order.begin(), order.end(), near[i]));
}

// A sphere is found along its path of the frame, then only where it stands; a sphere that
// goes is offered no more and its entry goes at the pruning; one that appears is found.
TEST_F(SphereListTest, MovesAppearancesAndDepartures) {
  GameObject* o = object({0, 0, 0}, 10.0f);
  HitSphere* s = sphereOf(o);
  spheres.add(s);
  spheres.addOnce(s);  // a state copy enters it again: still one entry
  EXPECT_EQ(BasicLink::count(&spheres), 1);
  nextFrame();
  moveTo(o, {500.0f, 0, 0});
  const SphereArea between = SphereArea::around({250.0f, 0, 0}, 1.0f);
  const SphereArea there = SphereArea::around({500.0f, 0, 0}, 1.0f);
  const SphereArea before = SphereArea::around({0, 0, 0}, 1.0f);
  EXPECT_EQ(candidatesOf(between), std::vector<HitSphere*>{s});
  EXPECT_EQ(candidatesOf(there), std::vector<HitSphere*>{s});
  nextFrame();
  EXPECT_TRUE(candidatesOf(between).empty());
  EXPECT_TRUE(candidatesOf(before).empty());
  EXPECT_EQ(candidatesOf(there), std::vector<HitSphere*>{s});

  HitSphere* later = add({500.0f, 5.0f, 0}, 4.0f);
  EXPECT_EQ(candidatesOf(there), (std::vector<HitSphere*>{s, later}));
  o->hitSpheres.removeChild(s);
  delete s;
  EXPECT_EQ(candidatesOf(there), std::vector<HitSphere*>{later});
  EXPECT_EQ(visited(&spheres, SphereArea::everywhere(), [](HitSphere*) { return true; }), std::vector<HitSphere*>{later});
  EXPECT_EQ(BasicLink::count(&spheres), 2);
  spheres.prune();
  EXPECT_EQ(BasicLink::count(&spheres), 1);
  EXPECT_EQ(candidatesOf(there), std::vector<HitSphere*>{later});
}

// Places beyond the grid fall into its border cells, and big spheres are offered wherever
// their reach ends: a far or a big sphere is found where a test can reach it.
TEST_F(SphereListTest, FarPlacesAndBigSpheres) {
  const struct {
    Vector3 at;
    float radius;
    Vector3 probe;
    float reach;
  } cases[] = {
      {{5000.0f, 5000.0f, 0}, 10.0f, {5005.0f, 4995.0f, 0}, 1.0f},
      {{-9000.0f, 20.0f, 0}, 10.0f, {-9000.0f, 25.0f, 0}, 1.0f},
      {{0, 0, 0}, 600.0f, {420.0f, 420.0f, 0}, 1.0f},
      {{100.0f, -50.0f, 0}, 90.0f, {180.0f, -50.0f, 0}, 2.0f},
  };
  for (const auto& c : cases) {
    HitSphere* s = add(c.at, c.radius);
    ASSERT_TRUE(s->overlaps(c.probe, c.reach));
    const std::vector<HitSphere*> near = visited(&spheres, SphereArea::around(c.probe, c.reach),
                                                 [&](HitSphere* h) { return h->overlaps(c.probe, c.reach); });
    EXPECT_EQ(near, std::vector<HitSphere*>{s}) << c.at.x << "," << c.at.y;
    BasicLink::clear(&spheres);
    BasicLink::clear(&plain);
  }
  // A new sphere's first path comes from the origin; once it stands, the far one shares its
  // border cell with nothing near the middle.
  add({5000.0f, 5000.0f, 0}, 10.0f);
  EXPECT_EQ(candidatesOf(SphereArea::around({0, 0, 0}, 50.0f)).size(), 1u);
  nextFrame();
  EXPECT_TRUE(candidatesOf(SphereArea::around({0, 0, 0}, 50.0f)).empty());
}

// A cell's entries, and the big ones, stay in the order a removal by search gave them: the
// newcomer at the end, a leaver's place taken by the last entry. Five small spheres share a
// cell (c also the cell to its right, where d is), three big ones the big list, entered in
// that order once they stand; each step lets a sphere go (x), or moves it down out of its cells
// (-) or back (+), its path of that frame over both places and the next frame where it stands.
TEST_F(SphereListTest, CellsKeepTheirEntriesOrderThroughDepartures) {
  const struct {
    const char* steps;
    const char* cell;
    const char* right;
    const char* big;
  } cases[] = {
      {"", "abec", "cd", "ghi"},
      {"a-", "cbe", "cd", "ghi"},
      {"e-", "abc", "cd", "ghi"},
      {"c-", "abe", "d", "ghi"},
      // The entry that took a leaver's place leaves from there, in both its cells.
      {"a- c-", "eb", "d", "ghi"},
      {"b- b+", "aceb", "cd", "ghi"},
      {"a- a+ c-", "abe", "d", "ghi"},
      {"d- c-", "abe", "", "ghi"},
      {"bx", "ace", "cd", "ghi"},
      {"ax ex c-", "b", "d", "ghi"},
      {"gx", "abec", "cd", "ih"},
      {"gx ix", "abec", "cd", "h"},
      {"hx gx", "abec", "cd", "i"},
  };
  const std::string names = "abecdghi";
  const Vector3 places[] = {{10, 10, 0}, {20, 12, 0}, {24, 20, 0}, {32, 16, 0},
                            {44, 10, 0}, {0, 0, 0},   {100, 0, 0}, {-100, 0, 0}};
  const float radii[] = {1, 1, 1, 4, 1, 150, 150, 150};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    std::vector<GameObject*> objects;
    std::map<const HitSphere*, char> nameOf;
    for (size_t i = 0; i < names.size(); ++i) {
      objects.push_back(object(places[i], radii[i]));
      nameOf[sphereOf(objects.back())] = names[i];
    }
    nextFrame();
    for (GameObject* o : objects) spheres.add(sphereOf(o));
    for (const char* p = c.steps; p[0] && p[1]; p += p[2] ? 3 : 2) {
      const size_t i = names.find(p[0]);
      ASSERT_NE(i, std::string::npos);
      GameObject* o = objects[i];
      if (p[1] == 'x') {
        HitSphere* s = sphereOf(o);
        o->hitSpheres.removeChild(s);
        delete s;
        continue;
      }
      moveTo(o, p[1] == '-' ? places[i] - Vector3(0, 70, 0) : places[i]);
      nextFrame();
    }
    const auto spelt = [&](const std::vector<SphereNode*>& entries) {
      std::string out;
      for (const SphereNode* n : entries) out += nameOf.count(n->sphere) ? nameOf[n->sphere] : '?';
      return out;
    };
    EXPECT_EQ(spelt(spheres.cellEntries(32, 32)), c.cell);
    EXPECT_EQ(spelt(spheres.cellEntries(33, 32)), c.right);
    EXPECT_EQ(spelt(spheres.bigEntries()), c.big);
    BasicLink::clear(&spheres);
    owners.clear();
  }
}

// Through a crowd's frames of moves, growths, departures and arrivals, every cell and the big
// list hold the entries in the order a removal by search gives: each change is replayed on a
// plain copy of the grid that searches for the leaver and moves the last entry into its place.
TEST_F(SphereListTest, ACrowdsCellsMatchARemovalBySearch) {
  struct Footprint {
    bool bBig = false;
    int32_t left = 0, bottom = 0, right = -1, top = -1;
    bool operator==(const Footprint&) const = default;
  };
  std::vector<std::vector<const SphereNode*>> cellsCopy(size_t(SphereList::CELLS * SphereList::CELLS));
  std::vector<const SphereNode*> bigCopy;
  std::map<const SphereNode*, Footprint> footprints;
  const auto covered = [&](const Footprint& f, auto&& each) {
    if (f.bBig) return each(bigCopy);
    for (int32_t y = f.bottom; y <= f.top; ++y)
      for (int32_t x = f.left; x <= f.right; ++x) each(cellsCopy[size_t(y * SphereList::CELLS + x)]);
  };
  // The copy follows every node whose cells changed, in the list's order.
  const auto follow = [&] {
    for (ChildIterator it(&spheres); !it.bEnd; it.advance()) {
      const auto* n = static_cast<const SphereNode*>(it.current);
      const Footprint now{n->bBig, n->cellLeft, n->cellBottom, n->cellRight, n->cellTop};
      Footprint& was = footprints[n];
      if (now == was) continue;
      covered(was, [n](std::vector<const SphereNode*>& v) {
        auto at = std::find(v.begin(), v.end(), n);
        ASSERT_NE(at, v.end());
        *at = v.back();
        v.pop_back();
      });
      covered(now, [n](std::vector<const SphereNode*>& v) { v.push_back(n); });
      was = now;
    }
  };
  const auto agree = [&] {
    for (int32_t y = 0; y < SphereList::CELLS; ++y)
      for (int32_t x = 0; x < SphereList::CELLS; ++x) {
        const std::vector<SphereNode*>& e = spheres.cellEntries(x, y);
        ASSERT_EQ(std::vector<const SphereNode*>(e.begin(), e.end()), cellsCopy[size_t(y * SphereList::CELLS + x)])
            << x << "," << y;
      }
    const std::vector<SphereNode*>& b = spheres.bigEntries();
    ASSERT_EQ(std::vector<const SphereNode*>(b.begin(), b.end()), bigCopy);
  };
  const auto place = [](uint32_t i, uint32_t salt) {
    return Vector3(-300.0f + 600.0f * fixedSpread(i, salt), -300.0f + 600.0f * fixedSpread(i, salt + 1), 0);
  };
  for (uint32_t i = 0; i < 200; ++i) add(place(i, 1), 2.0f + 30.0f * fixedSpread(i, 3));
  follow();
  int moves = 0;
  for (uint32_t frame = 0; frame < 12; ++frame) {
    ++engine.frameCount;
    for (uint32_t i = 0; i < owners.size(); ++i) {
      GameObject* o = owners[i].get();
      const uint32_t k = i * 31 + frame;
      if (fixedSpread(k, 7) < 0.4f) {
        o->position = o->position + Vector3(-40.0f + 80.0f * fixedSpread(k, 8), -40.0f + 80.0f * fixedSpread(k, 9), 0);
        ++moves;
      }
      if (fixedSpread(k, 10) < 0.03f) o->setScaleXY(fixedSpread(k, 11) < 0.5f ? 8.0f : 1.0f);  // big and back
      o->updateXform();
      follow();
      if (HitSphere* s = sphereOf(o); s && fixedSpread(k, 12) < 0.02f) {
        o->hitSpheres.removeChild(s);
        delete s;
        follow();
      }
    }
    for (uint32_t j = 0; j < 5; ++j) add(place(frame * 5 + j, 20), 3.0f);
    follow();
    agree();
  }
  EXPECT_GT(moves, 500);
  EXPECT_FALSE(bigCopy.empty());
}

// A reference node put into the list by hand, not through the list, is met in its place, also
// when the list has been walked through its grid before.
TEST_F(SphereListTest, ANodePutInByHandIsMetInItsPlace) {
  const auto all = [](HitSphere*) { return true; };
  HitSphere* a = add({0, 0, 0}, 10.0f);
  EXPECT_EQ(visited(&spheres, SphereArea::around({0, 0, 0}, 1.0f), all), (std::vector<HitSphere*>{a}));
  HitSphere* b = sphereOf(object({5.0f, 0, 0}, 10.0f));
  spheres.addChild(new ObjectRefNode(b));
  EXPECT_EQ(visited(&spheres, SphereArea::around({0, 0, 0}, 1.0f), all), (std::vector<HitSphere*>{a, b}));
  HitSphere* c = add({-5.0f, 0, 0}, 10.0f);
  nextFrame();
  EXPECT_EQ(visited(&spheres, SphereArea::around({0, 0, 0}, 1.0f), all), (std::vector<HitSphere*>{a, b, c}));
  EXPECT_EQ(visited(&spheres, SphereArea::everywhere(), all), (std::vector<HitSphere*>{a, b, c}));
}

// A visit that adds spheres near the area meets them as the walk over the whole list does:
// after the spheres that were there, and none when it was at the last entry of the list.
TEST_F(SphereListTest, SpheresAddedDuringAWalkAreMetAsTheWholeListMeetsThem) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    for (int i = 0; i < count; ++i) add({static_cast<float>(i) * 3.0f, 0, 0}, 5.0f);
    // Each visited sphere of the first three spawns one beside it, once.
    auto walk = [&](OxaBase* list, std::vector<HitSphere*>& spawned) {
      std::vector<HitSphere*> seen;
      forEachSphereNear(list, SphereArea::around({0, 0, 0}, 50.0f), [&](HitSphere* s) {
        seen.push_back(s);
        if (spawned.size() < 3) {
          HitSphere* fresh = sphereOf(object({1.0f, 1.0f, 0}, 5.0f));
          spawned.push_back(fresh);
          if (auto* grid = dynamic_cast<SphereList*>(list)) grid->add(fresh);
          else BasicLink::append(new ObjectRefNode(fresh), list);
        }
        return false;
      });
      return seen;
    };
    std::vector<HitSphere*> viaGrid, viaList;
    const std::vector<HitSphere*> gridSeen = walk(&spheres, viaGrid);
    const std::vector<HitSphere*> listSeen = walk(&plain, viaList);
    ASSERT_EQ(gridSeen.size(), listSeen.size());
    // The same places in the two walks: the original spheres, then the spawned ones.
    for (size_t i = 0; i < gridSeen.size(); ++i) {
      const auto pos = [](const std::vector<HitSphere*>& v, HitSphere* s) { return std::find(v.begin(), v.end(), s) - v.begin(); };
      EXPECT_EQ(pos(viaGrid, gridSeen[i]), pos(viaList, listSeen[i])) << i;
    }
    EXPECT_EQ(gridSeen.size(), count == 1 ? 1u : 6u);
    BasicLink::clear(&spheres);
    BasicLink::clear(&plain);
  }
}

}  // namespace
