// Text table: intro, career, medal, unlockable and statistics texts, ids 689 to 807.
#include "text/TextFamilies.h"

// Rows are added family by family; an empty family leaves its ids missing from the table.
const std::span<const TextRow> careerTexts;
