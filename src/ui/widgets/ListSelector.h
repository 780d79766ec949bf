#pragma once
// An option selector whose value picks one of a run of consecutive display texts: the value v
// shows the text firstTextId + v in the current language.
#include <cstdint>
#include <string>

#include "text/TextId.h"
#include "ui/widgets/OptionSelector.h"

class ListSelector : public OptionSelector {
 public:
  // Steps of one; screens pass 0 as min.
  ListSelector(float x, float y, float z, std::string caption, std::string hint, int* value, int min, int max,
               TextId firstTextId);
  ~ListSelector() override;

  void renderValue(float x, float y, float z) override;
  // The text of the value, read clamped to the range: a value held in a file may lie outside
  // it and must not pick a text of another run.
  std::string shownText() const;

  int32_t firstTextId = 0;
};
