// Text table: speech-bubble and tip texts, ids 1536 to 1597.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> bubbleTexts;
