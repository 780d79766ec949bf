#pragma once
// The registry of run-time classes: every record registers itself during static
// initialisation; build() then orders them by name, and a record's position is its class
// index, the class number on the wire.
#include <cstdint>
#include <vector>

class RuntimeClass;

class RuntimeClassManager {
 public:
  // The program's registry, created on first use so that registration does not depend on the
  // order of the source files' static initialisers (and so it outlives every record).
  static RuntimeClassManager* getInstance();

  // Tests build private registries of their own.
  RuntimeClassManager() = default;
  RuntimeClassManager(const RuntimeClassManager&) = delete;
  RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;

  // Fills classArray in byte order of the names, sets every index; equal names set
  // bBadClasses, which the start-up check turns into a fatal assertion. With `listed` (a
  // null-ended list of the records the program's class table names), a listed record that did
  // not register sets bBadClasses too.
  void build(RuntimeClass* const* listed = nullptr);
  RuntimeClass* findByIndex(uint32_t index) const;
  // The most recently registered record with the id; null when none has it.
  RuntimeClass* findById(uint32_t id) const;

  bool bBadClasses = false;
  std::vector<RuntimeClass*> classArray;
  RuntimeClass* head = nullptr;
};

// Byte order with bytes as unsigned values; a prefix sorts first ("Context" < "ContextBlender").
int compareClassNames(const char* a, const char* b);
