#pragma once
// The table of story screen classes by name, one row per class. Cutscenes are local and never
// in the network's class registry; the overlay stack builds the screens of its kind by name
// from here.
#include <string_view>

class Cutscene;

struct CutsceneClass {
  const char* name;
  Cutscene* (*create)();
};

// Ended by a row with a null name.
extern const CutsceneClass cutsceneClasses[];

// Null for a name the table does not hold.
const CutsceneClass* findCutsceneClass(std::string_view name);
// A new screen of the named class, or null for a name the table does not hold.
Cutscene* createCutscene(std::string_view name);
