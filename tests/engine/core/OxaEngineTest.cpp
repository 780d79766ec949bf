// The engine's whole start-up, frame loop and shutdown, in this process and as the program.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <regex>
#include <thread>

#include "ArchiveFixture.h"
#include "TestSupport.h"
#include "engine/core/FileManager.h"
#include "UnusableFiles.h"
#include "engine/core/FileStream.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "game/app/GameSettings.h"
#include "game/app/ProfileManager.h"
#include "platform/window/MainWindow.h"

using testsupport::readFile;
using testsupport::ScopedDataHome;

namespace {

const char* STATIC_SETTINGS =
    "[Language]\r\nsingleLanguage=9\r\nlanguageMask=1111110\r\n[Graphics]\r\nditherDepth=0\r\n"
    "[Input]\r\nhardwareMouseScaling=1.5\r\n";

// A program folder with the static settings as the working directory, and a data folder; the
// main window a test makes goes at its end.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::makeTempDir("prog");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::ofstream(folder + "/BVM.cfg.static", std::ios::binary) << STATIC_SETTINGS;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // The program destroys its window once the engine is gone; a window left standing,
    // hidden and without the focus, would have SDL drop every later joystick event.
    platform::destroyMainWindow();
    std::filesystem::current_path(previous);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::vector<std::string> logTexts() const {
    std::vector<std::string> texts;
    for (std::string rest = readFile(home.dataFolder() + "BVM.log"); !rest.empty();) {
      std::string line = popLine(rest);
      texts.push_back(line.substr(line.find('\t') + 1));
    }
    return texts;
  }
  ScopedDataHome home;
  std::string folder;
  std::filesystem::path previous;
};

struct ModeWatcher : OxaBase {
  void onOXAmodeChange(int oldMode, int newMode) override { steps.push_back(oldMode * 10 + newMode); }
  std::vector<int> steps;
};

}  // namespace

TEST_F(EngineTest, StartsRunsAndShutsDownInOrder) {
  {
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    ASSERT_EQ(oxa, &engine);
    EXPECT_EQ(engine.singleLanguage, 0);  // 9 in the file counts as 0
    EXPECT_EQ(engine.languageMask, "1111110");
    EXPECT_DOUBLE_EQ(engine.hardwareMouseScaling, 1.5);
    EXPECT_TRUE(engine.bDebugLocked);
    EXPECT_EQ(engine.oxaMode, MODE_OK);
    for (int i = 0; i < 3; ++i) engine.frame(nullptr);
    EXPECT_EQ(engine.frameCount, 3);
    EXPECT_GT(engine.fps, 0.0);
    // Each ticked frame's whole rate goes into the ring at its frame count.
    EXPECT_EQ(engine.frameRates[3], static_cast<int32_t>(engine.fps));
    EXPECT_EQ(engine.frameRates[0], 0);
    EXPECT_EQ(engine.frameRates[4], 0);
  }
  EXPECT_EQ(oxa, nullptr);
  std::vector<std::string> texts = logTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Oxa::~Oxa(): Done. Clean exit.");
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("Oxa::Oxa(): Started."), at("Oxa::~Oxa(): Initiating shutdown..."));
  long last = at("Oxa::~Oxa(): Initiating shutdown...");
  for (int step = 1; step <= 14; ++step) {
    long here = at("Oxa::~Oxa(): " + std::to_string(step) + "...");
    EXPECT_GT(here, last) << step;
    last = here;
  }
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return std::regex_match(t, std::regex("Oxa::~Oxa\\(\\): Rendered 3 frames, avg=[0-9]+\\.[0-9]ms\\."));
  }));

  // The settings file is written at shutdown with the engine's keys.
  const std::string saved = readFile(home.dataFolder() + "BVM.cfg");
  for (const char* line : {"[Oxa]\r\n", "warning=Do NOT modify this file unless you are explicitly instructed to do so!\r\n",
                           "maxFrameDuration=0.50000000\r\n", "defaultLanguage=-1\r\n", "bTickWhilePaused=No\r\n",
                           "debugCode=1\r\n", "debugLevel=0\r\n", "[OxaGraphics]\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
}

TEST_F(EngineTest, ModeChangesStepOneAtATimeAndNotifyEveryObject) {
  Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
  auto* watcher = new ModeWatcher();
  engine.changeOXAmode(MODE_FROZEN);
  engine.changeOXAmode(MODE_OK);
  EXPECT_EQ(watcher->steps, (std::vector<int>{32, 21, 12, 23}));
  engine.bWindowActive = false;
  engine.frame(nullptr);  // focus lost: one step down, nothing ticked
  EXPECT_EQ(engine.oxaMode, MODE_PAUSED);
  EXPECT_EQ(engine.frameCount, 0);
  engine.bWindowActive = true;
  engine.frame(nullptr);
  EXPECT_EQ(engine.oxaMode, MODE_OK);
  engine.bShuttingDown = true;
  engine.changeOXAmode(MODE_FROZEN);
  EXPECT_EQ(engine.oxaMode, MODE_OK);
  engine.bShuttingDown = false;
  delete watcher;
  std::vector<std::string> texts = logTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Oxa::changeOXAmode(): Shutdown in progress -- ignoring."), texts.end());
}

TEST_F(EngineTest, DebugCodeUnlocksAndDebugLevelIsKept) {
  ASSERT_EQ(getUserDataPath(true), home.dataFolder());
  // Every bit is a debug output of its own: the game's debug lines are 0x100, and any int holds.
  for (int level : {3, 0x100, 0x1FF, 0x7FFFFFFF, -1}) {
    std::ofstream(home.dataFolder() + "BVM.cfg", std::ios::binary)
        << "[Oxa]\r\ndebugCode=86071\r\ndebugLevel=" << level << "\r\n";
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    EXPECT_FALSE(engine.bDebugLocked);
    EXPECT_EQ(engine.debugLevel, level);
    engine.frame(nullptr);
  }
  std::ofstream(home.dataFolder() + "BVM.cfg", std::ios::binary) << "[Oxa]\r\ndebugCode=5\r\ndebugLevel=3\r\n";
  Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
  EXPECT_TRUE(engine.bDebugLocked);
  EXPECT_EQ(engine.debugLevel, 0);
}

// A frame cut to nothing would stop screen time: such a limit falls back to the default.
TEST_F(EngineTest, AFrameLimitOutsideItsRangeFallsBackToTheDefault) {
  ASSERT_EQ(getUserDataPath(true), home.dataFolder());
  for (const char* value : {"0", "-1", "-0.0", "nan", "inf", "1e300"}) {
    std::ofstream(home.dataFolder() + "BVM.cfg", std::ios::binary) << "[Oxa]\r\nmaxFrameDuration=" << value << "\r\n";
    {
      Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
      EXPECT_DOUBLE_EQ(engine.maxFrameDuration, 0.5) << value;
    }
    const std::string log = readFile(home.dataFolder() + "BVM.log");
    EXPECT_NE(log.find(std::string("WARNING: Oxa::Oxa(): Value '") + value + "' of key 'maxFrameDuration'"),
              std::string::npos)
        << value << log;
    EXPECT_NE(readFile(home.dataFolder() + "BVM.cfg").find("maxFrameDuration=0.50000000\r\n"), std::string::npos);
  }
  std::ofstream(home.dataFolder() + "BVM.cfg", std::ios::binary) << "[Oxa]\r\nmaxFrameDuration=0.25\r\n";
  Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
  EXPECT_DOUBLE_EQ(engine.maxFrameDuration, 0.25);
}

// A run whose display is gone cannot shut down; the settings it saves while everything still
// runs are the very file the shutdown would have written, the services' keys included.
TEST_F(EngineTest, SettingsSavedWhileRunningAreTheShutdownsOwn) {
  const std::string cfg = home.dataFolder() + "BVM.cfg";
  std::string whileRunning;
  {
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    engine.frame(nullptr);
    engine.defaultLanguage = 4;
    engine.pOxaAudio->frequency = 11025;
    engine.pOxaGraphics->bBilinearFilter = !engine.pOxaGraphics->bBilinearFilter;
    ASSERT_FALSE(fileExists(cfg));
    engine.saveSettings();
    whileRunning = readFile(cfg);
  }
  for (const char* line : {"defaultLanguage=4\r\n", "frequency=11025\r\n", "[OxaGraphics]\r\n"})
    EXPECT_NE(whileRunning.find(line), std::string::npos) << line << whileRunning;
  EXPECT_EQ(readFile(cfg), whileRunning);
}

// A settings file full of junk: the file written back holds the engine's keys only, the junk is
// reported in one short line, and values out of range are not carried on.
TEST_F(EngineTest, TheSettingsFileWrittenBackHoldsOnlyKnownKeys) {
  ASSERT_EQ(getUserDataPath(true), home.dataFolder());
  const std::string planted = "[Oxa]\r\nmaxFrameDuration=0.25\r\nstray=1\r\nhuge=" +
                              std::string(10 * 1024 * 1024, 'v') +
                              "\r\n[Junk]\r\nx=y\r\n\x01\x7f\r\n[OxaGraphics]\r\ntexelAlignment.x=1e300\r\n"
                              "[FontQuad]\r\ncacheTTLframes=7\r\n";
  std::ofstream(home.dataFolder() + "BVM.cfg", std::ios::binary) << planted;
  {
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    engine.frame(nullptr);
  }
  const std::string saved = readFile(home.dataFolder() + "BVM.cfg");
  for (const char* gone : {"stray", "huge", "Junk", "x=y", "\x01", "inf"})
    EXPECT_EQ(saved.find(gone), std::string::npos) << gone << saved;
  // Listed in the rows: kept even though no font was made this run.
  for (const char* kept : {"maxFrameDuration=0.25\r\n", "texelAlignment.x=0.50000000\r\n",
                           "[FontQuad]\r\ncacheTTLframes=7\r\n"})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << saved;
  EXPECT_LT(saved.size(), 4096u);
  const std::string log = readFile(home.dataFolder() + "BVM.log");
  EXPECT_LT(log.size(), 256u * 1024u);
  EXPECT_NE(log.find("WARNING: MemoryIniFile::parse()"), std::string::npos);
  EXPECT_NE(log.find("Value '1e300' of key 'texelAlignment.x' in section 'OxaGraphics' is out of range; using 0.5."),
            std::string::npos);
  // What was refused is gone from the file written back: the file as read is kept first, once,
  // and both warnings name the copy.
  const std::string copy = RefusedFile::copyPath(home.dataFolder() + "BVM.cfg", 1);
  EXPECT_EQ(readFile(copy), planted);
  EXPECT_FALSE(fileExists(RefusedFile::copyPath(home.dataFolder() + "BVM.cfg", 2)));
  const std::string named = "Its bytes are kept as '" + copy + "'.\r\n";
  EXPECT_NE(log.find("sections or keys). " + named), std::string::npos) << log.substr(0, 4096);
  EXPECT_NE(log.find("is out of range; using 0.5. " + named), std::string::npos);
}

TEST_F(EngineTest, MissingStaticSettingsAreFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  std::filesystem::remove(folder + "/BVM.cfg.static");
  EXPECT_EXIT(Oxa(platform::createMainWindow("Brumvale KV", 100, 100, false)), testing::ExitedWithCode(255),
              "BVM.cfg.static");
}

namespace {
pid_t startGame(const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string exe = std::string(BVM_GAME_DIR) + "/bvm";
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}
int waitExit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST_F(EngineTest, TheProgramRunsUntilAskedToCloseByAnotherInstance) {
  pid_t game = startGame({});
  // Wait for the engine's game loop, then ask it to close the way a second instance does.
  bool running = false;
  for (int i = 0; i < 200 && !running; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string log = readFile(home.dataFolder() + "BVM.log");
    running = log.find("WMhooks::doFrame(): Entering game loop.") != std::string::npos;
  }
  ASSERT_TRUE(running) << readFile(home.dataFolder() + "BVM.log");
  pid_t stopper = startGame({"-U3stop"});
  EXPECT_EQ(waitExit(stopper), 0);
  EXPECT_EQ(waitExit(game), 0);
  std::vector<std::string> texts = logTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Oxa::~Oxa(): Done. Clean exit.");
  EXPECT_FALSE(fileExists(home.dataFolder() + "BVM.pid"));
}

// Every run seeds the local generator anew: two fresh data folders get different installation
// ids, and so different profile ids and savegame names later on.
TEST_F(EngineTest, EachFreshInstallationGetsItsOwnId) {
  auto runOnce = [&](const std::string& dataFolder) {
    pid_t game = startGame({});
    bool running = false;
    for (int i = 0; i < 200 && !running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      running = readFile(dataFolder + "BVM.log").find("WMhooks::doFrame(): Entering game loop.") != std::string::npos;
    }
    EXPECT_TRUE(running);
    pid_t stopper = startGame({"-U3stop"});
    EXPECT_EQ(waitExit(stopper), 0);
    EXPECT_EQ(waitExit(game), 0);
    std::vector<uint8_t> record(sizeof(GameSettings));
    EXPECT_TRUE(SignedBlob::load(dataFolder, "BVM.hst", VERSION_TEXT, record.data(), static_cast<int>(record.size())));
    uint32_t id = 0;
    std::memcpy(&id, record.data() + offsetof(GameSettings, installationId), sizeof id);
    return id;
  };
  const uint32_t first = runOnce(home.dataFolder());
  uint32_t second = 0;
  {
    ScopedDataHome other;
    second = runOnce(other.dataFolder());
  }
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
}

// The program's own archives are its data: damage there stops the program at once, naming the
// archive and the entry, instead of a later "does not exist" or a truncated image.
TEST_F(EngineTest, ADamagedProgramArchiveIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  using archivetest::buildArchive;
  archivetest::writeFile(folder + "/version.dat", buildArchive({{"a.txt", "text"}}, WAD_VERSION + 1));
  std::string inflating = buildArchive({{"gfx/gui/game/progressbar.tga", std::string(4000, 'p'), true}});
  inflating[8 + 84] = static_cast<char>(inflating[8 + 84] + 1);  // the entry's size, one byte more
  archivetest::writeFile(folder + "/inflating.dat", inflating);
  Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
  EXPECT_EXIT(engine.pFileManager->useWad("version.dat"), testing::ExitedWithCode(255),
              "Archive 'version.dat' is damaged: its version is 3, not 2.");
  EXPECT_EXIT(
      {
        engine.pFileManager->useWad("inflating.dat");
        delete engine.pFileManager->open("gfx/gui/game/progressbar.tga");
      },
      testing::ExitedWithCode(255),
      "Entry 'gfx/gui/game/progressbar.tga' of archive 'inflating.dat' is damaged: it does not inflate to its 4001 "
      "bytes.");
}

// The player's settings file turned into something unreadable: the engine starts on the
// defaults with a warning, and at shutdown leaves the thing as it found it.
TEST_F(EngineTest, UnreadableSettingsFileIsRefusedAndLeftAlone) {
  ::alarm(120);  // a pipe once made the start wait for ever
  const std::string cfg = home.dataFolder() + "BVM.cfg";
  for (const testsupport::UnusableFile& c : testsupport::unusableFiles(FileStream::USER_FILE_LIMIT)) {
    ASSERT_EQ(getUserDataPath(true), home.dataFolder());
    c.plant(cfg);
    const std::string before = testsupport::fingerprint(cfg);
    {
      Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
      EXPECT_TRUE(engine.bDebugLocked) << c.what;
      EXPECT_EQ(engine.defaultLanguage, -1) << c.what;
      engine.frame(nullptr);
    }
    const std::string log = readFile(home.dataFolder() + "BVM.log");
    EXPECT_NE(log.find("WARNING: MemoryIniFile::MemoryIniFile(): '" + cfg + "' is there but cannot be read"),
              std::string::npos) << c.what << "\n" << log;
    EXPECT_NE(log.find("WARNING: MemoryIniFile::save(): '" + cfg + "' could not be read at start; it is left as it is"),
              std::string::npos) << c.what;
    EXPECT_EQ(logTexts().back(), "Oxa::~Oxa(): Done. Clean exit.") << c.what;
    EXPECT_EQ(testsupport::fingerprint(cfg), before) << c.what;
    testsupport::removePlanted(cfg);
  }
  ::alarm(0);
}

TEST_F(EngineTest, SettingsAreKeptInAFolderNamedWithWildcards) {
  const std::string odd = home.path() + "/we[i]rd*?";
  std::filesystem::create_directory(odd);
  // A folder the old pattern would have matched instead.
  std::filesystem::create_directory(home.path() + "/weird-x");
  ::setenv("XDG_DATA_HOME", odd.c_str(), 1);
  {
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    engine.defaultLanguage = 3;
  }
  Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
  EXPECT_EQ(engine.defaultLanguage, 3);
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
}

// Without a data folder the player is told at once, and the game runs on without saving.
TEST_F(EngineTest, DataFolderThatCannotBeCreatedIsReported) {
  const std::string blocker = home.path() + "/not-a-folder";
  std::ofstream(blocker) << "x";
  ::setenv("XDG_DATA_HOME", (blocker + "/share").c_str(), 1);
  testing::internal::CaptureStderr();
  {
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    engine.frame(nullptr);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  EXPECT_NE(err.find("WARNING: the folder for settings, profiles and saved games, '" + blocker +
                     "/share/Corvantis/BVM/4.05int/', cannot be created"),
            std::string::npos) << err;
  EXPECT_EQ(readFile(blocker), "x");
  EXPECT_FALSE(std::filesystem::exists(folder + "/Corvantis"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/BVM.pid"));
}

// A data folder that cannot hold the player's files is reported for what it is, on standard
// error (the message box's text) and in the log when there is one, and never by a path relative
// to wherever the program started. As root a user without an entry in the user database stands
// in for a player without a home and for one who may not write in the folder.
TEST_F(EngineTest, EachUnusableDataFolderIsReportedForWhatItIs) {
  GTEST_FLAG_SET(death_test_style, "fast");
  constexpr uid_t STRANGER = 54321;
  const bool bRoot = ::geteuid() == 0;
  // The stranger reads the static settings and finds the data folder.
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  std::filesystem::permissions(home.path(), std::filesystem::perms(0755));
  const std::string readOnly = home.path() + "/read-only";
  std::filesystem::create_directories(readOnly + "/Corvantis/BVM/4.05int");
  if (!bRoot) std::filesystem::permissions(readOnly + "/Corvantis/BVM/4.05int", std::filesystem::perms(0555));
  struct Case {
    const char* what;
    bool bStranger;  // run as STRANGER
    std::function<void()> environment;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"no home folder", true,
       [] {
         ::unsetenv("XDG_DATA_HOME");
         ::unsetenv("HOME");
       },
       "WARNING: there is no home folder to keep settings, profiles and saved games in. The game runs on, but "
       "nothing will be saved.\n"},
      {"a relative home folder", true,
       [] {
         ::setenv("XDG_DATA_HOME", "share", 1);
         ::setenv("HOME", "home", 1);
       },
       "WARNING: there is no home folder to keep settings, profiles and saved games in."},
      {"a read-only data folder", bRoot, [readOnly] { ::setenv("XDG_DATA_HOME", readOnly.c_str(), 1); },
       "WARNING: the folder for settings, profiles and saved games, '" + readOnly +
           "/Corvantis/BVM/4.05int/', is read-only. The game runs on, but nothing will be saved.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bStranger && (!bRoot || ::getpwuid(STRANGER))) {
      std::cout << "skipped (needs root and a user without a home): " << c.what << "\n";
      continue;
    }
    auto run = [&] {
      if (c.bStranger && ::setresuid(STRANGER, STRANGER, STRANGER) != 0) std::_Exit(3);
      c.environment();
      {
        Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
        engine.frame(nullptr);
      }
      std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                testing::AllOf(testing::HasSubstr(c.report), testing::Not(testing::HasSubstr("cannot be created")),
                               testing::Not(testing::HasSubstr("'./"))));
    EXPECT_FALSE(std::filesystem::exists(folder + "/Corvantis"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/share"));
    EXPECT_FALSE(std::filesystem::exists(readOnly + "/Corvantis/BVM/4.05int/BVM.log"));
  }
}

// A data home named but not made yet (a fresh account, a new XDG_DATA_HOME): its missing
// parents are made, each for the user alone, and the game saves there without a warning.
TEST_F(EngineTest, MissingDataHomeIsMadeWithItsParents) {
  const std::string base = home.path() + "/fresh";
  const std::string xdg = base + "/deeper/share";
  const auto homeMode = std::filesystem::status(home.path()).permissions();
  ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  testing::internal::CaptureStderr();
  {
    Oxa engine(platform::createMainWindow("Brumvale KV", 100, 100, false));
    engine.defaultLanguage = 4;
    engine.frame(nullptr);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string data = xdg + "/Corvantis/BVM/4.05int/";
  EXPECT_TRUE(userDataFolderUsable());
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  EXPECT_EQ(err.find("WARNING"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::exists(data + "BVM.cfg")) << "the settings were saved";
  for (const std::string& made : {base, base + "/deeper", xdg, data})
    EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all) << made;
  EXPECT_EQ(std::filesystem::status(home.path()).permissions(), homeMode) << "what was there is left as it is";
}

namespace {
// The program with its standard error in a file, stopped by SIGTERM (as a desktop's logout
// does) once it has run for a while; its exit code, or -1 when SIGTERM did not end it.
int runGameFor(std::chrono::milliseconds runTime, const std::string& stderrFile) {
  pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    std::string exe = std::string(BVM_GAME_DIR) + "/bvm";
    char* argv[] = {exe.data(), nullptr};
    ::execv(exe.c_str(), argv);
    ::_exit(127);
  }
  std::this_thread::sleep_for(runTime);
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}
}  // namespace

// The whole program against planted files: a pipe at the settings and high-score files must
// not hold up the window, and an unreadable profile survives the run byte for byte. As root
// (CI) a folder and files over the size limit stand in for files without read permission.
TEST_F(EngineTest, PlantedUnreadableFilesSurviveARunOfTheProgram) {
  struct Plan {
    const char* what;
    const char* cfg;
    const char* hst;
    const char* pro;
  };
  using testsupport::UnusableFile;
  const std::vector<UnusableFile> kinds = testsupport::unusableFiles(FileStream::USER_FILE_LIMIT);
  auto kind = [&](const std::string& what) {
    for (const UnusableFile& k : kinds)
      if (what == k.what) return k;
    ADD_FAILURE() << what;
    return kinds.front();
  };
  for (const Plan& plan : {Plan{"pipes and a long profile", "a named pipe", "a named pipe", "a file over the size limit"},
                           Plan{"folders", "a folder", "a folder", "a folder"}}) {
    SCOPED_TRACE(plan.what);
    ASSERT_EQ(getUserDataPath(true), home.dataFolder());
    const std::vector<std::pair<std::string, std::string>> planted = {
        {"BVM.cfg", plan.cfg}, {"BVM.hst", plan.hst}, {"BVM.pro", plan.pro}};
    std::vector<std::string> before;
    for (const auto& [name, what] : planted) {
      kind(what).plant(home.dataFolder() + name);
      before.push_back(testsupport::fingerprint(home.dataFolder() + name));
    }
    std::filesystem::remove(home.dataFolder() + "BVM.log");  // the last run's says it is running
    pid_t game = startGame({});
    bool running = false;
    for (int i = 0; i < 300 && !running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      running = readFile(home.dataFolder() + "BVM.log").find("WMhooks::doFrame(): Entering game loop.") !=
                std::string::npos;
    }
    if (!running) ::kill(game, SIGKILL);
    ASSERT_TRUE(running) << readFile(home.dataFolder() + "BVM.log");
    ::kill(game, SIGTERM);
    EXPECT_EQ(waitExit(game), 0);
    EXPECT_EQ(logTexts().back(), "Oxa::~Oxa(): Done. Clean exit.");
    const std::string log = readFile(home.dataFolder() + "BVM.log");
    for (size_t i = 0; i < planted.size(); ++i) {
      const std::string path = home.dataFolder() + planted[i].first;
      EXPECT_EQ(testsupport::fingerprint(path), before[i]) << path;
      EXPECT_NE(log.find("'" + path + "' could not be read at start; it is left as it is"), std::string::npos) << path;
      testsupport::removePlanted(path);
    }
  }
}

// The whole program against refused files, as a player meets them: a real profile file cut by
// one byte, a high-score file emptied, settings with a value out of range, and in a second run
// each signed file in the other's place and lines too long for the settings. The program starts
// and ends (SIGTERM at the main menu) as usual; the refused bytes of each file are kept beside
// it, named in the warning, and the files its exit writes load.
TEST_F(EngineTest, RefusedFilesAreKeptThroughARunOfTheProgram) {
  ASSERT_EQ(getUserDataPath(true), home.dataFolder());
  const std::string folder = home.dataFolder();
  {
    auto profiles = std::make_unique<ProfileManager>();
    profiles->addProfile("Ada");
    profiles->current().career.score = 4321000;
    profiles->current().keyCount = 7;
    GameSettings settings;
    settings.insertHighScore("Ada", 4321000, 38, 1, true);
  }
  const std::string pro = readFile(folder + "BVM.pro"), hst = readFile(folder + "BVM.hst");
  struct Plan {
    const char* what;
    std::string cfg, hst, pro;
  };
  const Plan plans[] = {
      {"cut, emptied, out of range", "[Oxa]\r\nmaxFrameDuration=nan\r\n", "", pro.substr(0, pro.size() - 1)},
      {"each in the other's place", "[Oxa]\r\nwarning=" + std::string(5000, 'w') + "\r\n", pro, hst},
  };
  for (const Plan& plan : plans) {
    SCOPED_TRACE(plan.what);
    const std::vector<std::pair<std::string, std::string>> planted = {
        {"BVM.cfg", plan.cfg}, {"BVM.hst", plan.hst}, {"BVM.pro", plan.pro}};
    for (const auto& [name, bytes] : planted) std::ofstream(folder + name, std::ios::binary) << bytes;
    std::filesystem::remove(folder + "BVM.log");
    pid_t game = startGame({});
    bool running = false;
    for (int i = 0; i < 300 && !running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      running = readFile(folder + "BVM.log").find("WMhooks::doFrame(): Entering game loop.") != std::string::npos;
    }
    if (!running) ::kill(game, SIGKILL);
    ASSERT_TRUE(running) << readFile(folder + "BVM.log");
    ::kill(game, SIGTERM);
    EXPECT_EQ(waitExit(game), 0);
    EXPECT_EQ(logTexts().back(), "Oxa::~Oxa(): Done. Clean exit.");
    const std::string log = readFile(folder + "BVM.log");
    for (const auto& [name, bytes] : planted) {
      const std::string copy = RefusedFile::copyPath(folder + name, 1);
      EXPECT_EQ(readFile(copy), bytes) << name;
      EXPECT_NE(log.find("Its bytes are kept as '" + copy + "'.\r\n"), std::string::npos) << name << "\n" << log;
      EXPECT_NE(readFile(folder + name), bytes) << name << " is written anew";
      std::filesystem::remove(copy);
    }
    EXPECT_EQ(log.find("could not be"), std::string::npos) << log;
    std::vector<uint8_t> payload(sizeof(ProfileManager));
    EXPECT_TRUE(SignedBlob::load(folder, "BVM.pro", VERSION_TEXT, payload.data(), int(sizeof(ProfileManager))));
    payload.resize(sizeof(GameSettings));
    EXPECT_TRUE(SignedBlob::load(folder, "BVM.hst", VERSION_TEXT, payload.data(), int(sizeof(GameSettings))));
    const std::string cfg = readFile(folder + "BVM.cfg");
    EXPECT_NE(cfg.find("maxFrameDuration=0.50000000\r\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("warning=Do NOT modify"), std::string::npos) << cfg;
  }
}

TEST_F(EngineTest, TheProgramWithoutADataFolderSaysSoAndLeavesNoPidFile) {
  const std::string blocker = home.path() + "/not-a-folder";
  std::ofstream(blocker) << "x";
  ::setenv("XDG_DATA_HOME", (blocker + "/share").c_str(), 1);
  const std::string err = folder + "/stderr.txt";
  const int code = runGameFor(std::chrono::milliseconds(3000), err);
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  EXPECT_EQ(code, 0);
  EXPECT_NE(readFile(err).find("WARNING: the folder for settings, profiles and saved games"), std::string::npos)
      << readFile(err);
  // The program runs in its own folder: nothing of the player's may land there.
  const std::string programFolder = BVM_GAME_DIR;
  EXPECT_FALSE(std::filesystem::exists(programFolder + "/BVM.pid"));
  EXPECT_FALSE(std::filesystem::exists(programFolder + "/Corvantis"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/BVM.pid"));
}
