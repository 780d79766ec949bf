#include "engine/core/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineServices.h"
#include "TestSupport.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"

// Two unrelated resource classes, to ask for one by the name of the other.
struct TestFrame : OxaBase {};
struct TestTune : OxaBase {};

using testsupport::readFile;
using testsupport::ScopedDataHome;

namespace {

// An engine with only a log, so the manager's start and shutdown lines can be read back.
struct LoggedEngine {
  ScopedDataHome home;
  Oxa* engine = new Oxa();
  LoggedEngine() { engineservices::start(*engine, engineservices::LOGGER); }
  ~LoggedEngine() {
    engineservices::stop(*engine);
    delete engine;
  }
  std::string log() const { return readFile(home.dataFolder() + "BVM.log"); }
};

}  // namespace

TEST(ResourceManager, FindsByExactName) {
  ResourceManager rm;
  OxaBase ship, shipFrame0, shipFrame1, chick;
  rm.addResource("ship", &ship);
  rm.addResource(resourceFrameName("ship", 0), &shipFrame0);
  rm.addResource(resourceFrameName("ship", 1), &shipFrame1);
  rm.addResource("Chick", &chick);
  struct Case {
    const char* name;
    OxaBase* found;
  };
  for (const Case& c : {Case{"ship", &ship}, Case{"ship:0", &shipFrame0}, Case{"ship:1", &shipFrame1},
                        Case{"ship:2", nullptr}, Case{"Ship", nullptr}, Case{"SHIP:0", nullptr},
                        Case{"Chick", &chick}, Case{"chick", nullptr}, Case{"ship ", nullptr}, Case{"", nullptr}})
    EXPECT_EQ(rm.find(c.name, false), c.found) << '"' << c.name << '"';
  EXPECT_EQ(rm.map.size(), 4u);  // a failed look-up adds nothing
  EXPECT_EQ(soundGroupMemberName("soundChickenHit", 3), "soundChickenHit3");
}

// A late resource is made once, by the first look-up of its name or of one of its frames
// ("<name>:<digits>", nothing else), or by the calls that make it ahead of its use; ready ones
// one a call, the rest only when all are asked for.
TEST(ResourceManager, LateResourceIsMadeOnceBeforeItsFirstLookUp) {
  struct Case {
    const char* lookUp;
    bool bMakes;
    bool bFound;
  };
  for (const Case& c : {Case{"galaxy", true, true}, Case{"galaxy:0", true, true}, Case{"galaxy:1", true, false},
                        Case{"galaxy:", false, false}, Case{"galaxy:x", false, false}, Case{"galax", false, false},
                        Case{"Galaxy:0", false, false}, Case{"galaxy:0:0", false, false}}) {
    ResourceManager rm;
    OxaBase picture, frame0;
    int made = 0;
    ResourceManager::LateResource late;
    late.make = [&] {
      ++made;
      rm.addResource("galaxy", &picture);
      rm.addResource(resourceFrameName("galaxy", 0), &frame0);
      // Its own registration may look names up again without making it twice.
      EXPECT_EQ(rm.find("galaxy", false), &picture);
    };
    rm.addLate("galaxy", late);
    EXPECT_EQ(rm.lateCount(), 1u);
    EXPECT_TRUE(rm.map.empty());
    OxaBase* found = rm.find(c.lookUp, false);
    EXPECT_EQ(made, c.bMakes ? 1 : 0) << c.lookUp;
    EXPECT_EQ(found != nullptr, c.bFound) << c.lookUp;
    EXPECT_EQ(rm.lateCount(), c.bMakes ? 0u : 1u) << c.lookUp;
    EXPECT_EQ(rm.find("galaxy:0", false), &frame0) << c.lookUp;
    EXPECT_EQ(rm.find("galaxy", false), &picture) << c.lookUp;
    EXPECT_EQ(made, 1) << c.lookUp;
  }

  ResourceManager rm;
  OxaBase a, b;
  std::vector<std::string> events;
  bool bReadyA = false;
  ResourceManager::LateResource lateA, lateB;
  lateA.ahead = [&] { events.push_back("ahead a"); };
  lateA.ready = [&] { return bReadyA; };
  lateA.make = [&] { events.push_back("make a"), rm.addResource("a", &a); };
  lateB.ahead = [&] { events.push_back("ahead b"); };
  lateB.ready = [] { return false; };
  lateB.make = [&] { events.push_back("make b"), rm.addResource("b", &b); };
  rm.addLate("a", lateA);
  rm.makeOneReadyLate();  // nothing prepared yet
  EXPECT_TRUE(events.empty());
  rm.prepareLate();
  rm.prepareLate();  // once
  rm.addLate("b", lateB);  // prepared as it comes
  EXPECT_EQ(events, (std::vector<std::string>{"ahead a", "ahead b"}));
  rm.makeOneReadyLate();
  EXPECT_EQ(rm.lateCount(), 2u) << "neither is ready";
  bReadyA = true;
  rm.makeOneReadyLate();
  rm.makeOneReadyLate();
  EXPECT_EQ(events, (std::vector<std::string>{"ahead a", "ahead b", "make a"}));
  EXPECT_EQ(rm.lateCount(), 1u);
  rm.makeLate();
  EXPECT_EQ(events, (std::vector<std::string>{"ahead a", "ahead b", "make a", "make b"}));
  EXPECT_EQ(rm.lateCount(), 0u);
  EXPECT_EQ(rm.find("b", false), &b);
}

// A late resource made in parts takes one part a call until its part says it is whole, then
// its make in that call; the one begun goes on before any other is begun, even one that comes
// first by name and has become ready since; a look-up meanwhile has make finish it at once.
TEST(ResourceManager, LateResourceInPartsIsFinishedBeforeTheNextIsBegun) {
  for (const bool bLookUpMidway : {false, true}) {
    ResourceManager rm;
    OxaBase a, m;
    std::vector<std::string> events;
    int parts = 0;
    bool bReadyA = false;
    ResourceManager::LateResource lateA, lateM;
    lateA.ready = [&] { return bReadyA; };
    lateA.make = [&] { events.push_back("make a"), rm.addResource("a", &a); };
    lateM.part = [&] {
      events.push_back("part m");
      return ++parts == 3;
    };
    lateM.make = [&] { events.push_back("make m"), rm.addResource("m", &m); };
    rm.addLate("a", lateA);
    rm.addLate("m", lateM);
    rm.prepareLate();
    rm.makeOneReadyLate();
    bReadyA = true;
    if (bLookUpMidway) {
      EXPECT_EQ(rm.find("m", false), &m);
      EXPECT_EQ(events, (std::vector<std::string>{"part m", "make m"}));
      rm.makeOneReadyLate();
      EXPECT_EQ(events, (std::vector<std::string>{"part m", "make m", "make a"}));
      EXPECT_EQ(rm.lateCount(), 0u);
      continue;
    }
    rm.makeOneReadyLate();
    EXPECT_EQ(rm.lateCount(), 2u);
    rm.makeOneReadyLate();
    EXPECT_EQ(events, (std::vector<std::string>{"part m", "part m", "part m", "make m"}));
    EXPECT_EQ(rm.lateCount(), 1u);
    EXPECT_EQ(rm.find("m", false), &m);
    rm.makeOneReadyLate();
    EXPECT_EQ(events, (std::vector<std::string>{"part m", "part m", "part m", "make m", "make a"}));
    EXPECT_EQ(rm.lateCount(), 0u);
  }
}

TEST(ResourceManager, TypedLookUpAnswersWithTheResourceAsItsClass) {
  ResourceManager rm;
  TestFrame frame;
  TestTune tune;
  rm.addResource("ship:0", &frame);
  rm.addResource("musicMenu", &tune);
  EXPECT_EQ(rm.get<TestFrame>("ship:0"), &frame);
  EXPECT_EQ(rm.get<TestTune>("musicMenu"), &tune);
  EXPECT_EQ(rm.get<OxaBase>("musicMenu"), &tune);  // a base class of the resource is its class too
  EXPECT_EQ(rm.getOptional<TestFrame>("ship:0"), &frame);
  EXPECT_EQ(rm.getOptional<TestFrame>("ship:1"), nullptr);
  EXPECT_EQ(rm.getOptional<TestTune>("MusicMenu"), nullptr);
  EXPECT_EQ(rm.map.size(), 2u);
}

TEST(ResourceManager, NamesAndCounts) {
  ResourceManager rm;
  OxaBase a, b, stranger;
  rm.addResource("first", &a);
  rm.addResource("second", &a);
  rm.addResource("b", &b);
  EXPECT_EQ(rm.find("first", true), &a);
  EXPECT_EQ(rm.find("second", true), &a);
  EXPECT_EQ(rm.getName(&a), "first");  // the first name stays
  EXPECT_EQ(rm.getName(&b), "b");
  EXPECT_EQ(rm.getName(&stranger), "");
  EXPECT_EQ(rm.getName(nullptr), "");
  EXPECT_EQ(rm.resourceCount, 3);
}

TEST(ResourceManager, LogsStartAndTheNumberOfNamesAtShutdown) {
  LoggedEngine e;
  {
    ResourceManager rm;
    OxaBase texture, frames[3];
    rm.addResource("planet", &texture);
    for (int i = 0; i < 3; ++i) rm.addResource(resourceFrameName("planet", i), &frames[i]);
  }
  std::string log = e.log();
  EXPECT_NE(log.find("ResourceManager::ResourceManager(): Starting..."), std::string::npos) << log;
  EXPECT_NE(log.find("ResourceManager::~ResourceManager(): Destroying 4 resources."), std::string::npos) << log;
}

TEST(ResourceManager, RegisteredWithoutFactory) {
  ResourceManager rm;
  RuntimeClass* rc = rm.getRuntimeClass();
  EXPECT_EQ(rc->name, "ResourceManager");
  EXPECT_EQ(rc->id, hashClassName("ResourceManager"));
  EXPECT_FALSE(rc->hasFactory());
}

TEST(ResourceManagerDeathTest, MissingNameIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ResourceManager rm;
  EXPECT_EXIT(rm.find("musicBoss", true), testing::ExitedWithCode(255),
              "Error: Could not find resource 'musicBoss'.\n Function: ResourceManager::find\\(\\)\n"
              " File: ResourceManager.cpp");
}

TEST(ResourceManagerDeathTest, TypedLookUpNamesTheResourceAndTheClassItMissed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ResourceManager rm;
  TestFrame frame;
  rm.addResource("ship:0", &frame);
  EXPECT_EXIT(rm.get<TestTune>("musicBoss"), testing::ExitedWithCode(255),
              "Error: Could not find resource 'musicBoss' \\(a TestTune\\)\\.\n");
  // A resource of another class is the program's own inconsistency, for the optional form too.
  EXPECT_EXIT(rm.get<TestTune>("ship:0"), testing::ExitedWithCode(255),
              "Error: Resource 'ship:0' is a TestFrame, not a TestTune\\.\n");
  EXPECT_EXIT(rm.getOptional<TestTune>("ship:0"), testing::ExitedWithCode(255),
              "Error: Resource 'ship:0' is a TestFrame, not a TestTune\\.\n");
}

TEST(ResourceManagerDeathTest, SecondRegistrationOfANameIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ResourceManager rm;
  OxaBase a;
  rm.addResource("pop", &a);
  EXPECT_EXIT(rm.addResource("pop", &a), testing::ExitedWithCode(255),
              "Error: Assertion failed.\n Statement: map.find\\(key\\)==map.end\\(\\)\n"
              " Function: ResourceManager::addResource\\(\\)");
}
