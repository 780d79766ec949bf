/*
 * Exercises the start and stop helpers on local engines: one test inspects the service slots after
 * partial, repeated and full calls, the other reads the order from the log. Each declares its data
 * home before its engine, so the temporary folder outlives the services that write into it.
 */
#include "EngineServices.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace engineservices;

TEST(EngineServices, StartsOnlyWhatIsAskedAndKeepsWhatRuns) {
  testsupport::ScopedDataHome home;
  Oxa engine;
  Options o;
  // An absolute path keeps the settings file out of the working folder, where the default relative
  // name would be read.
  o.settingsFile = home.path() + "/services.cfg";
  start(engine, LOGGER | FILES | SETTINGS | INPUT, o);
  ASSERT_NE(engine.pLogger, nullptr);
  ASSERT_NE(engine.pFileManager, nullptr);
  ASSERT_NE(engine.pSettings, nullptr);
  ASSERT_NE(engine.pOxaInput, nullptr);
  EXPECT_TRUE(engine.pFileManager->bDirectDisk);
  // These eight slots and the four asserted above cover all twelve services. The casts give the
  // list one element type.
  for (const void* notAsked : {static_cast<const void*>(engine.pErrorManager), static_cast<const void*>(engine.pTimeKeeper),
                               static_cast<const void*>(engine.pResourceManager),
                               static_cast<const void*>(engine.pPointerDispatcher),
                               static_cast<const void*>(engine.pOxaGraphics), static_cast<const void*>(engine.pOxaAudio),
                               static_cast<const void*>(engine.pConsole), static_cast<const void*>(engine.pLanguage)})
    EXPECT_EQ(notAsked, nullptr);

  // A second start adds what is missing and leaves running services alone.
  FileManager* files = engine.pFileManager;
  // The opposite flag makes a change visible: start() sets bDirectDisk only on a file manager it
  // has just created, so the running one must still say true.
  Options other;
  other.bDirectDisk = false;
  start(engine, FILES | RESOURCES, other);
  EXPECT_EQ(engine.pFileManager, files);
  EXPECT_TRUE(files->bDirectDisk);
  EXPECT_NE(engine.pResourceManager, nullptr);

  stop(engine, FILES | INPUT);
  EXPECT_EQ(engine.pFileManager, nullptr);
  EXPECT_EQ(engine.pOxaInput, nullptr);
  EXPECT_NE(engine.pSettings, nullptr);
  EXPECT_NE(engine.pResourceManager, nullptr);
  // Slots emptied by the partial stop are visited again here, which is harmless because deleting
  // null does nothing.
  stop(engine);
  EXPECT_EQ(engine.pLogger, nullptr);
  EXPECT_EQ(engine.pSettings, nullptr);
  EXPECT_EQ(engine.pResourceManager, nullptr);
}

TEST(EngineServices, StartsInTheProgramsOrderAndStopsInReverse) {
  testsupport::ScopedDataHome home;
  {
    Oxa engine;
    // Asked for in another order than the program's.
    start(engine, RESOURCES | FILES | ERRORS | LOGGER);
    // The logger is deleted last, so the resource manager's farewell line still reaches the log
    // read below.
    stop(engine);
  }
  const std::string log = testsupport::readFile(home.dataFolder() + "BVM.log");
  const size_t errors = log.find("ErrorManager::ErrorManager(): Starting...");
  const size_t files = log.find("FileManager::FileManager(): Starting...");
  const size_t resources = log.find("ResourceManager::ResourceManager(): Starting...");
  const size_t resourcesGone = log.find("ResourceManager::~ResourceManager(): Destroying 0 resources.");
  // The asserts must precede the comparisons: npos is the largest size_t, so a missing later line
  // would otherwise pass as coming after everything.
  ASSERT_NE(errors, std::string::npos) << log;
  ASSERT_NE(files, std::string::npos) << log;
  ASSERT_NE(resources, std::string::npos) << log;
  ASSERT_NE(resourcesGone, std::string::npos) << log;
  EXPECT_LT(errors, files);
  EXPECT_LT(files, resources);
  EXPECT_LT(resources, resourcesGone);
}
