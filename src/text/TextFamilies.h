#pragma once
// The families of the text table, one source file each; rows in id order.
#include <span>

#include "text/TextRow.h"

extern const std::span<const TextRow> keyNameTexts;  // key names, ids 9 to 198
extern const std::span<const TextRow> countryTexts;  // country names, ids 199 to 439
extern const std::span<const TextRow> menuTexts;  // front-end menu texts, ids 440 to 597
extern const std::span<const TextRow> networkTexts;  // network, high-score, help and error-report texts, ids 598 to 688
extern const std::span<const TextRow> careerTexts;  // intro, career, medal, unlockable and statistics texts, ids 689 to 807
extern const std::span<const TextRow> creditsTexts;  // title and credits texts, ids 808 to 984
extern const std::span<const TextRow> inGameTexts;  // in-game texts, ids 985 to 1037
extern const std::span<const TextRow> cutsceneTexts1;  // cutscene texts, first part, ids 1124 to 1286
extern const std::span<const TextRow> cutsceneTexts2;  // cutscene texts, second part, ids 1287 to 1435
extern const std::span<const TextRow> waveBannerTexts;  // wave banner texts, ids 1436 to 1535
extern const std::span<const TextRow> bubbleTexts;  // speech-bubble and tip texts, ids 1536 to 1597
