// Text table: network, high-score, help and error-report texts, ids 598 to 688.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> networkTexts;
