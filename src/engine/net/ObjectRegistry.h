#pragma once
// A network role's registry: its objects by network id, one open-addressed table of (id, object)
// slots. A spawn of thousands registers tens of thousands of objects in one step; a node-based
// map paid a cache miss per node on every lookup and every regrowth, this table one probe.
//
// Ids are positive (0 marks a free slot). An id's slot is found by Fibonacci hashing: the ids
// a role hands out run on one by one, and with a slot of their low bits the live ones filled one
// run of thousands of slots, which a removal walked to its end and a new id that wrapped round
// into it probed to its end; spread evenly, the runs stay a few slots long. Four ids in a row
// keep neighbouring slots (a group), so a spawn's objects share cache lines. Only the server
// picks the ids a client takes. Iteration goes in slot order, which does not follow the ids: a
// caller that needs an order sorts.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

class OxaBase;

class ObjectRegistry {
 public:
  using Entry = std::pair<int32_t, OxaBase*>;

  template <class E>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<E>;
    using difference_type = std::ptrdiff_t;
    using pointer = E*;
    using reference = E&;

    Iterator() = default;
    Iterator(E* at, E* end) : at(at), end(end) { skipFree(); }
    E& operator*() const { return *at; }
    E* operator->() const { return at; }
    Iterator& operator++() {
      ++at;
      skipFree();
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const Iterator& other) const { return at == other.at; }

   private:
    void skipFree() {
      while (at != end && at->first == 0) ++at;
    }
    E* at = nullptr;
    E* end = nullptr;
  };
  using iterator = Iterator<Entry>;
  using const_iterator = Iterator<const Entry>;

  size_t size() const { return used; }
  bool empty() const { return used == 0; }
  iterator begin() { return {slots.data(), slots.data() + slots.size()}; }
  iterator end() { return {slots.data() + slots.size(), slots.data() + slots.size()}; }
  const_iterator begin() const { return {slots.data(), slots.data() + slots.size()}; }
  const_iterator end() const { return {slots.data() + slots.size(), slots.data() + slots.size()}; }

  // The object with the id, or null.
  OxaBase* find(int32_t id) const;
  size_t count(int32_t id) const { return find(id) ? 1 : 0; }
  // False (and nothing changed) when the id is taken or is no id (0 and below).
  bool insert(int32_t id, OxaBase* object);
  // False when no object has the id.
  bool erase(int32_t id);
  void clear();

 private:
  size_t home(int32_t id) const;
  // The slot holding the id, or the free slot where it would go.
  size_t slotOf(int32_t id) const;
  void grow();

  std::vector<Entry> slots;
  size_t used = 0;
  // 32 less the bits of a slot's index.
  int homeShift = 32;
};
