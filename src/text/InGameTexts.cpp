// Text table: in-game texts, ids 985 to 1037.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> inGameTexts;
