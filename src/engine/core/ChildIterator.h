#pragma once
// The walk over a link's children that tolerates changes: the following link is read before
// the current one is handed out, so the loop body may unlink, mark or destroy the current
// link (never the following one). Links marked bDeleted are skipped, and destroyed on the
// way with ITER_DESTROYDELETED: that is how objects delete themselves during a tick.
//
//   for (ChildIterator it(list, ITER_DESTROYDELETED); !it.bEnd; it.advance()) use(it.current);
class BasicLink;

inline constexpr int ITER_BACKWARD = 1;
inline constexpr int ITER_DESTROYDELETED = 2;
inline constexpr int ITER_INCLUDEHIDDEN = 4;

class ChildIterator {
 public:
  explicit ChildIterator(BasicLink* list, int flags = 0);
  void advance();

  bool bEnd = false;
  BasicLink* current = nullptr;
  int flags = 0;
  BasicLink* list = nullptr;
  BasicLink* next = nullptr;
};
