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
    const unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;  // a NUL ends the shorter name, which sorts first
    if (ca == 0) return 0;
  }
}

void RuntimeClassManager::build(RuntimeClass* const* listed) {
  classArray.clear();
  for (RuntimeClass* r = head; r; r = r->next) classArray.push_back(r);

  if (listed) {
    // Every listed class must have registered here; a missing one would shift the indices.
    for (; *listed; ++listed) {
      bool found = false;
      for (RuntimeClass* r = head; r && !found; r = r->next) found = r == *listed;
      if (!found) {
        logLine("RuntimeClassManager::build", "Class '%s' is listed but not registered.", (*listed)->name.c_str());
        bBadClasses = true;
      }
    }
  }

  // Selection sort: every pair of equal names meets during the pass that places the smaller.
  const size_t n = classArray.size();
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
  return index < classArray.size() ? classArray[index] : nullptr;
}

RuntimeClass* RuntimeClassManager::findById(uint32_t id) const {
  for (RuntimeClass* r = head; r; r = r->next)
    if (r->id == id) return r;
  return nullptr;
}
