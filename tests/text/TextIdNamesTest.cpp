// The named ids that code uses agree with the names and numbers of the table's rows: each header
// line "NAME = number," is checked against the row of that number.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "TextTableSupport.h"

namespace {

const TextRow* rowOf(int id) {
  for (const texttest::Family& f : texttest::families())
    if (id >= f.first && id <= f.last && !f.rows.empty()) return &f.rows[static_cast<size_t>(id - f.first)];
  return nullptr;
}

std::filesystem::path sourceFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src" / "text";
}

}  // namespace

TEST(TextIdNames, HeadersNameTheRowsOfTheirNumbers) {
  const std::regex line(R"(^\s+([A-Z][A-Z0-9_]*) = (\d+),)");
  int checked = 0;
  std::set<int> named;
  for (const char* header : {"TextIdsFrontEnd.h", "TextIdsInGame.h"}) {
    std::ifstream in(sourceFolder() / header);
    ASSERT_TRUE(in) << (sourceFolder() / header);
    std::string text;
    while (std::getline(in, text)) {
      std::smatch m;
      if (!std::regex_search(text, m, line)) continue;
      std::string name = m[1];
      int id = std::stoi(m[2]);
      if (name == "NULL_") name = "NULL";  // the macro-safe spelling of id 0
      if (id < 9) continue;                // the metadata rows live in the table itself
      const TextRow* row = rowOf(id);
      if (!row) continue;  // a family not filled yet
      ASSERT_NE(row->name, nullptr) << header << ": " << name << " names reserved id " << id;
      EXPECT_STREQ(row->name, name.c_str()) << header << ": id " << id;
      EXPECT_TRUE(named.insert(id).second) << header << ": id " << id << " named twice";
      ++checked;
    }
  }
  EXPECT_GE(checked, 985 - 9 - 3);  // at least every named id of the front end
  // And every named row of a filled family has its constant.
  for (const texttest::Family& f : texttest::families())
    for (const TextRow& row : f.rows)
      if (row.name) {
        EXPECT_EQ(named.count(row.id), 1u) << row.name << " has no constant";
      }
}
