#include "engine/net/ObjectRegistry.h"

#include <bit>

namespace {
constexpr size_t FIRST_SLOTS = 64;
// 2^32 over the golden ratio: the ids that follow one another land far apart and evenly.
constexpr uint32_t FIBONACCI = 2654435769u;
constexpr uint32_t GROUP_BITS = 2;
constexpr uint32_t GROUP = 1u << GROUP_BITS;
}  // namespace

size_t ObjectRegistry::home(int32_t id) const {
  // Four ids in a row share a group of four slots: the objects a spawn registers one after
  // another fill a cache line together instead of a line each, and the groups lie spread.
  const auto u = static_cast<uint32_t>(id);
  return (((u >> GROUP_BITS) * FIBONACCI) >> (homeShift + GROUP_BITS) << GROUP_BITS) | (u & (GROUP - 1));
}

size_t ObjectRegistry::slotOf(int32_t id) const {
  const size_t mask = slots.size() - 1;
  size_t i = home(id);
  while (slots[i].first != 0 && slots[i].first != id) i = (i + 1) & mask;
  return i;
}

OxaBase* ObjectRegistry::find(int32_t id) const {
  if (id <= 0 || used == 0) return nullptr;
  const Entry& e = slots[slotOf(id)];
  return e.first == id ? e.second : nullptr;
}

bool ObjectRegistry::insert(int32_t id, OxaBase* object) {
  if (id <= 0) return false;
  // At most half the slots are taken, so a probe of a missing id ends soon.
  if (2 * (used + 1) > slots.size()) grow();
  Entry& e = slots[slotOf(id)];
  if (e.first == id) return false;
  e = {id, object};
  ++used;
  return true;
}

bool ObjectRegistry::erase(int32_t id) {
  if (id <= 0 || used == 0) return false;
  const size_t mask = slots.size() - 1;
  size_t hole = slotOf(id);
  if (slots[hole].first != id) return false;
  // Backward shift: every later member of the run whose home lies at or before the hole moves
  // into it, so no probe ever stops early at a freed slot.
  for (size_t next = (hole + 1) & mask; slots[next].first != 0; next = (next + 1) & mask) {
    const size_t want = home(slots[next].first);
    if (((next - want) & mask) >= ((next - hole) & mask)) {
      slots[hole] = slots[next];
      hole = next;
    }
  }
  slots[hole] = {0, nullptr};
  --used;
  return true;
}

void ObjectRegistry::clear() {
  slots.clear();
  used = 0;
}

void ObjectRegistry::grow() {
  std::vector<Entry> old = std::move(slots);
  const size_t size = old.empty() ? FIRST_SLOTS : 2 * old.size();
  slots.assign(size, Entry{0, nullptr});
  homeShift = 32 - std::countr_zero(size);
  const size_t mask = size - 1;
  for (const Entry& e : old) {
    if (e.first == 0) continue;
    size_t i = home(e.first);
    while (slots[i].first != 0) i = (i + 1) & mask;
    slots[i] = e;
  }
}
