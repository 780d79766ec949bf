// bvm_fuzzseeds, the tool that writes the fuzz targets' seed corpora: a run into a fresh
// folder writes every seed byte for byte as it is kept in fuzz/corpus, so the saved corpora
// are what today's writers make (a format change that is not carried into them fails here),
// and every target the tool seeds gets its files. The seeds that carry class numbers are not
// kept (a class added would move them): written as the fuzz build writes them, they decode,
// and damaged they do not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>

#include "TestSupport.h"

#ifdef BVM_FUZZSEEDS_EXE

namespace fs = std::filesystem;

namespace {

// The tool's exit status for a run in mode ("" for the saved corpora) into folder.
int runTool(const std::string& mode, const std::string& folder) {
  // Leaks in the system's libraries are the suite's list; the rest would fail the run.
  std::string command =
      "LSAN_OPTIONS=suppressions=" BVM_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0:use_tls=0 \"" BVM_FUZZSEEDS_EXE "\" ";
  command.append(mode).append(" \"").append(folder).append("\" > /dev/null 2>&1");
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(FuzzSeeds, ToolWritesTheSavedCorpora) {
  const std::string out = testsupport::makeTempDir("fuzzseeds");
  ASSERT_EQ(runTool("", out), 0);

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
                                          "SignedBlobFuzzer",  "TextureFramesFuzzer",   "WebReplyFuzzer"};
  EXPECT_EQ(targets, expected);
  for (const char* name :
       {"wave-0", "wave-5", "wave-9", "wave-10", "planet-10", "wave-60", "planet-60", "wave-110", "planet-110"})
    EXPECT_TRUE(fs::exists(fs::path(out) / "SavegameFuzzer" / name)) << name;
  fs::remove_all(out);
}

TEST(FuzzSeeds, SeedsWithClassNumbersDecodeAndDamagedOnesDoNot) {
  const std::string out = testsupport::makeTempDir("fuzzseeds");
  ASSERT_EQ(runTool("--classes", out), 0);
  const fs::path tree = fs::path(out) / "SnapshotFuzzer" / "tree";
  const fs::path session = fs::path(out) / "SessionPlaybackFuzzer" / "session";
  std::set<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(out))
    if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), out).string());
  EXPECT_EQ(written, (std::set<std::string>{"SnapshotFuzzer/tree", "SessionPlaybackFuzzer/session"}));
  for (const fs::path& p : {tree, session}) EXPECT_FALSE(fs::exists(fs::path(BVM_SOURCE_DIR) / "fuzz" / "corpus" / fs::relative(p, out))) << p;
  EXPECT_EQ(runTool("--check", out), 0);

  const std::string goodTree = testsupport::readFile(tree.string());
  const std::string goodSession = testsupport::readFile(session.string());
  ASSERT_GT(goodTree.size(), 4u);
  ASSERT_GT(goodSession.size(), 100u);
  struct Case {
    const char* what;
    fs::path file;
    std::string bytes;
  };
  std::string otherClass = goodTree;
  otherClass[goodTree.size() - 2] = static_cast<char>(otherClass[goodTree.size() - 2] ^ 0x40);
  const Case cases[] = {
      {"a snapshot cut short", tree, goodTree.substr(0, goodTree.size() - 3)},
      {"a snapshot with a byte more", tree, goodTree + '\x01'},
      {"a snapshot with a damaged tail", tree, otherClass},
      {"a recording cut inside a record", session, goodSession.substr(0, goodSession.size() - 3)},
      {"a recording without its records", session, goodSession.substr(0, 100)},
  };
  for (const Case& c : cases) {
    const std::string good = testsupport::readFile(c.file.string());
    std::ofstream(c.file, std::ios::binary) << c.bytes;
    EXPECT_NE(runTool("--check", out), 0) << c.what;
    std::ofstream(c.file, std::ios::binary) << good;
  }
  EXPECT_EQ(runTool("--check", out), 0) << "the seeds put back decode again";
  fs::remove_all(out);
}

#endif
