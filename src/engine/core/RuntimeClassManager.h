#pragma once
// The registry of run-time classes: every record registers itself during static
// initialisation; build() then orders them by name, and a record's position is its class
// index, the class number on the wire.
#include <cstdint>
#include <string>
#include <vector>

class RuntimeClass;

// One row of the program's class table: a class by its C++ name, with the id of a class
// registered under a hidden name (0 for a class registered under its own name). A hidden id is
// the hash of the C++ name, unless the row says FIXED_ID: an id that peers and files knew
// before the class took its present name, written here and nowhere else.
constexpr bool FIXED_ID = true;
struct ClassRow {
  const char* cppName = nullptr;
  uint32_t hiddenId = 0;
  bool bFixedId = false;
};

class RuntimeClassManager {
 public:
  // The program's registry, created on first use so that registration does not depend on the
  // order of the source files' static initialisers (and so it outlives every record).
  static RuntimeClassManager* getInstance();

  // Tests build private registries of their own.
  RuntimeClassManager() = default;
  RuntimeClassManager(const RuntimeClassManager&) = delete;
  RuntimeClassManager& operator=(const RuntimeClassManager&) = delete;

  // Gives the hidden classes their ids from the class table, then fills classArray in byte
  // order of the names and sets every index. Each fault sets bBadClasses (which the start-up
  // check turns into a fatal assertion) with a log line naming the class: equal names, a
  // listed class without its row, a row without its class, a row whose id does not fit its
  // class's kind, and (without a table) a hidden class, which then has no id.
  void build();
  RuntimeClass* findByIndex(uint32_t index) const;
  // The most recently registered record with the id; null when none has it.
  RuntimeClass* findById(uint32_t id) const;
  // The record of the class with this C++ name; null when none has it.
  RuntimeClass* findByName(const std::string& cppName) const;

  // The class table build() checks the records against; empty for a private registry of
  // unlisted classes.
  std::vector<ClassRow> classTable;
  bool bBadClasses = false;
  std::vector<RuntimeClass*> classArray;
  RuntimeClass* head = nullptr;
};

// Byte order with bytes as unsigned values; a prefix sorts first ("Context" < "ContextBlender").
int compareClassNames(const char* a, const char* b);
