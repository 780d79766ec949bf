#include "engine/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
uintptr_t slabOf(const void* p) { return address(p) & ~(uintptr_t{ObjectPool::SLAB_BYTES} - 1); }
size_t perSlab(size_t size) { return (ObjectPool::SLAB_BYTES - ObjectPool::LINE) / ObjectPool::slotBytes(size); }

// Slots of one size taken from a pool and given back, the rest at the end.
struct Slots {
  ObjectPool& pool;
  size_t size;
  std::vector<void*> held;
  Slots(ObjectPool& p, size_t s) : pool(p), size(s) {}
  ~Slots() {
    for (void* p : held) pool.release(p, size);
  }
  void* take() { return held.emplace_back(pool.allocate(size)); }
  void giveBack(size_t i) {
    pool.release(held[i], size);
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
  }
};

}  // namespace

TEST(ObjectPool, ObjectsOfOneSizeFollowOneAnotherOnLinesOfTheirOwn) {
  struct Row {
    size_t size, stride;
  };
  // 1776 bytes: a chick.
  for (const Row& row : {Row{1, 64}, Row{64, 64}, Row{65, 128}, Row{1776, 1792}, Row{4096, 4096}}) {
    SCOPED_TRACE(row.size);
    EXPECT_EQ(ObjectPool::slotBytes(row.size), row.stride);
    ObjectPool pool;
    Slots slots(pool, row.size);
    const size_t n = 2 * perSlab(row.size) + 3;
    for (size_t i = 0; i < n; ++i) slots.take();
    EXPECT_EQ(pool.usage().slabs, 3u);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(address(slots.held[i]) % ObjectPool::LINE, 0u);
      // In the order of making, one slot after the other, a slab after the slab before filled.
      if (i % perSlab(row.size) == 0) EXPECT_EQ(address(slots.held[i]) - slabOf(slots.held[i]), ObjectPool::LINE);
      else EXPECT_EQ(address(slots.held[i]) - address(slots.held[i - 1]), row.stride);
    }
  }
}

TEST(ObjectPool, LargeOrOverAlignedObjectsComeFromTheHeap) {
  ObjectPool pool;
  void* large = pool.allocate(ObjectPool::LARGEST + 1);
  void* aligned = pool.allocate(64, 128);
  EXPECT_EQ(address(aligned) % 128, 0u);
  EXPECT_EQ(pool.usage().slotsInUse, 0u);
  EXPECT_EQ(pool.usage().slabs, 0u);
  EXPECT_EQ(ObjectPool::slotBytes(ObjectPool::LARGEST + 1), 0u);
  // Written whole: the sanitizers' build sees an overrun of a smaller block.
  std::memset(large, 0xab, ObjectPool::LARGEST + 1);
  std::memset(aligned, 0xcd, 64);
  pool.release(large, ObjectPool::LARGEST + 1);
  pool.release(aligned, 64, 128);
}

TEST(ObjectPool, AGivenBackSlotIsTakenByTheNextObjectOfItsSize) {
  ObjectPool pool;
  Slots slots(pool, 300);
  for (int i = 0; i < 5; ++i) slots.take();
  void* second = slots.held[1];
  slots.giveBack(1);
  EXPECT_EQ(pool.usage().slotsInUse, 4u);
  EXPECT_EQ(slots.take(), second);
  // Another size has slabs of its own.
  Slots other(pool, 200);
  EXPECT_NE(slabOf(other.take()), slabOf(second));
  EXPECT_EQ(pool.usage().slabs, 2u);
}

TEST(ObjectPool, EmptySlabsGoBackToTheHeapButOneASize) {
  ObjectPool pool;
  const size_t n = perSlab(2000);
  {
    Slots slots(pool, 2000);
    for (size_t i = 0; i < 4 * n; ++i) slots.take();
    EXPECT_EQ(pool.usage().slabs, 4u);
    // One object left in the first slab keeps it; the next two slabs empty.
    while (slots.held.size() > n + 1) slots.giveBack(1);
    EXPECT_EQ(pool.usage().slabs, 3u);
    EXPECT_EQ(pool.usage().slotsInUse, n + 1);
  }
  EXPECT_EQ(pool.usage().slotsInUse, 0u);
  EXPECT_EQ(pool.usage().slabs, 1u);
  // The kept slab takes the next objects, cut afresh from its start.
  Slots again(pool, 2000);
  void* first = again.take();
  void* second = again.take();
  EXPECT_EQ(pool.usage().slabs, 1u);
  EXPECT_EQ(address(first) - slabOf(first), ObjectPool::LINE);
  EXPECT_EQ(address(second) - address(first), ObjectPool::slotBytes(2000));
}

// Objects made and deleted in a shuffled order, each filled with its own mark: no two live
// objects share a byte, and every mark is whole when its object goes (in the sanitizers'
// build a slab given back too soon is written after its release).
TEST(ObjectPool, ShuffledMakingAndDeletingKeepsEveryObjectWhole) {
  struct Live {
    void* p;
    size_t size;
    unsigned char mark;
  };
  ObjectPool pool;
  std::mt19937 random(85);
  const size_t sizes[] = {24, 232, 312, 576, 744, 1024, 1776, 4000};
  std::vector<Live> live;
  auto whole = [](const Live& o) {
    const auto* bytes = static_cast<const unsigned char*>(o.p);
    return std::all_of(bytes, bytes + o.size, [&](unsigned char b) { return b == o.mark; });
  };
  size_t mostSlabs = 0;
  for (int step = 0; step < 20000; ++step) {
    // Mostly making early, mostly deleting late: slabs fill, empty and fill again.
    const bool make = live.empty() || random() % 100 < (step < 10000 ? 65u : 35u);
    if (make) {
      const size_t size = sizes[random() % std::size(sizes)];
      Live o{pool.allocate(size), size, static_cast<unsigned char>(random())};
      std::memset(o.p, o.mark, size);
      live.push_back(o);
    } else {
      const size_t i = random() % live.size();
      ASSERT_TRUE(whole(live[i])) << "an object of " << live[i].size << " bytes was overwritten";
      pool.release(live[i].p, live[i].size);
      live[i] = live.back();
      live.pop_back();
    }
    mostSlabs = std::max(mostSlabs, pool.usage().slabs);
  }
  EXPECT_EQ(pool.usage().slotsInUse, live.size());
  for (const Live& o : live) {
    EXPECT_TRUE(whole(o));
    pool.release(o.p, o.size);
  }
  EXPECT_GT(mostSlabs, 2 * std::size(sizes));
  // At most the empty slab kept for each size.
  EXPECT_LE(pool.usage().slabs, std::size(sizes));
}

// The pool takes no lock: a second thread's making or deleting would tear its lists.
TEST(ObjectPoolDeathTest, AThreadOtherThanTheFirstUserMayNeitherTakeNorGiveBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ObjectPool pool;
        pool.release(pool.allocate(100), 100);
        std::thread([&] { pool.allocate(100); }).join();
      },
      "off the engine's thread");
  EXPECT_DEATH(
      {
        ObjectPool pool;
        void* p = pool.allocate(100);
        std::thread([&] { pool.release(p, 100); }).join();
      },
      "off the engine's thread");
  // Bound to whichever thread took first, not to the program's main one.
  std::thread([] {
    ObjectPool pool;
    pool.release(pool.allocate(100), 100);
    EXPECT_EQ(pool.usage().slotsInUse, 0u);
  }).join();
}
