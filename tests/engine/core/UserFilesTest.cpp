// The player's files on disk: opened only when they are regular files and never waited on,
// found by their literal names, never written over when they could not be read, and every
// failed save reported.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "ArchiveFixture.h"
#include "UnusableFiles.h"
#include "engine/core/FileStream.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"
#include "game/app/ProfileData.h"

using archivetest::ArchiveTest;
using archivetest::writeFile;
using testsupport::fingerprint;
using testsupport::readFile;

namespace {

// A pipe makes a waiting reader hang: the alarm ends such a run as a failure, not a stall.
class UserFiles : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    ::alarm(60);
  }
  void TearDown() override {
    ::alarm(0);
    ArchiveTest::TearDown();
  }
  int countInLog(const std::string& needle) const {
    const std::string text = log();
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
  }
};

// Writes past this many bytes fail as on a full disk (EFBIG instead of the signal).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved {};
  void (*previousHandler)(int) = nullptr;
};

}  // namespace

TEST_F(UserFiles, OpeningTakesOnlyRegularFiles) {
  const std::string path = dir + "/BVM.cfg";
  for (const testsupport::UnusableFile& c : testsupport::unusableFiles(FileStream::USER_FILE_LIMIT)) {
    c.plant(path);
    FileStream in(path, FileStream::MODE_READ | FileStream::MODE_USER);
    EXPECT_FALSE(in.bOk) << c.what;
    EXPECT_FALSE(in.bMissing) << c.what;
    EXPECT_FALSE(in.problem.empty()) << c.what;
    testsupport::removePlanted(path);
  }
  FileStream missing(path, FileStream::MODE_READ | FileStream::MODE_USER);
  EXPECT_TRUE(missing.bMissing);
  EXPECT_FALSE(missing.bOk);

  // A pipe or a device in a written file's place is refused too, and not waited on.
  ::mkfifo(path.c_str(), 0600);
  FileStream toPipe(path, FileStream::MODE_WRITE | FileStream::MODE_USER);
  EXPECT_FALSE(toPipe.bOk);
  FileStream device("/dev/null", FileStream::MODE_READ);
  EXPECT_FALSE(device.bOk);
  EXPECT_EQ(device.problem, "it is a device");
  testsupport::removePlanted(path);

  // A link is refused only for the player's files; the program's own data may be linked.
  writeFile(dir + "/target", "[Oxa]\r\n");
  std::filesystem::create_symlink(dir + "/target", path);
  EXPECT_FALSE(FileStream(path, FileStream::MODE_READ | FileStream::MODE_USER).bOk);
  FileStream linked(path, FileStream::MODE_READ);
  EXPECT_TRUE(linked.bOk);
  EXPECT_EQ(linked.size, 7);
}

TEST_F(UserFiles, NamesAreTakenLiterally) {
  writeFile(dir + "/ab", "x");
  std::filesystem::create_directory(dir + "/we[i]rd*?");
  struct Case { std::string path; bool exists; };
  for (const Case& c : {Case{dir + "/we[i]rd*?", true}, Case{dir + "/a?", false}, Case{dir + "/a*", false},
                        Case{dir + "/[a]b", false}, Case{dir + "/ab", true}}) {
    EXPECT_EQ(fileExists(c.path), c.exists) << c.path;
    EXPECT_EQ(reader().existsOnDisk(c.path), c.exists) << c.path;
  }
  // Settings kept in such a folder are found again.
  const std::string settings = dir + "/we[i]rd*?/settings.ini";
  reader().bDirectDisk = true;
  {
    MemoryIniFile ini(settings);
    ini.setInt("Oxa", "defaultLanguage", 3);
    ASSERT_TRUE(ini.save());
  }
  MemoryIniFile again(settings);
  ASSERT_TRUE(again.hasKey("Oxa", "defaultLanguage"));
  EXPECT_EQ(again.getInt("Oxa", "defaultLanguage"), 3);
}

// Each of the player's savers against the same failures: every one leaves a warning that
// names the file, and what is on disk stays as it was.
TEST_F(UserFiles, FailedSavesAreReported) {
  reader().bDirectDisk = true;
  struct Saver {
    const char* what;
    // Loads from the path (nothing there yet) and gives the save to try later.
    std::function<std::function<void()>(const std::string& path)> open;
  };
  const std::vector<Saver> savers = {
      {"settings", [](const std::string& path) -> std::function<void()> {
         auto ini = std::make_shared<MemoryIniFile>(path);
         ini->setString("Oxa", "warning", "kept");
         return [ini] { ini->save(); };
       }},
      {"signed file", [](const std::string& path) -> std::function<void()> {
         return [path] {
           const std::string payload(888, 's');
           const std::filesystem::path p(path);
           SignedBlob::save(p.parent_path().string(), p.filename().string(), "scores", payload.data(), 888);
         };
       }},
  };
  struct Failure {
    const char* what;
    std::function<void(const std::string& path)> plant;
  };
  std::vector<Failure> failures = {
      {"a folder in the file's place", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a pipe in the file's place", [](const std::string& p) { ::mkfifo((p + ".part").c_str(), 0600); }},
      {"the folder gone", [](const std::string& p) { std::filesystem::remove_all(std::filesystem::path(p).parent_path()); }},
  };
  if (::geteuid() != 0)
    failures.push_back({"a read-only folder", [](const std::string& p) {
                          std::ofstream(p, std::ios::binary) << "old";
                          ::chmod(std::filesystem::path(p).parent_path().c_str(), 0500);
                        }});
  int n = 0;
  for (const Saver& saver : savers) {
    for (const Failure& failure : failures) {
      const std::string folder = dir + "/case" + std::to_string(n++);
      std::filesystem::create_directory(folder);
      const std::string path = folder + "/file";
      std::function<void()> save = saver.open(path);
      failure.plant(path);
      const std::string before = fingerprint(path);
      save();
      ::chmod(folder.c_str(), 0700);
      EXPECT_EQ(countInLog("WARNING: "), n) << saver.what << ", " << failure.what;
      EXPECT_NE(log().find("'" + path + "' could not be saved"), std::string::npos) << saver.what << ", " << failure.what;
      EXPECT_EQ(fingerprint(path), before) << saver.what << ", " << failure.what;
    }
  }
}

// A write the disk refuses (full, or over the file size limit) fails the commit, removes the
// written file and leaves the target alone.
TEST_F(UserFiles, CommitKeepsTheTargetWhenAWriteFails) {
  const std::string target = dir + "/BVM.cfg";
  writeFile(target, "old");
  {
    FileStream out(target + ".part", FileStream::MODE_WRITE | FileStream::MODE_USER);
    ASSERT_TRUE(out.bOk);
    const std::string text(4096, 'n');
    FileSizeLimit limit(1000);
    out.write(text.data(), static_cast<int>(text.size()));
    EXPECT_FALSE(out.commitTo(target));
    EXPECT_EQ(out.problem, std::strerror(EFBIG));
  }
  EXPECT_EQ(readFile(target), "old");
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
  FileStream out(target + ".part", FileStream::MODE_WRITE | FileStream::MODE_USER);
  out.write("new", 3);
  EXPECT_TRUE(out.commitTo(target));
  EXPECT_EQ(readFile(target), "new");
  EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

TEST_F(UserFiles, FailedSavegameIsReported) {
  testsupport::ScopedDataHome home;
  ProfileData profile;
  profile.reset();
  const std::string path = profile.getSavegameFile(SAVEGAME_WAVE);
  std::filesystem::create_directory(path);
  Packet game(Packet::FLAG_NETWORK, -1);
  uint32_t wave = 7;
  game.doUInt(wave);
  profile.saveSavegame(game, SAVEGAME_WAVE);
  EXPECT_FALSE(profile.savegameValid[SAVEGAME_WAVE]);
  EXPECT_NE(log().find("WARNING: ProfileData::saveSavegame(): '" + path + "' could not be saved"), std::string::npos)
      << log();
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A signed file (profiles, high scores) that is there but cannot be read is warned about at
// load and left exactly as it is at save.
TEST_F(UserFiles, UnreadableSignedFileIsNeverWrittenOver) {
  const std::string payload(888, 's');
  for (const testsupport::UnusableFile& c : testsupport::unusableFiles(FileStream::USER_FILE_LIMIT)) {
    const std::string path = dir + "/BVM.hst";
    c.plant(path);
    const std::string before = fingerprint(path);
    std::string into(888, 'd');
    EXPECT_FALSE(SignedBlob::load(dir, "BVM.hst", "scores", into.data(), 888)) << c.what;
    EXPECT_EQ(into, std::string(888, 'd')) << c.what;
    EXPECT_NE(log().find("WARNING: SignedBlob::loadFile(): '" + path + "' is there but cannot be read"),
              std::string::npos) << c.what;
    SignedBlob::save(dir, "BVM.hst", "scores", payload.data(), 888);
    EXPECT_EQ(fingerprint(path), before) << c.what;
    EXPECT_NE(log().find("WARNING: SignedBlob::saveFile(): '" + path + "' could not be read at start; it is left as it is"),
              std::string::npos) << c.what;
    testsupport::removePlanted(path);
  }
  // Once the file is gone the next run's save goes through again.
  std::string into(888, 'd');
  EXPECT_FALSE(SignedBlob::load(dir, "BVM.hst", "scores", into.data(), 888));
  SignedBlob::save(dir, "BVM.hst", "scores", payload.data(), 888);
  EXPECT_TRUE(SignedBlob::load(dir, "BVM.hst", "scores", into.data(), 888));
  EXPECT_EQ(into, payload);
}
