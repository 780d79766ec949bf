// The bytes of a refused per-user file kept beside it: one numbered copy for each content
// refused, never written over, and a file whose bytes could not be kept left alone.
#include "engine/core/RefusedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "ArchiveFixture.h"
#include "UnusableFiles.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/SignedBlob.h"

using archivetest::writeFile;
using testsupport::fingerprint;
using testsupport::readFile;

namespace {

std::span<const uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class RefusedFiles : public archivetest::ArchiveTest {
 protected:
  // Every name in the folder that starts with "refused.".
  std::vector<std::string> copies() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename().string().rfind("refused.", 0) == 0) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
};

}  // namespace

// A player who starts again and again with the same damaged file gets one copy of it; other
// bytes get the next number, and no copy once made changes.
TEST_F(RefusedFiles, EachContentRefusedHasOneCopyThatStaysAsItIs) {
  const std::string path = dir + "/BVM.pro";
  struct Step {
    const char* what;
    std::string bytes;
    int copy;    // the number of the copy that holds them afterwards
    bool bMade;  // made by this refusal, not found
  };
  const Step steps[] = {
      {"a first refusal", "damaged career", 1, true},
      {"the same bytes again", "damaged career", 1, false},
      {"other bytes", "damaged caree", 2, true},
      {"an empty file", "", 3, true},
      {"an empty file again", "", 3, false},
      {"the first bytes once more", "damaged career", 1, false},
      {"other bytes of the same length", "damaged carees", 4, true},
  };
  std::map<int, std::string> prints;
  for (const Step& s : steps) {
    const std::string copy = RefusedFile::copyPath(path, s.copy);
    const std::string note = RefusedFile::keep(path, bytesOf(s.bytes));
    EXPECT_EQ(note, (s.bMade ? "Its bytes are kept as '" : "Its bytes were kept before, as '") + copy + "'.")
        << s.what;
    EXPECT_EQ(readFile(copy), s.bytes) << s.what;
    EXPECT_EQ(RefusedFile::whyLeftAlone(path), "") << s.what;
    if (s.bMade) prints[s.copy] = fingerprint(copy);
    for (const auto& [n, print] : prints) EXPECT_EQ(fingerprint(RefusedFile::copyPath(path, n)), print) << s.what;
  }
  EXPECT_EQ(copies(), (std::vector<std::string>{"refused.1.BVM.pro", "refused.2.BVM.pro", "refused.3.BVM.pro",
                                                "refused.4.BVM.pro"}));
  EXPECT_EQ(RefusedFile::copyPath("BVM.cfg", 12), "refused.12.BVM.cfg");
}

// Whatever holds a copy's name (a folder, a link, a file of other bytes) is passed over and left
// as it is.
TEST_F(RefusedFiles, ANameTakenByAnythingIsPassedOver) {
  const std::string path = dir + "/BVM.hst";
  std::filesystem::create_directory(RefusedFile::copyPath(path, 1));
  std::filesystem::create_symlink(dir + "/nowhere", RefusedFile::copyPath(path, 2));
  writeFile(dir + "/target", "refused bytes");
  std::filesystem::create_symlink(dir + "/target", RefusedFile::copyPath(path, 3));
  writeFile(RefusedFile::copyPath(path, 4), "other bytes");
  std::vector<std::string> before;
  for (int n = 1; n <= 4; ++n) before.push_back(fingerprint(RefusedFile::copyPath(path, n)));
  EXPECT_EQ(RefusedFile::keep(path, bytesOf("refused bytes")),
            "Its bytes are kept as '" + RefusedFile::copyPath(path, 5) + "'.");
  EXPECT_EQ(readFile(RefusedFile::copyPath(path, 5)), "refused bytes");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(fingerprint(RefusedFile::copyPath(path, n)), before[n - 1]) << n;
  EXPECT_EQ(readFile(dir + "/target"), "refused bytes");
}

// No copy, no save: a refused file whose bytes could not be kept is warned about and left as
// it is by every saver, until a later refusal keeps them or the file is gone.
TEST_F(RefusedFiles, AFileWhoseBytesCouldNotBeKeptIsLeftAlone) {
  struct Obstacle {
    const char* what;
    std::function<void(const std::string& path)> plant;
    std::function<void(const std::string& path)> clear;
    std::string problem;
  };
  auto copy = [](const std::string& path, int n) { return RefusedFile::copyPath(path, n); };
  std::vector<Obstacle> obstacles = {
      {"a folder where the copy is written",
       [&](const std::string& p) { std::filesystem::create_directory(copy(p, 1) + ".part"); },
       [&](const std::string& p) { std::filesystem::remove(copy(p, 1) + ".part"); },
       "'" + copy(dir + "/file", 1) + "' could not be written: " + std::strerror(EISDIR)},
      {"every number taken",
       [&](const std::string& p) {
         for (int n = 1; n <= RefusedFile::MAX_COPIES; ++n) writeFile(copy(p, n), "older");
       },
       [&](const std::string& p) { std::filesystem::remove(copy(p, RefusedFile::MAX_COPIES)); },
       "100 copies are kept already"},
  };
  if (::geteuid() != 0)
    obstacles.push_back({"a read-only folder", [&](const std::string&) { ::chmod(dir.c_str(), 0500); },
                         [&](const std::string&) { ::chmod(dir.c_str(), 0700); },
                         "'" + copy(dir + "/file", 1) + "' could not be written: Permission denied"});
  // Each saver reads the file as it starts; the refusal comes after.
  struct Saver {
    const char* what;
    std::function<std::function<bool()>(const std::string& path)> open;
    std::string warning;  // up to the path
  };
  const std::string payload(888, 's');
  const std::vector<Saver> savers = {
      {"signed file", [&](const std::string& path) -> std::function<bool()> {
         return [&, path] {
           return SignedBlob::save(dir, std::filesystem::path(path).filename().string(), "scores", payload.data(), 888);
         };
       }, "WARNING: SignedBlob::saveFile(): '"},
      {"settings", [](const std::string& path) -> std::function<bool()> {
         auto ini = std::make_shared<MemoryIniFile>(path, true);
         return [ini] { return ini->save(); };
       }, "WARNING: MemoryIniFile::save(): '"},
  };
  for (const Obstacle& o : obstacles) {
    for (const Saver& saver : savers) {
      SCOPED_TRACE(std::string(o.what) + ", " + saver.what);
      const std::string path = dir + "/file";
      writeFile(path, "refused");
      const std::function<bool()> save = saver.open(path);
      o.plant(path);
      EXPECT_EQ(RefusedFile::keep(path, bytesOf("refused")),
                "Its bytes could not be kept (" + o.problem + "), so it is left as it is in this run.");
      EXPECT_FALSE(save());
      EXPECT_EQ(readFile(path), "refused");
      EXPECT_NE(log().find(saver.warning + path + "' was refused and its bytes could not be kept; it is left as it is"),
                std::string::npos) << log();
      o.clear(path);
      EXPECT_NE(RefusedFile::keep(path, bytesOf("refused")).find("kept as '"), std::string::npos);
      EXPECT_TRUE(save());
      EXPECT_NE(readFile(path), "refused");
      // Gone, it holds nothing to lose.
      o.plant(path);
      RefusedFile::keep(path, bytesOf("refused again"));
      o.clear(path);
      std::filesystem::remove(path);
      EXPECT_EQ(RefusedFile::whyLeftAlone(path), "");
      for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("refused.", 0) == 0) std::filesystem::remove(entry.path());
    }
  }
}
