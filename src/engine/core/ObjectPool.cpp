#include "engine/core/ObjectPool.h"

#include <cstdio>
#include <cstdlib>
#include <new>

// The head of a slab, on its first line; the slots follow it.
struct ObjectPool::Slab {
  Slab* prevWithRoom = nullptr;
  Slab* nextWithRoom = nullptr;
  Slab* prevOfAll = nullptr;
  Slab* nextOfAll = nullptr;
  void* freeSlots = nullptr;  // given back, each holding the next
  uint32_t live = 0;          // handed out and not given back
  uint32_t cut = 0;           // slots cut so far, in address order
  uint32_t capacity = 0;
  uint32_t sizeClass = 0;
  bool bWithRoom = false;

  bool hasRoom() const { return freeSlots || cut < capacity; }
};

namespace {

bool pooled(size_t size, size_t align) { return size > 0 && size <= ObjectPool::LARGEST && align <= ObjectPool::LINE; }
uint32_t classOf(size_t size) { return static_cast<uint32_t>((size - 1) / ObjectPool::LINE); }
size_t strideOf(uint32_t sizeClass) { return (sizeClass + 1) * ObjectPool::LINE; }

}  // namespace

ObjectPool::~ObjectPool() {
  while (Slab* s = allSlabs) {
    allSlabs = s->nextOfAll;
    s->~Slab();
    std::free(s);
  }
}

ObjectPool& ObjectPool::objects() {
  static ObjectPool* pool = new ObjectPool();
  return *pool;
}

void ObjectPool::enterWithRoom(SizeClass& c, Slab* s) {
  s->bWithRoom = true;
  s->prevWithRoom = nullptr;
  s->nextWithRoom = c.withRoom;
  if (c.withRoom) c.withRoom->prevWithRoom = s;
  c.withRoom = s;
}

void ObjectPool::leaveWithRoom(SizeClass& c, Slab* s) {
  if (s->prevWithRoom) s->prevWithRoom->nextWithRoom = s->nextWithRoom;
  else c.withRoom = s->nextWithRoom;
  if (s->nextWithRoom) s->nextWithRoom->prevWithRoom = s->prevWithRoom;
  s->prevWithRoom = s->nextWithRoom = nullptr;
  s->bWithRoom = false;
}

ObjectPool::Slab* ObjectPool::newSlab(uint32_t sizeClass) {
  static_assert(sizeof(Slab) <= LINE);
  // Aligned to its size: a slot's slab is its address rounded down.
  void* memory = std::aligned_alloc(SLAB_BYTES, SLAB_BYTES);
  if (!memory) throw std::bad_alloc();
  auto* s = new (memory) Slab();
  s->sizeClass = sizeClass;
  s->capacity = static_cast<uint32_t>((SLAB_BYTES - LINE) / strideOf(sizeClass));
  s->nextOfAll = allSlabs;
  if (allSlabs) allSlabs->prevOfAll = s;
  allSlabs = s;
  ++slabs;
  return s;
}

void ObjectPool::onOwnThread() {
  const std::thread::id self = std::this_thread::get_id();
  if (owner == std::thread::id()) owner = self;
  if (owner == self) return;
  // Its lists would be torn by two threads at once. Not the error manager's report: that may
  // make objects of its own, on this thread again.
  std::fputs("FATAL: an engine object was made or deleted off the engine's thread.\n", stderr);
  std::abort();
}

void* ObjectPool::allocate(size_t size, size_t align) {
  if (!pooled(size, align)) return ::operator new(size, std::align_val_t{align});
  onOwnThread();
  const uint32_t k = classOf(size);
  SizeClass& c = classes[k];
  Slab* s = c.withRoom;
  if (!s) {
    s = c.spare ? c.spare : newSlab(k);
    c.spare = nullptr;
    enterWithRoom(c, s);
  }
  void* slot;
  if (s->freeSlots) {
    slot = s->freeSlots;
    s->freeSlots = *static_cast<void**>(slot);
  } else {
    slot = reinterpret_cast<char*>(s) + LINE + s->cut++ * strideOf(k);
  }
  ++s->live;
  ++slotsInUse;
  if (!s->hasRoom()) leaveWithRoom(c, s);
  return slot;
}

void ObjectPool::release(void* slot, size_t size, size_t align) noexcept {
  if (!slot) return;
  if (!pooled(size, align)) {
    ::operator delete(slot, std::align_val_t{align});
    return;
  }
  onOwnThread();
  auto* s = reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(slot) & ~(uintptr_t{SLAB_BYTES} - 1));
  SizeClass& c = classes[s->sizeClass];
  *static_cast<void**>(slot) = s->freeSlots;
  s->freeSlots = slot;
  --s->live;
  --slotsInUse;
  if (s->live > 0) {
    if (!s->bWithRoom) enterWithRoom(c, s);
    return;
  }
  if (s->bWithRoom) leaveWithRoom(c, s);
  if (!c.spare) {
    // Cut afresh when it is taken again, in address order.
    s->freeSlots = nullptr;
    s->cut = 0;
    c.spare = s;
    return;
  }
  if (s->prevOfAll) s->prevOfAll->nextOfAll = s->nextOfAll;
  else allSlabs = s->nextOfAll;
  if (s->nextOfAll) s->nextOfAll->prevOfAll = s->prevOfAll;
  s->~Slab();
  std::free(s);
  --slabs;
}

size_t ObjectPool::slotBytes(size_t size) { return pooled(size, 1) ? strideOf(classOf(size)) : 0; }
