// Choosing the language renames the inputs of the engine's input object.
#include <gtest/gtest.h>

#include "../engine/core/ArchiveFixture.h"
#include "TextTableSupport.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaInput.h"

namespace {

class LanguageInput : public archivetest::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    archivetest::writeFile("BVM.cfg", "[OxaInput]\nbTrackJoystick=No\n");
    reader().bDirectDisk = true;
    engineservices::Options o = options;
    o.bMouseArea = false;
    engineservices::start(engine, engineservices::SETTINGS | engineservices::INPUT, o);
    input = engine.pOxaInput;
  }
  void TearDown() override {
    engineservices::stop(engine, engineservices::SETTINGS | engineservices::INPUT);
    ArchiveTest::TearDown();
  }
  OxaInput* input = nullptr;
};

}  // namespace

TEST_F(LanguageInput, EveryEntryIsRenamedInTheChosenColumn) {
  texttest::CompletedTable table;
  EXPECT_EQ(input->keyNames[1], "");  // nothing is named before a language is chosen
  table.language->setCurrentLanguage(0);
  EXPECT_EQ(input->keyNames[0], "");
  EXPECT_EQ(input->keyNames[1], "Esc");
  EXPECT_EQ(input->keyNames[84], "UNKNOWN-84");
  EXPECT_EQ(input->keyNames[311], "MOUSE BUTTON 3");

  // A second choice leaves nothing of the first language behind.
  table.language->setCurrentLanguage(1);
  EXPECT_EQ(input->keyNames[16], "A");
  EXPECT_EQ(input->keyNames[84], "INCONNUE-84");
  for (int entry = 1; entry < KEY_ENTRY_COUNT; ++entry)
    EXPECT_EQ(input->keyNames[entry].find("UNKNOWN"), std::string::npos) << entry;

  // The names are the input's own copies.
  table.language.reset();
  EXPECT_EQ(input->keyNames[1], "ECHAP");
}
