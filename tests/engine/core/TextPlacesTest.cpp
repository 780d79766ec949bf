#include "engine/core/TextPlaces.h"

#include <gtest/gtest.h>

// Only "%s" places take the names, in order; whatever else a translation holds is shown as
// written, and a name is never read as a format.
TEST(TextPlaces, OnlyNamePlacesAreFilled) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Fire with %s or %s.", "Fire with A or B."},
      {"%s%s", "AB"},
      {"%s only", "A only"},
      {"%s %s %s", "A B "},
      {"%d %n %x %", "%d %n %x %"},
      {"100%% %s", "100% A"},
      {"%%s", "%s"},
      {"trailing %", "trailing %"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fillTextPlaces(c.text, {"A", "B"}), c.expected) << c.text;
  EXPECT_EQ(fillTextPlaces("%s and %s", {"%n%s", "%d"}), "%n%s and %d");
  EXPECT_EQ(fillTextPlaces("%s?", {}), "?");
}
