#pragma once
// The program's class table: a row for every class the program registers, kept as one list
// per source folder (src/app/classes) and joined here. The rows give the classes registered
// under a hidden name their fixed ids; the registry's build checks the table against the
// classes that registered, both ways, so a class without its row or a row without its class
// stops the start (and fails the class table's test).
//
// Add a row in the same change that adds the class. For a new hidden class take
// hashClassName of its C++ name unless that id is already in use.
#include <vector>

struct ClassRow;

const std::vector<ClassRow>& programClassTable();
// Gives the program's registry its table; build() then checks against it.
void installProgramClasses();
