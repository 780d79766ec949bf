#pragma once
// A side's list of hit spheres (what the players' weapons hit, or the ships' side) with a
// uniform grid over the plane beside it, so that a hit test looks only at the spheres near its
// area. The list stays the order of the hits: the grid only narrows the candidates, which are
// always taken in the list's order, so the first hit, ties and the order of damage are those
// of a walk over the whole list. Every peer builds its own list and grid; neither is
// replicated.
//
// Each sphere keeps the grid up to date as it moves (HitSphere::update): the grid holds the box
// of its path of the frame, a little wider than its reach so that no test that can hit it
// falls outside. Spheres too big for a few cells are kept apart and offered to every query;
// places beyond the grid fall into its border cells.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ObjectRefNode.h"
#include "engine/core/Vector3.h"

class HitSphere;
class SphereList;

// An axis-aligned area of the plane that a test can reach, or everywhere (a test without
// bounds: a cone, a beam that hits what crossed its line).
struct SphereArea {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool bEverywhere = true;

  static SphereArea everywhere() { return {}; }
  // A disc at p of radius r (overlap tests, a point against a sphere's path).
  static SphereArea around(Vector3 p, float r);
  // A beam from origin along angle, length long, halfWidth wide on each side.
  static SphereArea along(Vector3 origin, float angle, float length, float halfWidth);
  // A sphere's path of the frame (its test against resting spheres).
  static SphereArea sweptBy(const HitSphere& sphere);
};

// A list entry of one sphere: its place in the list's order and in the grid.
class SphereNode : public ObjectRefNode {
 public:
  SphereNode(SphereList* list, HitSphere* sphere, uint64_t order);
  ~SphereNode() override;

  // What a query reads of each candidate in a cell and what a move reads, on one cache line of
  // its own: a crowd's queries and moves meet thousands of nodes a frame, each a miss.
  // Rising in the list's order: nodes are only ever appended.
  alignas(64) uint64_t order;
  // The box entered in the grid, and its cells (none: not in the grid).
  float left = 0, bottom = 0, right = 0, top = 0;
  int16_t cellLeft = 0, cellBottom = 0, cellRight = -1, cellTop = -1;
  uint32_t mark = 0;
  bool bBig = false;
  // Null once the sphere has gone (the node waits for the list's pruning).
  HitSphere* sphere;
  SphereList* list;
  // The sphere's other nodes (it may be in both lists, or twice in one).
  SphereNode* nextOfSphere = nullptr;
  SphereNode* prevOfSphere = nullptr;

  // The most cells a node that is not big covers (SphereList::BIG_SPAN on each axis).
  static constexpr int32_t MOST_CELLS = 36;
  // Where the node stands in each cell it covers, row by row from its bottom left one (in the
  // list of big ones: the first), so that a move takes it out of a cell without a search:
  // spheres moving between cells each frame met whole cells in the searches.
  uint32_t slots[MOST_CELLS];
};

class SphereList final : public OxaBase {
 public:
  static constexpr float CELL = 32.0f;
  static constexpr int32_t CELLS = 64;  // on each axis, centred on the origin
  // A sphere spanning more cells than this on either axis is offered to every query.
  static constexpr int32_t BIG_SPAN = 6;
  // An area over more cells than this walks the whole list.
  static constexpr int32_t WIDE_AREA = 256;
  static_assert(BIG_SPAN * BIG_SPAN <= SphereNode::MOST_CELLS);

  SphereList();
  ~SphereList() override;

  // Enters the sphere at the end of the list; once: not when this list has it already.
  void add(HitSphere* sphere);
  void addOnce(HitSphere* sphere);
  // The sphere's box moved or changed (its path of the frame, its radius).
  void place(SphereNode* node);
  // The sphere has gone: its node leaves the grid and waits for the pruning.
  void forget(SphereNode* node);
  // Destroys the nodes whose spheres have gone.
  void prune();
  // A node has been destroyed: a walk under way looks its candidates up anew.
  void dropped() { ++changes; }

  // Calls visit(sphere) for each sphere of the list that is enabled, in bounds, of a
  // tangible owner (or none) and that the area may reach, in the list's order, until visit
  // returns true. Spheres that visit adds or moves are met as a walk over the list would meet
  // them.
  template <class Visit>
  void forEachNear(const SphereArea& area, Visit&& visit) {
    walk(area, &thunk<std::remove_reference_t<Visit>>, &visit);
  }

  // The candidates of an area in the list's order, unfiltered (for the tests of the grid).
  std::vector<SphereNode*> candidates(const SphereArea& area);
  // A cell's entries and the big ones, as they stand (for the tests of the grid).
  const std::vector<SphereNode*>& cellEntries(int32_t x, int32_t y) const {
    return cells[static_cast<size_t>(y * CELLS + x)];
  }
  const std::vector<SphereNode*>& bigEntries() const { return big; }

 private:
  using VisitFn = bool (*)(void*, HitSphere*);
  template <class Visit>
  static bool thunk(void* visit, HitSphere* sphere) {
    return (*static_cast<Visit*>(visit))(sphere);
  }
  void walk(const SphereArea& area, VisitFn visit, void* context);
  void walkAll(VisitFn visit, void* context);
  // Fills out with the nodes of the area after the order given, sorted.
  void gather(const SphereArea& area, uint64_t after, std::vector<SphereNode*>& out);
  void enter(SphereNode* node);
  void leave(SphereNode* node);
  // The node's slot for its cell (x, y) of those it covers.
  static uint32_t& slotOf(SphereNode* node, int32_t x, int32_t y) {
    return node->slots[(y - node->cellBottom) * (node->cellRight - node->cellLeft + 1) + (x - node->cellLeft)];
  }
  // Takes the node out of entries at its slot there, the last entry taking its place (a search
  // would have done the same): the entry moved, or null.
  static SphereNode* takeOut(std::vector<SphereNode*>& entries, uint32_t at, const SphereNode* node);
  std::vector<SphereNode*>& cell(int32_t x, int32_t y) { return cells[static_cast<size_t>(y * CELLS + x)]; }

  std::vector<std::vector<SphereNode*>> cells;
  std::vector<SphereNode*> big;
  uint64_t nextOrder = 1;  // 0 comes before every node
  // Counts the grid's changes that may bring a candidate: entries, moves and departures.
  uint64_t changes = 0;
  uint32_t lastMark = 0;
  int32_t gone = 0;
  // A reference node put in by hand (not through add) is in no grid: the list is then walked
  // whole, as a plain list.
  bool bForeign = false;
  bool holdsForeign();
  // The last link and the count of links put in when holdsForeign last looked: it looks again
  // only when either has changed.
  const BasicLink* lastLookedAt = nullptr;
  uint32_t linksLookedAt = 0;
  // One buffer per nesting level: a visit may start another query.
  std::vector<std::vector<SphereNode*>> buffers;
  size_t depth = 0;
};

// The shared walk of every hit test: over a SphereList through its grid, over any other list
// of ObjectRefNodes (the tests' rules) whole, with the same filter.
template <class Visit>
void forEachSphereNear(OxaBase* list, const SphereArea& area, Visit&& visit);

bool isHittable(const HitSphere* sphere);
void walkPlainList(OxaBase* list, bool (*visit)(void*, HitSphere*), void* context);

template <class Visit>
void forEachSphereNear(OxaBase* list, const SphereArea& area, Visit&& visit) {
  if (!list) return;
  // Every hit test asks: a final class is told by its type alone, without a cast's search.
  if (typeid(*list) == typeid(SphereList)) {
    static_cast<SphereList*>(list)->forEachNear(area, visit);
    return;
  }
  walkPlainList(
      list, [](void* v, HitSphere* s) { return (*static_cast<std::remove_reference_t<Visit>*>(v))(s); }, &visit);
}
