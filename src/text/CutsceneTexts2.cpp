// Text table: cutscene texts, second part, ids 1287 to 1435.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> cutsceneTexts2;
