#pragma once
// One id of the text table: its name (nullptr for a reserved id) and the text of each column.
#include <cstddef>

#include "text/CodePageText.h"
#include "text/TextId.h"

struct TextRow {
  int id;
  const char* name;
  const char* columns[LANGUAGE_MAX];
};

// A reserved id: no name, the empty text in every column.
#define RESERVED_TEXT(id) {id, nullptr, {"", "", "", "", "", "", ""}}
