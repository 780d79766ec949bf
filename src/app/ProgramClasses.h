#pragma once
// The records of every class in the program's class table, null-ended. Referring to each one
// from the top of the program keeps every class's object file in the link, whichever layer it
// lives in: a class that only the network creates (by class number) is otherwise referenced by
// nothing at all.
class RuntimeClass;

extern RuntimeClass* const programClasses[];
