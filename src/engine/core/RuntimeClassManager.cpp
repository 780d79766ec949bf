/*
 * Turns the linked list of registered records into an array sorted by name, and looks records up
 * by index, name or id. build() first matches the records against the class table, because a
 * hidden class gets its id, and so the name it is sorted by, from its row. Only then does it sort
 * and number them. Faults are logged and remembered in bBadClasses while the work goes on, so one
 * run reports them all.
 */
#include "engine/core/RuntimeClassManager.h"

#include <cstring>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/core/RuntimeClass.h"

RuntimeClassManager* RuntimeClassManager::getInstance() {
  static RuntimeClassManager instance;
  return &instance;
}

int compareClassNames(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // A plain char may be signed, which would sort bytes from 0x80 up before the letters and so
    // change the class indexes.
    const unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;  // a NUL ends the shorter name, which sorts first
    if (ca == 0) return 0;
  }
}

namespace {
void badClass(RuntimeClassManager* m, const char* format, const std::string& name) {
  logLine("RuntimeClassManager::build", format, name.c_str());
  m->bBadClasses = true;
}
}  // namespace

void RuntimeClassManager::build() {
  // The array is refilled from the list on each call, but bBadClasses is not reset: a fault found
  // by an earlier call stays recorded.
  classArray.clear();
  for (RuntimeClass* r = head; r; r = r->next) classArray.push_back(r);

  // Each row must name a listed class of its kind; a hidden one takes its id from it.
  std::vector<bool> rowUsed(classTable.size(), false);
  for (RuntimeClass* r : classArray) {
    if (!r->bListed) continue;
    size_t row = 0;
    while (row < classTable.size() && r->cppName != classTable[row].cppName) ++row;
    if (row == classTable.size()) {
      // Without a table, a class under its own name passes, since its id is already known; a
      // hidden one is a fault, since its id can come only from a row.
      if (r->bHidden || !classTable.empty()) badClass(this, "Class '%s' has no row in the class table.", r->cppName);
      continue;
    }
    rowUsed[row] = true;
    const uint32_t id = classTable[row].hiddenId;
    // The row must give a non-zero id for a hidden class and 0 for one under its own name.
    if (r->bHidden != (id != 0)) {
      badClass(this, "The class table's row of '%s' does not fit the class's kind.", r->cppName);
      continue;
    }
    if (r->bHidden) {
      r->id = id;
      r->name = RuntimeClass::hiddenName(id);
    }
  }
  for (size_t row = 0; row < classTable.size(); ++row)
    if (!rowUsed[row]) badClass(this, "Class '%s' is listed but not registered.", classTable[row].cppName);

  // Selection sort: every pair of equal names meets during the pass that places the smaller.
  const size_t n = classArray.size();
  // Written as i + 1 < n because n - 1 would wrap round for an empty registry.
  for (size_t i = 0; i + 1 < n; ++i) {
    size_t m = i;
    for (size_t j = i + 1; j < n; ++j) {
      const int c = compareClassNames(classArray[j]->name.c_str(), classArray[m]->name.c_str());
      if (c == 0) {
        logLine("RuntimeClassManager::build", "Class name '%s' is registered twice.", classArray[j]->name.c_str());
        bBadClasses = true;
      } else if (c < 0) {
        m = j;
      }
    }
    std::swap(classArray[i], classArray[m]);
  }
  for (size_t p = 0; p < n; ++p) classArray[p]->index = static_cast<int32_t>(p);
}

RuntimeClass* RuntimeClassManager::findByIndex(uint32_t index) const {
  // The array is empty before build(), so every index gives null until then.
  return index < classArray.size() ? classArray[index] : nullptr;
}

RuntimeClass* RuntimeClassManager::findByName(const std::string& cppName) const {
  // Searches the list by source name, so it works before build() and finds hidden classes too.
  for (RuntimeClass* r = head; r; r = r->next)
    if (r->cppName == cppName) return r;
  return nullptr;
}

RuntimeClass* RuntimeClassManager::findById(uint32_t id) const {
  // Before build() a hidden record still has id 0 and cannot be found by its real id.
  for (RuntimeClass* r = head; r; r = r->next)
    if (r->id == id) return r;
  return nullptr;
}
