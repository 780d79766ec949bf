#pragma once
// The memory of the engine's objects (OxaBase's allocation, from objects()). Objects of one
// size, rounded up to a cache line, are cut from slabs of their own one after another as they
// are made, each on lines of its own: the objects of a crowd lie in the order in which a layer
// walks them, and no object shares a line with another. The heap gave each object a block of
// its own size with its bookkeeping, from bins that a spawn of thousands searched for every
// object over a cache line's size.
//
// A slot given back is taken by the next object of its size; a slab whose objects have all
// gone goes back to the heap, except one empty slab a size, kept so that an object made and
// deleted every frame does not take a slab from the heap every frame. Objects over LARGEST
// bytes, or aligned more than to a line, come from the heap. Engine objects are made and
// deleted on the engine's thread only, as the engine's list of live objects is: a pool takes
// no lock, and is bound to the thread that first takes from it (another thread's use is fatal).
#include <cstddef>
#include <cstdint>
#include <thread>

class ObjectPool {
 public:
  static constexpr size_t LINE = 64;
  static constexpr size_t LARGEST = 4096;
  static constexpr size_t SLAB_BYTES = 64 * 1024;

  ObjectPool() = default;
  // Gives every slab back: whatever is still in them goes too.
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The engine objects' pool (never destroyed: objects are deleted while static storage goes).
  static ObjectPool& objects();

  // Memory for an object of `size` bytes aligned to `align`; a pooled one to a line.
  void* allocate(size_t size, size_t align = alignof(std::max_align_t));
  // The size and alignment given to allocate for p.
  void release(void* p, size_t size, size_t align = alignof(std::max_align_t)) noexcept;

  // The room an object of `size` takes in its slab (0: not pooled).
  static size_t slotBytes(size_t size);

  // What the pool holds: slabs (with the empty ones kept), and slots handed out.
  struct Usage {
    size_t slabs = 0;
    size_t slotsInUse = 0;
  };
  Usage usage() const { return {slabs, slotsInUse}; }

 private:
  struct Slab;
  struct SizeClass {
    // The slabs with a free slot; the first takes the new objects.
    Slab* withRoom = nullptr;
    Slab* spare = nullptr;
  };
  Slab* newSlab(uint32_t sizeClass);
  void enterWithRoom(SizeClass& c, Slab* s);
  void leaveWithRoom(SizeClass& c, Slab* s);
  void onOwnThread();

  SizeClass classes[LARGEST / LINE];
  // Every slab, full or not, so that the pool's end gives them all back.
  Slab* allSlabs = nullptr;
  size_t slabs = 0;
  size_t slotsInUse = 0;
  std::thread::id owner;
};
