/*
 * Checks the Windows version lookup, the process tree and the system report. The last two run
 * inside loggedTexts, which points an engine at a logger with its own file, runs the test's code,
 * detaches the logger and returns the lines it wrote. Checks on the output therefore work on text
 * read back after engine and logger are gone.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaProcessEntry.h"
#include "engine/core/TextUtils.h"

using platform::ProcessRecord;

namespace {
// The texts of the log lines written by `body`, without time prefixes.
template <class F>
std::vector<std::string> loggedTexts(F body) {
  testsupport::ScopedDataHome home;
  std::string path = home.path() + "/r.log";
  {
    Oxa engine;
    Logger logger(path);
    engine.pLogger = &logger;
    body(engine);
    // The logger is destroyed before the engine, so the engine's pointer is cleared first; the
    // file is read after both are gone.
    engine.pLogger = nullptr;
  }
  std::vector<std::string> texts;
  std::string log = testsupport::readFile(path);
  for (std::string rest = log; !rest.empty();) {
    std::string line = popLine(rest);
    // A line without a tab is kept whole: npos + 1 wraps to 0.
    texts.push_back(line.substr(line.find('\t') + 1));
  }
  return texts;
}
}  // namespace

TEST(SystemReport, OperatingSystemNames) {
  struct Case { uint32_t major, minor, platformId; const char* name; };
  // platformId takes part in the choice: 4.0 is Windows95 with 1 and WindowsNT40 with 2.
  for (const Case& c : {Case{6, 1, 2, "Windows7"}, Case{6, 2, 2, "unknown"}, Case{4, 0, 1, "Windows95"},
                        Case{4, 0, 2, "WindowsNT40"}, Case{5, 1, 2, "WindowsXP"}, Case{6, 1, 0, "unknown"}}) {
    platform::OsVersion v;
    v.major = c.major, v.minor = c.minor, v.platformId = c.platformId;
    EXPECT_EQ(osNameForVersion(v), c.name) << c.major << "." << c.minor << "/" << c.platformId;
  }
}

TEST(SystemReport, ProcessTreeAdoptsOrphansAndDrawsBranches) {
  // 30 is listed before its parent 20; 99's parent never appears; 10 has two children.
  const std::vector<ProcessRecord> records = {
      {10, 0, "init"}, {30, 20, "late-child"}, {20, 10, "shell"}, {40, 10, "daemon"}, {50, 99, "orphan"}};
  auto texts = loggedTexts([&](Oxa&) {
    OxaProcessEntry root;
    buildProcessTree(&root, records);
    ASSERT_EQ(root.find(30)->getParent(), root.find(20));
    ASSERT_EQ(root.find(50)->getParent(), &root);
    EXPECT_EQ(root.find(12345), nullptr);
    root.dump("");
  });
  // One line for the root and five for the records; whatever was logged earlier is left out.
  std::vector<std::string> dump(texts.end() - 6, texts.end());
  // A bar runs down a column while that entry still has a later sibling: shell has daemon after
  // it, so late-child gets one more bar than daemon.
  EXPECT_EQ(dump, (std::vector<std::string>{
                      "OxaProcessEntry::dump(): |_ ",
                      "OxaProcessEntry::dump():   |_ init",
                      "OxaProcessEntry::dump():   | |_ shell",
                      "OxaProcessEntry::dump():   | | |_ late-child",
                      "OxaProcessEntry::dump():   | |_ daemon",
                      "OxaProcessEntry::dump():   |_ orphan",
                  }));
}

TEST(SystemReport, ReportLinesOnThisMachine) {
  std::string osName;
  auto texts = loggedTexts([&](Oxa& engine) {
    engine.dumpSystemInfo();
    // Copied out because the engine is gone once loggedTexts returns.
    osName = engine.osName;
  });
  EXPECT_EQ(osName, "Linux");
  auto has = [&](const std::string& prefix) {
    for (const std::string& t : texts)
      if (t.rfind("Oxa::dumpSystemInfo(): " + prefix, 0) == 0) return true;
    return false;
  };
  for (const char* p : {"Operating system version : Linux", "dwMajorVersion: ", "Memory information:", "dwTotalPhys: ",
                        "dwAvailVirtual: ", "Process tree:"})
    EXPECT_TRUE(has(p)) << p;
  // This test's own process is somewhere in the tree.
  bool self = false;
  for (const std::string& t : texts) self |= t.find("|_ bvm_tests") != std::string::npos;
  EXPECT_TRUE(self);
}
