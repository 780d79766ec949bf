#include "ui/menus/PlayersScreen.h"

#include <cmath>
#include <string>
#include <vector>

#include "../WidgetFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/DialogBox.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/widgets/MenuButton.h"

namespace {

// The host with a plain screen at the bottom (filled with one colour when drawn) and the
// application's profiles emptied.
class PlayersScreenTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    openManager();
    below.clearColor = 0xFF204060;
    Context::attachTo(&below, manager);
    for (ProfileData& p : app->profiles.slots) p.name[0] = '\0';
    app->profiles.currentProfile = 0;
  }
  void TearDown() override {
    if (below.owner) BasicLink::remove(&below, manager);
    WidgetFixture::TearDown();
  }
  void addProfiles(const std::vector<std::string>& names) {
    for (const std::string& n : names) app->profiles.addProfile(n);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    for (int i = 0; i < app->profiles.countProfiles(); ++i) v.push_back(app->profiles.slots[i].name);
    return v;
  }
  PlayersScreen* openPlayers() {
    PlayersScreen* s = new PlayersScreen();
    Context::attachTo(s, manager);
    frame(*manager);
    return s;
  }
  EnterNameScreen* openEntry(bool adding) {
    EnterNameScreen* s = new EnterNameScreen(adding);
    Context::attachTo(s, manager);
    frame(*manager);
    return s;
  }
  void tap(SDL_Scancode key) {
    sdlevents::key(key, true);
    frame(*manager);
    sdlevents::key(key, false);
    frame(*manager);
  }
  // A sound's start is seen in its start time, which this resets.
  Sound* sound(const char* name) { return resources->get<Sound>(name); }
  void forget(const char* name) { sound(name)->lastStartTime = -1; }
  bool played(const char* name) { return sound(name)->lastStartTime != -1; }

  Context below;
};

}  // namespace

// The panel, its three buttons in place with their texts, and "pop" on opening.
TEST_F(PlayersScreenTest, BuildsThePanel) {
  addProfiles({"Ann"});
  forget("pop");
  PlayersScreen* s = openPlayers();
  EXPECT_TRUE(played("pop"));
  EXPECT_TRUE(s->bDeleteWhenDone);
  EXPECT_EQ(s->background, nullptr);
  EXPECT_EQ(s->addButton->caption, "Add");
  EXPECT_EQ(s->addButton->position, Vector3(-160, -128, 0));
  EXPECT_EQ(s->addButton->pSkin->width, 160.0f);
  EXPECT_EQ(s->deleteButton->caption, "Delete");
  EXPECT_EQ(s->deleteButton->position, Vector3(0, -128, 0));
  EXPECT_EQ(s->deleteButton->confirmText, "Are you sure?");

  // Done closes the screen and the host deletes it.
  clickAt(s, 160, -128);
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), &below);
}

// At most eight profiles are made here, and the last one cannot go.
TEST_F(PlayersScreenTest, ButtonsFollowTheProfileCount) {
  PlayersScreen* s = openPlayers();
  struct Case { int profiles; bool addOff, deleteOff; };
  for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{7, false, false}, Case{8, true, false},
                        Case{10, true, false}}) {
    for (ProfileData& p : app->profiles.slots) p.name[0] = '\0';
    for (int i = 0; i < c.profiles; ++i) app->profiles.addProfile(std::string("p").append(std::to_string(i)));
    frame(*manager);
    EXPECT_EQ(s->addButton->bDisabled, c.addOff) << c.profiles;
    EXPECT_EQ(s->deleteButton->bDisabled, c.deleteOff) << c.profiles;
  }
  // A disabled Add opens nothing.
  clickAt(s, -160, -128);
  EXPECT_EQ(manager->getTopScreen(), s);
}

// Row i takes clicks at -150 <= x < 150 and 120 - 30i < y <= 150 - 30i; a click selects and
// clears the newest-score highlight, and a click below the last row selects nothing.
TEST_F(PlayersScreenTest, ClickOnARowMakesItCurrent) {
  addProfiles({"Ann", "Bo", "Cy"});
  PlayersScreen* s = openPlayers();
  struct Case { float x, y; int row; };  // row -1: nothing selected
  for (const Case& c : {Case{0, 150, 0}, Case{0, 120, 1}, Case{-150, 119.5f, 1}, Case{149.5f, 90, 2},
                        Case{0, 61, 2}, Case{0, 120.5f, 0}, Case{150, 150, -1}, Case{-150.5f, 150, -1},
                        Case{0, 150.5f, -1}, Case{0, 60, -1}}) {
    app->profiles.currentProfile = 2;
    app->profiles.highScoreIndex = 4;
    clickAt(s, c.x, c.y);
    EXPECT_EQ(app->profiles.currentProfile, c.row < 0 ? 2 : c.row) << c.x << "," << c.y;
    EXPECT_EQ(app->profiles.highScoreIndex, c.row < 0 ? 4 : -1) << c.x << "," << c.y;
  }
}

// Delete asks first; NO keeps everything. YES deletes the current profile: the next one moves
// into its place and is current; deleting the last-listed current one makes the first current.
TEST_F(PlayersScreenTest, DeleteRemovesTheCurrentProfileAfterYes) {
  addProfiles({"Ann", "Bo", "Cy", "Di"});
  PlayersScreen* s = openPlayers();
  app->profiles.currentProfile = 1;
  clickAt(s, 0, -128);
  answer(1);
  frame(*manager);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bo", "Cy", "Di"}));

  clickAt(s, 0, -128);
  answer(0);
  frame(*manager);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Cy", "Di"}));
  EXPECT_EQ(app->profiles.currentProfile, 1);

  app->profiles.currentProfile = 2;
  clickAt(s, 0, -128);
  answer(0);
  frame(*manager);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Cy"}));
  EXPECT_EQ(app->profiles.currentProfile, 0);
  EXPECT_EQ(manager->getTopScreen(), s);
}

// Add opens the name entry over the list; Escape there returns without a new profile, a name
// adds one that becomes current.
TEST_F(PlayersScreenTest, AddAsksForAName) {
  addProfiles({"Ann"});
  PlayersScreen* s = openPlayers();
  clickAt(s, -160, -128);
  EnterNameScreen* entry = dynamic_cast<EnterNameScreen*>(manager->getTopScreen());
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->bEscapeEnds);
  tap(SDL_SCANCODE_B);
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(manager->getTopScreen(), s);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann"}));

  clickAt(s, -160, -128);
  ASSERT_NE(dynamic_cast<EnterNameScreen*>(manager->getTopScreen()), nullptr);
  tap(SDL_SCANCODE_B);
  tap(SDL_SCANCODE_O);
  tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(manager->getTopScreen(), s);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "bo"}));
  EXPECT_EQ(app->profiles.currentProfile, 1);
}

// Over the screen beneath: the names from x = -150 centred on y = 135 - 30i, the current one
// white behind the selection mark centred on x = -160, the others in the item colour.
TEST_F(PlayersScreenTest, DrawsTheNamesOverTheScreenBeneath) {
  addProfiles({"Ann", "Bo", "Cy"});
  app->profiles.currentProfile = 1;
  openPlayers();
  gfx->bTextShadows = false;
  gfx->clear(0xFF000000);
  manager->renderRoot();
  auto img = grab();
  EXPECT_EQ(at(*img, 5, 5), 0xFF204060u) << "the screen beneath";
  const Rect list{200, 150, 300, 600};
  const Rect white = extentOf(*img, 0xFFFFFFFF, list);
  const int mark = app->pFontMedium->getTextWidth(std::string(1, '\x01')).width;
  EXPECT_EQ(white.left, 240 - mark / 2);
  EXPECT_EQ(white.top, 300 - 105 - 5);
  EXPECT_EQ(white.bottom, 300 - 105 + 5);
  EXPECT_EQ(white.right, 250 + app->pFontMedium->getTextWidth("Bo").width - app->pFontMedium->letterSpacing);
  const Rect others = extentOf(*img, 0xFFBF80FF, list);
  EXPECT_EQ(others.left, 250);
  EXPECT_EQ(others.top, 300 - 135 - 5);
  EXPECT_EQ(others.bottom, 300 - 75 + 5);
}

// A name of 15 characters at most; Backspace on nothing does nothing and sounds nothing; a
// name of spaces keeps OK off; the stored name loses its outer spaces; OK adds it, makes it
// current, turns the tutorial on and closes.
TEST_F(PlayersScreenTest, NameEntryRules) {
  addProfiles({"Ann"});
  app->settings.bTutorial = false;
  EnterNameScreen* s = openEntry(true);
  EXPECT_TRUE(s->okButton->bDisabled);
  forget("pop");
  tap(SDL_SCANCODE_BACKSPACE);
  EXPECT_FALSE(played("pop"));
  EXPECT_EQ(s->typedName, "");

  tap(SDL_SCANCODE_SPACE);
  tap(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(played("pop"));
  EXPECT_EQ(s->typedName, "  ");
  EXPECT_TRUE(s->okButton->bDisabled) << "only spaces";
  tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(manager->getTopScreen(), s);

  for (int i = 0; i < 14; ++i) tap(SDL_SCANCODE_A);
  EXPECT_FALSE(s->okButton->bDisabled);
  EXPECT_EQ(s->typedName.size(), 15u) << "the 16th is dropped";
  forget("pop");
  tap(SDL_SCANCODE_B);
  EXPECT_FALSE(played("pop")) << "silently";
  EXPECT_EQ(s->typedName, "  " + std::string(13, 'a'));
  tap(SDL_SCANCODE_BACKSPACE);
  tap(SDL_SCANCODE_BACKSPACE);
  tap(SDL_SCANCODE_SPACE);
  EXPECT_EQ(s->typedName, "  " + std::string(11, 'a') + " ");

  pointAt(s, 0, -80);
  click(*manager);
  EXPECT_EQ(manager->getTopScreen(), &below);
  EXPECT_EQ(names(), (std::vector<std::string>{"Ann", std::string(11, 'a')}));
  EXPECT_EQ(app->profiles.currentProfile, 1);
  EXPECT_TRUE(app->settings.bTutorial);
}

// A held key types at once, again after the input's repeat delay (0.25 s) and then at its
// repeat rate (0.1 s, here every second frame of 0.0625 s): seven times in one second.
TEST_F(PlayersScreenTest, AHeldKeyRepeatsInTheNameEntry) {
  EnterNameScreen* s = openEntry(true);
  sdlevents::key(SDL_SCANCODE_A, true);
  for (int f = 0; f < 16; ++f) frame(*manager);
  EXPECT_EQ(s->typedName, "aaaaaaa");
  sdlevents::key(SDL_SCANCODE_A, false);
  for (int f = 0; f < 8; ++f) frame(*manager);
  EXPECT_EQ(s->typedName, "aaaaaaa");
}

// Opened by the greeting, Escape does nothing: a name must be given.
TEST_F(PlayersScreenTest, GreetingEntryIgnoresEscape) {
  EnterNameScreen* s = openEntry(false);
  EXPECT_FALSE(s->bEscapeEnds);
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(manager->getTopScreen(), s);
  tap(SDL_SCANCODE_Z);
  tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(manager->getTopScreen(), &below);
  EXPECT_EQ(names(), (std::vector<std::string>{"z"}));
}

// The caret shows on the first frame and every other eighth of a second after; the name stays
// centred as if the caret were always there.
TEST_F(PlayersScreenTest, NameLabelCaretAndCentring) {
  EnterNameScreen* s = openEntry(true);
  EXPECT_EQ(s->nameLabel->text, "_") << "first frame";
  tap(SDL_SCANCODE_A);
  tap(SDL_SCANCODE_B);
  const int w = app->pFontLarge->getTextWidth("ab_").width;
  for (int i = 0; i < 6; ++i) {
    frame(*manager);
    const bool caret = int(std::floor(s->time * 8)) % 2 == 0;
    EXPECT_EQ(s->nameLabel->text, caret ? "ab_" : "ab") << s->time;
    EXPECT_EQ(s->nameLabel->position.x, float(-(w / 2)));
  }
}
