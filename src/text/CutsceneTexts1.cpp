// Text table: cutscene texts, first part, ids 1124 to 1286.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> cutsceneTexts1;
