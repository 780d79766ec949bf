// Text table: key names, ids 9 to 198.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> keyNameTexts;
