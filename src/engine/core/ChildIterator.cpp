#include "engine/core/ChildIterator.h"

#include "engine/core/BasicLink.h"

ChildIterator::ChildIterator(BasicLink* aList, int aFlags) : flags(aFlags), list(aList) {
  next = (flags & ITER_BACKWARD) ? list->lastChild : list->firstChild;
  advance();
}

void ChildIterator::advance() {
  if (bEnd) return;
  for (;;) {
    if (current && (flags & ITER_DESTROYDELETED) && current->bDeleted) {
      current->destroy();
      current = nullptr;
    }
    current = next;
    bEnd = current == nullptr;
    if (bEnd) return;
    next = (flags & ITER_BACKWARD) ? current->prev : current->next;
    // The loop's body (a tick, a draw) takes a while: the following link, likely elsewhere on
    // the heap, is fetched meanwhile.
    if (next) __builtin_prefetch(next);
    if (current->bDeleted) continue;
    if (current->bHidden && !(flags & ITER_INCLUDEHIDDEN)) continue;
    return;
  }
}
