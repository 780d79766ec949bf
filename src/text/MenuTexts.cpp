// Text table: front-end menu texts, ids 440 to 597.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> menuTexts;
