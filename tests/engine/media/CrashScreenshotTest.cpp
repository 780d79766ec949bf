// The fatal path's display work: the crash screenshot shows the last picture.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GraphicsFixture.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/MemoryImageFile.h"

namespace {
[[noreturn]] void crashWithPicture() {
  Oxa* engine = new Oxa();  // never destroyed: the fatal path skips the engine's shutdown
  const GraphicsSettings windowed = GraphicsFixtureSettings();
  engineservices::Options o;
  o.graphics = &windowed;
  engineservices::start(*engine, engineservices::LOGGER | engineservices::ERRORS | engineservices::GRAPHICS, o);
  engine->pOxaGraphics->clear(0xFF3060C0);
  OXA_ERROR("Unknown weapon type.");
}
}  // namespace

TEST(CrashScreenshotDeathTest, FatalErrorSavesTheLastPictureAsJpeg) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's data folder
  testsupport::ScopedDataHome home;
  EXPECT_EXIT(crashWithPicture(), testing::ExitedWithCode(255), "Error: Unknown weapon type.");
  auto shot = loadImage(home.dataFolder() + "crash.BVM.jpg", false);
  ASSERT_EQ(shot->width, 800);
  ASSERT_EQ(shot->height, 600);
  uint32_t p = shot->pImageData[300 * 800 + 400];
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x30, 4);
  EXPECT_NEAR(int((p >> 8) & 0xFF), 0x60, 4);
  EXPECT_NEAR(int(p & 0xFF), 0xC0, 4);
  std::string log = testsupport::readFile(home.dataFolder() + "crash.BVM.log");
  EXPECT_NE(log.find("Forced exit."), std::string::npos);
}

// A pipe in the place of a crash file: the fatal path must not wait on it (the alarm ends a
// child that does), and leaves it as it is.
TEST(CrashScreenshotDeathTest, PipesAtTheCrashFilesDoNotHoldUpTheFatalPath) {
  GTEST_FLAG_SET(death_test_style, "fast");
  testsupport::ScopedDataHome home;
  const std::string data = getUserDataPath(true);
  for (const char* name : {"crash.BVM.jpg", "crash.BVM.log"}) ASSERT_EQ(::mkfifo((data + name).c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        ::alarm(30);
        crashWithPicture();
      },
      testing::ExitedWithCode(255), "Error: Unknown weapon type.");
  for (const char* name : {"crash.BVM.jpg", "crash.BVM.log"}) {
    struct stat st {};
    EXPECT_EQ(::lstat((data + name).c_str(), &st), 0) << name;
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
  }
}
