/*
 * Turns the selected value into a text id by adding it to the first id of a run, and draws that
 * text centred.
 */
#include "ui/widgets/ListSelector.h"

#include <algorithm>
#include <utility>

#include "ui/widgets/WidgetResources.h"

ListSelector::ListSelector(float x, float y, float z, std::string caption_, std::string hint_, int* value, int min,
                           int max, TextId firstTextId_)
    : OptionSelector(x, y, z, std::move(caption_), std::move(hint_), value, min, max, 1), firstTextId(firstTextId_) {}

ListSelector::~ListSelector() = default;

void ListSelector::renderValue(float x, float y, float z) {
  drawCentredText(x, y, z, shownText(), widgets::fontMedium());
}

std::string ListSelector::shownText() const {
  // With firstTextId 100 and a range of 0 to 3, a stored 7 shows text 103; *pValue itself is left
  // as it is.
  return widgets::text(TextId(firstTextId + std::clamp(*pValue, minValue, maxValue)));
}
