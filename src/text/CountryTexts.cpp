// Text table: country names, ids 199 to 439.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> countryTexts;
