// bvm_fuzzseeds, the tool that writes the fuzz targets' seed corpora: a run into a fresh
// folder writes every seed byte for byte as it is kept in fuzz/corpus, so the saved corpora
// are what today's writers make (a format change that is not carried into them fails here),
// and every target the tool seeds gets its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "TestSupport.h"

#ifdef BVM_FUZZSEEDS_EXE

namespace fs = std::filesystem;

TEST(FuzzSeeds, ToolWritesTheSavedCorpora) {
  const std::string out = testsupport::makeTempDir("fuzzseeds");
  // Leaks in the system's libraries are the suite's list; the rest would fail the run.
  const std::string command = std::string("LSAN_OPTIONS=suppressions=") + BVM_SOURCE_DIR +
                              "/tests/lsan.supp:print_suppressions=0:use_tls=0 \"" + BVM_FUZZSEEDS_EXE + "\" \"" +
                              out + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const fs::path saved = fs::path(BVM_SOURCE_DIR) / "fuzz" / "corpus";
  std::set<std::string> targets;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), out);
    targets.insert(relative.begin()->string());
    const std::string written = testsupport::readFile(entry.path().string());
    EXPECT_FALSE(written.empty()) << relative;
    ASSERT_TRUE(fs::exists(saved / relative)) << relative << " is not in fuzz/corpus";
    EXPECT_TRUE(written == testsupport::readFile((saved / relative).string()))
        << relative << " differs from fuzz/corpus: run bvm_fuzzseeds fuzz/corpus";
  }
  // Every reader the tool has a writer for, the savegames from the game's own play among them.
  const std::set<std::string> expected = {"ArchiveFuzzer",     "HighScoreFuzzer",       "ImageDecodeFuzzer",
                                          "IniFileFuzzer",     "MasterServerMessageFuzzer", "NetDatagramFuzzer",
                                          "OggDecodeFuzzer",   "ProfileFuzzer",         "SavegameFuzzer",
                                          "SessionPlaybackFuzzer", "SignedBlobFuzzer",  "SnapshotFuzzer",
                                          "TextureFramesFuzzer", "WebReplyFuzzer"};
  EXPECT_EQ(targets, expected);
  for (const char* name :
       {"wave-0", "wave-5", "wave-9", "wave-10", "planet-10", "wave-60", "planet-60", "wave-110", "planet-110"})
    EXPECT_TRUE(fs::exists(fs::path(out) / "SavegameFuzzer" / name)) << name;
  fs::remove_all(out);
}

#endif
