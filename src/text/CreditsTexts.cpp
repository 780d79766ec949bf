// Text table: title and credits texts, ids 808 to 984.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> creditsTexts;
