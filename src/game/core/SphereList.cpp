#include "game/core/SphereList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ChildIterator.h"
#include "engine/core/ErrorManager.h"
#include "game/core/GameObject.h"
#include "game/core/HitSphere.h"

namespace {

// Beyond the reach of a sphere: float rounding in the tests never reaches past it.
constexpr float SLACK = 0.5f;
// A beam's test reaches a sphere's centre up to its radius along and across the beam, so a
// diagonal beam up to sqrt(2) radii away on an axis: the box is that wide.
constexpr float REACH = 1.5f;

int32_t cellOf(float v) {
  const float c = std::floor(v / SphereList::CELL) + static_cast<float>(SphereList::CELLS / 2);
  // NaN and far places land in the border cells.
  if (!(c >= 0.0f)) return 0;
  return c >= static_cast<float>(SphereList::CELLS - 1) ? SphereList::CELLS - 1 : static_cast<int32_t>(c);
}

// How far ahead a walk over scattered nodes asks for the memory it will read.
constexpr size_t LOOK_AHEAD = 8;

void prefetch(const void* p) { __builtin_prefetch(p); }

// What the filter and a test read of a candidate: its node's flags, its sphere, and the
// owner's intangibility, which is on another line.
void prefetchCandidate(const SphereNode* n) {
  prefetch(&n->bDeleted);
  if (const HitSphere* s = n->sphere) {
    prefetch(&s->position);
    prefetch(&s->owner);
  }
}

void prefetchOwner(const SphereNode* n) {
  if (const HitSphere* s = n->sphere; s && s->owner) prefetch(&s->owner->bIntangible);
}

bool boxesMeet(const SphereNode& n, const SphereArea& a) {
  return n.left <= a.right && a.left <= n.right && n.bottom <= a.top && a.bottom <= n.top;
}

}  // namespace

SphereArea SphereArea::around(Vector3 p, float r) {
  const float reach = std::fabs(r);
  return {p.x - reach, p.y - reach, p.x + reach, p.y + reach, false};
}

SphereArea SphereArea::along(Vector3 origin, float angle, float length, float halfWidth) {
  const float ex = origin.x + std::cos(angle) * length, ey = origin.y + std::sin(angle) * length;
  const float w = std::fabs(halfWidth);
  return {std::min(origin.x, ex) - w, std::min(origin.y, ey) - w, std::max(origin.x, ex) + w,
          std::max(origin.y, ey) + w, false};
}

SphereArea SphereArea::sweptBy(const HitSphere& s) {
  const float r = std::fabs(s.radius);
  const Vector3 a = s.position, b = s.previousPosition;
  return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, false};
}

SphereNode::SphereNode(SphereList* aList, HitSphere* aSphere, uint64_t anOrder)
    : ObjectRefNode(aSphere), order(anOrder), sphere(aSphere), list(aList) {
  nextOfSphere = sphere->firstNode;
  if (nextOfSphere) nextOfSphere->prevOfSphere = this;
  sphere->firstNode = this;
}

SphereNode::~SphereNode() {
  list->forget(this);
  list->dropped();
}

bool isHittable(const HitSphere* s) {
  return s && s->bEnabled && s->bInBounds && !(s->owner && s->owner->bIntangible);
}

void walkPlainList(OxaBase* list, bool (*visit)(void*, HitSphere*), void* context) {
  for (ChildIterator it(list); !it.bEnd; it.advance()) {
    auto* s = dynamic_cast<HitSphere*>(static_cast<ObjectRefNode*>(it.current)->get());
    if (isHittable(s) && visit(context, s)) return;
  }
}

SphereList::SphereList() : cells(static_cast<size_t>(CELLS * CELLS)) {}

SphereList::~SphereList() {
  // The nodes leave the grid as they go: before the grid goes.
  BasicLink::clear(this);
}

bool SphereList::holdsForeign() {
  // Nodes only ever come at the end: one put in by hand is the last one, or the one before
  // the next added here.
  if (bForeign || (linksAdded == linksLookedAt && lastChild == lastLookedAt)) return bForeign;
  linksLookedAt = linksAdded;
  lastLookedAt = lastChild;
  if (lastChild && !dynamic_cast<SphereNode*>(lastChild)) bForeign = true;
  return bForeign;
}

void SphereList::add(HitSphere* sphere) {
  holdsForeign();
  auto* node = new SphereNode(this, sphere, nextOrder++);
  BasicLink::append(node, this);
  place(node);
  ++changes;
}

void SphereList::addOnce(HitSphere* sphere) {
  for (SphereNode* n = sphere->firstNode; n; n = n->nextOfSphere)
    if (n->list == this) return;
  add(sphere);
}

void SphereList::place(SphereNode* node) {
  const HitSphere& s = *node->sphere;
  const float r = std::fabs(s.radius) * REACH + SLACK;
  const Vector3 a = s.position, b = s.previousPosition;
  const float left = std::min(a.x, b.x) - r, right = std::max(a.x, b.x) + r;
  const float bottom = std::min(a.y, b.y) - r, top = std::max(a.y, b.y) + r;
  if (left == node->left && right == node->right && bottom == node->bottom && top == node->top &&
      (node->bBig || node->cellRight >= 0))
    return;
  node->left = left;
  node->right = right;
  node->bottom = bottom;
  node->top = top;
  // A walk under way looks up anew: the new box may meet its area.
  ++changes;
  const int32_t l = cellOf(node->left), rt = cellOf(node->right), bt = cellOf(node->bottom), t = cellOf(node->top);
  const bool bBig = rt - l >= BIG_SPAN || t - bt >= BIG_SPAN;
  if (bBig && node->bBig) return;
  if (!bBig && !node->bBig && l == node->cellLeft && rt == node->cellRight && bt == node->cellBottom &&
      t == node->cellTop)
    return;
  leave(node);
  node->bBig = bBig;
  node->cellLeft = static_cast<int16_t>(l);
  node->cellRight = static_cast<int16_t>(rt);
  node->cellBottom = static_cast<int16_t>(bt);
  node->cellTop = static_cast<int16_t>(t);
  enter(node);
}

void SphereList::enter(SphereNode* node) {
  if (node->bBig) {
    node->slots[0] = static_cast<uint32_t>(big.size());
    big.push_back(node);
    return;
  }
  uint32_t* slot = node->slots;
  for (int32_t y = node->cellBottom; y <= node->cellTop; ++y)
    for (int32_t x = node->cellLeft; x <= node->cellRight; ++x) {
      std::vector<SphereNode*>& entries = cell(x, y);
      *slot++ = static_cast<uint32_t>(entries.size());
      entries.push_back(node);
    }
}

SphereNode* SphereList::takeOut(std::vector<SphereNode*>& entries, uint32_t at, const SphereNode* node) {
  OXA_ASSERT(at < entries.size() && entries[at] == node);
  SphereNode* last = entries.back();
  entries[at] = last;
  entries.pop_back();
  return at < entries.size() ? last : nullptr;
}

void SphereList::leave(SphereNode* node) {
  if (node->bBig) {
    if (SphereNode* moved = takeOut(big, node->slots[0], node)) moved->slots[0] = node->slots[0];
  } else {
    const uint32_t* slot = node->slots;
    for (int32_t y = node->cellBottom; y <= node->cellTop; ++y)
      for (int32_t x = node->cellLeft; x <= node->cellRight; ++x, ++slot)
        if (SphereNode* moved = takeOut(cell(x, y), *slot, node)) slotOf(moved, x, y) = *slot;
  }
  node->bBig = false;
  node->cellRight = node->cellTop = -1;
  node->cellLeft = node->cellBottom = 0;
}

void SphereList::forget(SphereNode* node) {
  leave(node);
  if (!node->sphere) return;
  // Out of the sphere's chain.
  if (node->prevOfSphere) node->prevOfSphere->nextOfSphere = node->nextOfSphere;
  else node->sphere->firstNode = node->nextOfSphere;
  if (node->nextOfSphere) node->nextOfSphere->prevOfSphere = node->prevOfSphere;
  node->prevOfSphere = node->nextOfSphere = nullptr;
  node->sphere = nullptr;
  ++gone;
}

void SphereList::prune() {
  if (gone == 0 && !holdsForeign()) return;
  gone = 0;
  for (ChildIterator it(this, ITER_DESTROYDELETED); !it.bEnd; it.advance()) {
    auto* node = static_cast<ObjectRefNode*>(it.current);
    if (!node->get()) node->bDeleted = true;
  }
}

void SphereList::gather(const SphereArea& area, uint64_t after, std::vector<SphereNode*>& out) {
  out.clear();
  const uint32_t mark = ++lastMark;
  const int32_t l = cellOf(area.left), r = cellOf(area.right), b = cellOf(area.bottom), t = cellOf(area.top);
  for (int32_t y = b; y <= t; ++y)
    for (int32_t x = l; x <= r; ++x) {
      const std::vector<SphereNode*>& entries = cell(x, y);
      const size_t count = entries.size();
      for (size_t i = 0; i < count; ++i) {
        // The nodes are scattered over the heap: ask for those ahead while this one is tested.
        if (i + LOOK_AHEAD < count) prefetch(&entries[i + LOOK_AHEAD]->order);
        SphereNode* n = entries[i];
        if (n->mark == mark) continue;
        n->mark = mark;
        if (n->order > after && boxesMeet(*n, area)) out.push_back(n);
      }
    }
  for (SphereNode* n : big)
    if (n->order > after && boxesMeet(*n, area)) out.push_back(n);
  const auto earlier = [](const SphereNode* a, const SphereNode* b) { return a->order < b->order; };
  if (out.size() > 32) {
    std::sort(out.begin(), out.end(), earlier);
    return;
  }
  // Few candidates, mostly in order already (a cell keeps its entries' order until one moves):
  // an insertion sort beats a general one here.
  for (size_t i = 1; i < out.size(); ++i) {
    SphereNode* n = out[i];
    size_t j = i;
    for (; j > 0 && earlier(n, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = n;
  }
}

std::vector<SphereNode*> SphereList::candidates(const SphereArea& area) {
  std::vector<SphereNode*> out;
  if (area.bEverywhere) {
    for (ChildIterator it(this); !it.bEnd; it.advance())
      if (auto* n = dynamic_cast<SphereNode*>(it.current)) out.push_back(n);
    return out;
  }
  gather(area, 0, out);
  return out;
}

void SphereList::walkAll(VisitFn visit, void* context) {
  if (holdsForeign()) {
    walkPlainList(this, visit, context);
    return;
  }
  for (ChildIterator it(this); !it.bEnd; it.advance()) {
    HitSphere* s = static_cast<SphereNode*>(it.current)->sphere;
    if (isHittable(s) && visit(context, s)) return;
  }
}

void SphereList::walk(const SphereArea& area, VisitFn visit, void* context) {
  // An area of no extent (a NaN in it) proves nothing: the whole list then.
  if (area.bEverywhere || !(area.left <= area.right && area.bottom <= area.top)) {
    walkAll(visit, context);
    return;
  }
  if (holdsForeign()) {
    walkPlainList(this, visit, context);
    return;
  }
  const int64_t span = int64_t{cellOf(area.right) - cellOf(area.left) + 1} * (cellOf(area.top) - cellOf(area.bottom) + 1);
  if (span > WIDE_AREA) {
    walkAll(visit, context);
    return;
  }
  if (buffers.size() <= depth) buffers.resize(depth + 1);
  std::vector<SphereNode*> found;
  found.swap(buffers[depth]);
  ++depth;
  gather(area, 0, found);
  for (const SphereNode* n : found) prefetchCandidate(n);
  uint64_t seen = changes;
  for (size_t i = 0; i < found.size();) {
    if (i + LOOK_AHEAD < found.size()) prefetchOwner(found[i + LOOK_AHEAD]);
    SphereNode* node = found[i++];
    HitSphere* s = node->sphere;
    if (node->bDeleted || node->bHidden || !isHittable(s)) continue;
    // A walk over the list reads the following node before the visit: from the last node it
    // meets none of what the visit appends.
    const bool bLast = node->next == nullptr;
    const uint64_t order = node->order;
    if (visit(context, s) || bLast) break;
    if (changes != seen) {
      // The visit added, moved or dropped nodes: what follows is looked up anew.
      seen = changes;
      gather(area, order, found);
      i = 0;
    }
  }
  --depth;
  found.swap(buffers[depth]);
}
