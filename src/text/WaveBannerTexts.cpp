// Text table: wave banner texts, ids 1436 to 1535.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> waveBannerTexts;
