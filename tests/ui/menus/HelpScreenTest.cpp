// The help screen: its title, two links and back button where the standard layout puts them;
// either link ends the run with its target left for the opener, which nothing calls while the
// game still runs; Back returns to the screen that opened it.
#include "ui/menus/HelpScreen.h"

#include <filesystem>
#include <string>
#include <vector>

#include "../SettingsFixture.h"
#include "TestSupport.h"
#include "engine/core/HttpUpload.h"
#include "engine/media/SpriteDrawable.h"
#include "platform/shell/Shell.h"
#include "ui/menus/OptionsScreen.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/LinkButton.h"

namespace {

class HelpScreenTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    platform::setDocumentOpener([this](const std::string& target) { return opened.push_back(target), true; });
  }
  void TearDown() override {
    platform::setDocumentOpener(nullptr);
    SettingsFixture::TearDown();
  }
  // The help screen as the options menu opens it.
  MenuScreen* openFromOptions() {
    options = new OptionsScreen();
    Context::attachTo(options, manager);
    frame(*manager);
    clickAt(options, options->helpButton->position.x, options->helpButton->position.y);
    return dynamic_cast<MenuScreen*>(top());
  }
  OptionsScreen* options = nullptr;
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(HelpScreenTest, TitleTwoLinksAndBackWhereTheLayoutPutsThem) {
  MenuScreen help;
  ASSERT_EQ(openHelp(&help), &help);
  EXPECT_TRUE(help.bDeleteWhenDone);

  const auto children = childrenOf(&help);
  ASSERT_EQ(children.size(), 4u);
  auto* title = dynamic_cast<SpriteDrawable*>(children[0]);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Help");
  EXPECT_EQ(title->position, Vector3(0, 250, 0));
  EXPECT_EQ(title->layoutFlags, 0x15);
  EXPECT_EQ(title->color, 0xFFFFFFFFu);
  const struct {
    float y;
    const char* caption;
    TextId hint;
    std::string url;
  } links[] = {{50, "Documentation", tid::DOCUMENTATIONHINT, "readme.htm"},
               {0, "On-line help", tid::ONLINEHELPHINT, std::string("https://") + WEB_SERVICE_HOST + "/bvm/onlinehelp.php"}};
  float defaultWidth = MenuButton(0, 0, 0, "", "").pSkin->width;
  for (int i = 0; i < 2; ++i) {
    auto* link = dynamic_cast<LinkButton*>(children[1 + i]);
    ASSERT_NE(link, nullptr) << i;
    EXPECT_EQ(link->position, Vector3(0, links[i].y, 0));
    EXPECT_EQ(link->caption, links[i].caption);
    EXPECT_EQ(link->hint, language->getText(links[i].hint));
    EXPECT_NE(link->hint.find("(closes the game)"), std::string::npos) << link->hint;
    EXPECT_EQ(link->url, links[i].url);
    EXPECT_EQ(link->pSkin->width, defaultWidth);
    EXPECT_TRUE(link->confirmText.empty()) << "no question before leaving";
  }
  auto* back = dynamic_cast<BackButton*>(children[3]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->caption, language->getText(tid::BACK));
  EXPECT_TRUE(back->hint.empty());
  EXPECT_EQ(back->position, Vector3(-300, -250, 0));
  EXPECT_EQ(back->pSkin->width, 160.0f);
}

// The page's address is the host's, whatever host the web service has.
TEST_F(HelpScreenTest, OnlineHelpIsThePageOnTheWebHost) {
  const struct {
    const char* host;
    const char* url;
  } cases[] = {{"127.0.0.1:8080", "https://127.0.0.1:8080/bvm/onlinehelp.php"},
               {"services.corvantis.example", "https://services.corvantis.example/bvm/onlinehelp.php"}};
  for (const auto& c : cases) EXPECT_EQ(onlineHelpUrl(c.host), c.url);
}

// Each link sounds its click, leaves its target for the end of the run and asks the host to
// quit, so the frame loop ends the game normally; nothing is opened while it still runs. The
// screens stay as they are until the shutdown takes them.
TEST_F(HelpScreenTest, EitherLinkEndsTheRunWithItsTargetForTheOpener) {
  for (int which : {1, 2}) {
    SCOPED_TRACE(which);
    manager->bQuitRequested = false;
    app->exitUrl.clear();
    MenuScreen* help = openFromOptions();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(static_cast<SpriteDrawable*>(help->getFirstChild())->text, "Help");
    auto* link = static_cast<LinkButton*>(childrenOf(help)[size_t(which)]);
    EXPECT_FALSE(app->isQuitRequested());
    EXPECT_TRUE(clickAt(help, link->position.x, link->position.y)) << "the click sounds";
    EXPECT_TRUE(app->isQuitRequested()) << "the frame loop ends after this frame";
    EXPECT_EQ(app->getExitUrl(), link->url);
    EXPECT_TRUE(logHas("Leaving; '" + link->url + "' opens once the program has ended."));
    EXPECT_EQ(top(), help);
    frame(*manager);
    EXPECT_TRUE(opened.empty()) << "the page opens only once the program has shut down";
    help->bDone = true;
    options->bDone = true;
    frame(*manager);
    frame(*manager);
  }
}

// Back closes only the help screen: the options menu is on top again and works as before.
TEST_F(HelpScreenTest, BackReturnsToTheScreenThatOpenedIt) {
  MenuScreen* help = openFromOptions();
  ASSERT_NE(help, nullptr);
  const int below = int(childrenOf(manager).size()) - 1;
  clickAt(help, -300, -250);
  frame(*manager);
  EXPECT_EQ(top(), options);
  EXPECT_EQ(int(childrenOf(manager).size()), below);
  EXPECT_FALSE(app->isQuitRequested());
  EXPECT_TRUE(app->getExitUrl().empty());
  EXPECT_NE(openFromOptions(), nullptr) << "the entry opens the screen again";
  EXPECT_TRUE(opened.empty());
}

// The documentation link's target is in the program folder, which is the game's working folder.
TEST(HelpDocumentation, TheProgramFolderHoldsTheDocument) {
  const std::string file = std::string(BVM_GAME_DIR) + "/" + DOCUMENTATION_FILE;
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
  const std::string html = testsupport::readFile(file);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<title>Brumvale KV 4.05int</title>"), std::string::npos);
  EXPECT_NE(html.find("</html>"), std::string::npos);
}
