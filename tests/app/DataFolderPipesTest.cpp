// Every file the program opens in its data folder, with a named pipe in its place: opening a
// pipe waits for the other end for ever, so each must be refused after a look at what it is,
// and the pipe left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "UnusableFiles.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetPlayback.h"
#include "engine/net/Packet.h"
#include "game/app/GameSettings.h"
#include "game/app/ProfileManager.h"
#include "platform/shell/Instance.h"
#include "ui/session/ContextNetManager.h"

using testsupport::readFile;

namespace {

// One row of the table below. The file is where the pipe is planted, which need not be the path
// that open names: the "BVM.cfg.part" row saves to BVM.cfg.
struct Opener {
  std::string file;               // in the data folder
  std::function<void()> open;     // what opens it, as the program does
};

// Takes a plain function pointer, which the rows' lambdas convert to because they capture nothing.
void saveImage(const std::string& name, void (*save)(MemoryImageFile&, const std::string&)) {
  MemoryImageFile image(4, 4);
  save(image, getUserDataPath(true) + name);
}

}  // namespace

TEST(DataFolderFiles, APipeInAnyFilesPlaceHoldsNothingUp) {
  ::alarm(120);  // a wait on a pipe ends the run as a failure, not a stall
  testsupport::ScopedDataHome home;
  const std::string data = home.dataFolder();
  // Several rows build their paths through the program's own functions rather than from data. Were
  // the two folders different, those rows would never meet their pipe and would pass without
  // testing anything.
  ASSERT_EQ(getUserDataPath(true), data);
  Oxa engine;
  // This log lies beside the data folder, not in it, so it cannot occupy a name where a pipe is to
  // be planted.
  Logger logger(home.path() + "/test.log");
  engine.pLogger = &logger;
  ProfileData profile;
  profile.reset();
  // Savegame paths come back whole, with the data folder in front; the table cuts off data.size()
  // characters to get the bare name that the loop joins to data again.
  const std::string wave = profile.getSavegameFile(SAVEGAME_WAVE);
  const std::string planet = profile.getSavegameFile(SAVEGAME_PLANET);
  auto saveGame = [&](int type) {
    Packet game(Packet::FLAG_SNAPSHOT);
    uint32_t number = 3;
    game.doUInt(number);
    profile.saveSavegame(game, type);
  };
  // The lambdas hold references to the locals above, so they may only run while this test's scope
  // lasts.
  const std::vector<Opener> openers = {
      {"BVM.log", [&] { EXPECT_FALSE(Logger(data + "BVM.log").isOpen()); }},
      {"crash.BVM.log", [&] { Logger(data + "run.log").closeAndCopyToCrashLog(); }},
      {"crash.BVM.jpg", [] { saveImage("crash.BVM.jpg", [](MemoryImageFile& i, const std::string& f) { i.saveJPG(f, 60); }); }},
      {"BVM 2024-05-01 10.00.00 1.000.tga",
       [] { saveImage("BVM 2024-05-01 10.00.00 1.000.tga", [](MemoryImageFile& i, const std::string& f) { i.saveTGA(f); }); }},
      {"BVM 2024-05-01 10.00.00 1.000.bmp",
       [] { saveImage("BVM 2024-05-01 10.00.00 1.000.bmp", [](MemoryImageFile& i, const std::string& f) { i.saveBMP(f); }); }},
      {"BVM.cfg", [&] { MemoryIniFile(data + "BVM.cfg", true).save(); }},
      {"BVM.cfg.part", [&] { MemoryIniFile(data + "BVM.cfg", true).save(); }},
      {"BVM.hst", [] { GameSettings settings; }},
      {"BVM.hst.part", [] { GameSettings settings; }},
      {"BVM.pro", [] { auto profiles = std::make_unique<ProfileManager>(); }},
      {"BVM.pro.part", [] { auto profiles = std::make_unique<ProfileManager>(); }},
      {wave.substr(data.size()), [&] {
         // No game was saved under this name, so the flag is set by hand to claim there is one;
         // the load must still return null.
         profile.savegameValid[SAVEGAME_WAVE] = true;
         EXPECT_EQ(profile.loadSavegamePacket(SAVEGAME_WAVE), nullptr);
       }},
      {planet.substr(data.size()) + ".part", [&] { saveGame(SAVEGAME_PLANET); }},
      {"BVM.pid", [&] {
         // Two calls meet the same pipe: the request must be refused, and the fingerprint check
         // afterwards shows that unregistering did not remove it.
         EXPECT_FALSE(platform::askRunningInstanceToClose(data + "BVM.pid"));
         platform::unregisterRunningInstance(data + "BVM.pid");
       }},
      {"BVM.pid.part", [&] { EXPECT_FALSE(platform::registerRunningInstance(data + "BVM.pid")); }},
      {"crash.BVM.net", [] {
         // The playback is constructed in spite of the negative answer, so the constructor has to
         // cope with the pipe by itself.
         EXPECT_FALSE(ContextNetManager::playbackAvailable());
         ManualNetClock clock;
         NetPlayback playback(ContextNetManager::netLogFileName(), clock);
       }},
  };
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.file);
    const std::string path = data + o.file;
    // mkfifo fails on a name already taken, so this also catches a file that an earlier row left
    // there.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The fingerprint uses lstat and opens only regular files, so taking it cannot wait on the
    // pipe. A regular file put in its place would change the mode.
    const std::string before = testsupport::fingerprint(path);
    o.open();
    EXPECT_EQ(testsupport::fingerprint(path), before);
    // Each row must start with its own pipe alone; a pipe left at BVM.cfg would still be in the
    // way when the "BVM.cfg.part" row saves.
    testsupport::removePlanted(path);
  }
  // The logger is a local declared after the engine and so destroyed before it; clearing the slot
  // keeps the engine from holding a dangling pointer.
  engine.pLogger = nullptr;
  ::alarm(0);
}
