// The game start screen over the generated data set: what it offers for the current profile,
// the rules of its choices, and NEXT handing over to the session manager of the kind of game
// chosen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "../session/SessionFixture.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Texture.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/TextureCatalogue.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/net/NetRole.h"
#include "ui/menus/CareerMedalsScreen.h"
#include "ui/menus/CareerStatisticsScreen.h"
#include "ui/menus/CareerUnlockablesScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/GameTypeSelector.h"
#include "ui/widgets/ChoiceButton.h"
#include "ui/widgets/MenuButton.h"

namespace {

class GameStartScreenTest : public SessionFixture {
 protected:
  // The start screen as the menu opens it, for a profile with these savegames.
  GameStartScreen* open(bool bWave, bool bPlanet) {
    ProfileData& p = global->profiles.current();
    p.savegameValid[0] = bWave;
    p.savegameValid[1] = bPlanet;
    clickAt(menu, menu->startButton->position);
    auto* s = dynamic_cast<GameStartScreen*>(manager->getTopScreen());
    EXPECT_NE(s, nullptr);
    return s;
  }
  static std::vector<std::string> hintLines(GameStartScreen* s) {
    std::vector<std::string> out;
    for (BasicLink* l = s->firstChild; l; l = l->next)
      if (auto* d = dynamic_cast<SpriteDrawable*>(l); d && d->layoutFlags == 2) out.push_back(d->text);
    return out;
  }
  // A game's own pictures and music, which the menus run without.
  struct Late {
    const char* name;
    bool bTexture;
  };
  static std::vector<Late> lateResources() {
    std::vector<Late> late;
    for (const TextureRow& row : textureRows)
      if (row.late) late.push_back({row.name, true});
    for (const MusicStreamRow& row : musicStreamRows)
      if (row.late) late.push_back({row.name, false});
    return late;
  }
  // Registered as the loading makes the others, a texture with its frames, a stream with its
  // file's bytes; a look-up here would make a missing one, so the registry is read directly.
  void expectResident(const std::vector<Late>& late, bool bResident) {
    const ResourceManager* rm = engine->pResourceManager;
    for (const Late& r : late) {
      auto it = rm->map.find(r.name);
      ASSERT_EQ(it != rm->map.end(), bResident) << r.name;
      if (!bResident) continue;
      if (r.bTexture) {
        auto* t = dynamic_cast<Texture*>(it->second);
        ASSERT_NE(t, nullptr) << r.name;
        ASSERT_FALSE(t->skins.empty()) << r.name;
        EXPECT_EQ(rm->map.at(std::string(r.name) + ":0"), t->skins[0]) << r.name;
      } else {
        auto* stream = dynamic_cast<SoundStream*>(it->second);
        ASSERT_NE(stream, nullptr) << r.name;
        EXPECT_GT(stream->f.size, 0) << r.name;
      }
    }
  }
  void closeStartScreen(GameStartScreen* s) {
    s->bDone = true;
    frame();
  }
};

}  // namespace

// The lines under the two choices and the continue choice, by the profile's savegames.
TEST_F(GameStartScreenTest, SavegamesDecideTheOffer) {
  struct Case {
    bool bWave, bPlanet;
    std::vector<std::string> lines;
    bool bContinue;
  } cases[] = {
      {false, false, {"Select mission difficulty:"}, false},
      {false, true, {"Start at last visited star system.", "WARNING: Any existing progress will be lost!"}, true},
      {true, false, {"Continue your game from where you left off.", "WARNING: Any existing progress will be lost!"}, true},
      {true, true, {"Continue your game from where you left off.", "WARNING: Any existing progress will be lost!"}, true},
  };
  for (const Case& c : cases) {
    GameStartScreen* s = open(c.bWave, c.bPlanet);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(hintLines(s), c.lines) << c.bWave << c.bPlanet;
    EXPECT_EQ(s->continueButton->bDisabled, !c.bContinue);
    EXPECT_EQ(s->gameChoice, c.bContinue ? 0 : 1);
    if (!c.bContinue) {
      EXPECT_EQ(s->continueButton->disabledHint, "You don't have a saved mission yet.");
    }
    closeStartScreen(s);
  }
}

// Continuing disables every difficulty; a new mission enables the first two and the third only
// when unlocked; a locked difficulty 2 falls to 1 on the first frame.
TEST_F(GameStartScreenTest, DifficultyFollowsTheChoiceAndTheUnlock) {
  ProfileData& p = global->profiles.current();
  struct Case {
    int choice;
    bool bUnlocked;
    int difficulty, after;
    bool d0, d1, d2;  // enabled
  } cases[] = {{0, true, 2, 2, false, false, false},
               {1, true, 2, 2, true, true, true},
               {1, false, 2, 1, true, true, false},
               {0, false, 2, 1, false, false, false},
               {1, false, 0, 0, true, true, false}};
  for (const Case& c : cases) {
    p.unlockableOn[0] = c.bUnlocked;
    p.difficulty = c.difficulty;
    GameStartScreen* s = open(true, false);
    s->gameChoice = c.choice;
    frame();
    EXPECT_EQ(p.difficulty, c.after) << c.choice << c.bUnlocked;
    EXPECT_EQ(!s->difficultyButtons[0]->bDisabled, c.d0);
    EXPECT_EQ(!s->difficultyButtons[1]->bDisabled, c.d1);
    EXPECT_EQ(!s->difficultyButtons[2]->bDisabled, c.d2);
    EXPECT_EQ(s->difficultyButtons[2]->disabledHint, "This feature has not been unlocked yet");
    closeStartScreen(s);
  }
}

// A click on a difficulty writes it into the profile at once.
TEST_F(GameStartScreenTest, ClickedDifficultyIsTheProfiles) {
  ProfileData& p = global->profiles.current();
  p.difficulty = 0;
  GameStartScreen* s = open(false, false);
  clickAt(s, s->difficultyButtons[1]->position);
  EXPECT_EQ(p.difficulty, 1);
  closeStartScreen(s);
  EXPECT_EQ(p.difficulty, 1) << "kept after BACK";
}

// One player comes first and is chosen; playback is offered only with a recording, and
// whatever lies in the recording's place, the screen opens at once (a pipe once held it).
TEST_F(GameStartScreenTest, GameTypesOfferPlaybackOnlyWithARecording) {
  ::alarm(60);
  const std::string recording = ContextNetManager::netLogFileName();
  GameStartScreen* s = open(false, false);
  EXPECT_EQ(s->gameTypeChoice, GameTypeSelector::SINGLE);
  EXPECT_EQ(s->gameTypeSelector->maxValue, GameTypeSelector::INTERNET);
  frame();
  EXPECT_EQ(s->gameTypeText, "Fight the invasion alone on this computer.");
  closeStartScreen(s);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> plant;
  };
  const std::vector<Case> noRecordings = {
      {"an empty file", [](const std::string& p) { std::ofstream(p, std::ios::binary).flush(); }},
      {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  for (const Case& c : noRecordings) {
    c.plant(recording);
    s = open(false, false);
    EXPECT_EQ(s->gameTypeSelector->maxValue, GameTypeSelector::INTERNET) << c.what;
    closeStartScreen(s);
    std::filesystem::remove_all(recording);
  }
  std::ofstream(recording, std::ios::binary) << "recording";
  s = open(false, false);
  EXPECT_EQ(s->gameTypeSelector->maxValue, GameTypeSelector::PLAYBACK);
  s->gameTypeChoice = GameTypeSelector::PLAYBACK;
  frame();
  EXPECT_EQ(s->gameTypeText, "Watch a recorded game again.");
  ::alarm(0);
}

// Each choice starts the session manager with its game type and friends flag; a new mission
// gives the savegames up first, continuing keeps them.
TEST_F(GameStartScreenTest, NextStartsTheChosenKindOfGame) {
  struct Case {
    int choice;
    int gameType;
    bool bFriends;
    int gameChoice;
  } cases[] = {{GameTypeSelector::SINGLE, NetRole::GAME_LOCAL, false, 0},
               {GameTypeSelector::TWO_PLAYERS, NetRole::GAME_LOCAL2, false, 1},
               {GameTypeSelector::LAN, NetRole::GAME_LAN, false, 1},
               {GameTypeSelector::INTERNET_FRIENDS, NetRole::GAME_INTERNET, true, 0},
               {GameTypeSelector::INTERNET, NetRole::GAME_INTERNET, false, 1}};
  ProfileData& p = global->profiles.current();
  for (const Case& c : cases) {
    GameStartScreen* s = open(true, true);
    s->gameTypeChoice = c.choice;
    s->gameChoice = c.gameChoice;
    clickAt(s, s->nextButton->position);
    ContextNetManager* m = netManager();
    ASSERT_NE(m, nullptr) << c.choice;
    EXPECT_EQ(manager->getTopScreen(), m);
    EXPECT_EQ(m->gameType, c.gameType);
    EXPECT_EQ(m->bFriendsGame, c.bFriends);
    EXPECT_FALSE(m->bDoNotMatch);
    EXPECT_TRUE(s->bDone) << "under the manager until it closes";
    EXPECT_EQ(p.savegameValid[0] && p.savegameValid[1], c.gameChoice == 0) << c.choice;
    m->bDone = true;
    frame();
    EXPECT_EQ(netManager(), nullptr);
    EXPECT_EQ(manager->getTopScreen(), menu) << "the start screen goes with the manager";
  }
}

// The main menu runs without a game's own pictures and music; the start screen has the
// pictures decoded while the player chooses and makes one of them a frame, and NEXT makes any
// left before the game, so no wave or scene of it waits for one.
TEST_F(GameStartScreenTest, AGamesOwnPicturesAreMadeOneAFrameOnTheStartScreen) {
  const std::vector<Late> rows = lateResources();
  ASSERT_GE(rows.size(), 2u);
  frames(30);
  expectResident(rows, false);
  EXPECT_EQ(engine->pResourceManager->lateCount(), rows.size());
  GameStartScreen* s = open(true, true);
  ASSERT_NE(s, nullptr);
  const size_t atOpen = engine->pResourceManager->lateCount();  // its first frame may have made one
  EXPECT_GE(atOpen + 1, rows.size());
  int framesTaken = 0;
  for (; framesTaken < 400 && engine->pResourceManager->lateCount() > 0; ++framesTaken) {
    const size_t before = engine->pResourceManager->lateCount();
    frame();
    EXPECT_LE(before - engine->pResourceManager->lateCount(), 1u);
  }
  EXPECT_GE(framesTaken, int(atOpen));
  EXPECT_EQ(engine->pResourceManager->lateCount(), 0u);
  expectResident(rows, true);
  EXPECT_EQ(DecodeAhead::waiting(), 0) << "every picture decoded ahead was taken";
  closeStartScreen(s);
}

// Left at once for the main menu, the start screen's decoded pictures are made there, one a
// frame, rather than kept waiting in memory.
TEST_F(GameStartScreenTest, AGamesOwnPicturesLeftDecodedAreMadeBackOnTheMainMenu) {
  const std::vector<Late> rows = lateResources();
  GameStartScreen* s = open(true, true);
  ASSERT_NE(s, nullptr);
  closeStartScreen(s);
  ASSERT_EQ(manager->getTopScreen(), menu);
  EXPECT_GT(engine->pResourceManager->lateCount(), 0u);
  for (int i = 0; i < 400 && engine->pResourceManager->lateCount() > 0; ++i) {
    const size_t before = engine->pResourceManager->lateCount();
    frame();
    EXPECT_LE(before - engine->pResourceManager->lateCount(), 1u);
  }
  EXPECT_EQ(engine->pResourceManager->lateCount(), 0u);
  expectResident(rows, true);
  EXPECT_EQ(DecodeAhead::waiting(), 0);
}

TEST_F(GameStartScreenTest, AGamesOwnPicturesAreAllMadeByNext) {
  const std::vector<Late> rows = lateResources();
  expectResident(rows, false);
  GameStartScreen* s = open(true, true);
  ASSERT_NE(s, nullptr);
  EXPECT_GT(engine->pResourceManager->lateCount(), 0u);
  clickAt(s, s->nextButton->position);
  ASSERT_NE(netManager(), nullptr);
  EXPECT_EQ(engine->pResourceManager->lateCount(), 0u);
  expectResident(rows, true);
  EXPECT_EQ(DecodeAhead::waiting(), 0);
  netManager()->bDone = true;
  frame();
}

// The career panel's buttons open the medals, the statistics and the unlockables over the
// start screen, which is there again when they close.
TEST_F(GameStartScreenTest, CareerButtonsOpenTheirScreens) {
  GameStartScreen* s = open(false, false);
  ASSERT_NE(s, nullptr);
  const struct {
    MenuButton* button;
    bool (*isIt)(Context*);
  } cases[] = {
      {s->medalsButton, [](Context* c) { return dynamic_cast<CareerMedalsScreen*>(c) != nullptr; }},
      {s->statisticsButton, [](Context* c) { return dynamic_cast<CareerStatisticsScreen*>(c) != nullptr; }},
      {s->unlockablesButton, [](Context* c) { return dynamic_cast<CareerUnlockablesScreen*>(c) != nullptr; }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.button->bDisabled);
    c.button->bClicked = true;
    frame();
    Context* top = manager->getTopScreen();
    EXPECT_TRUE(c.isIt(top));
    top->bDone = true;
    frame();
    EXPECT_EQ(manager->getTopScreen(), s);
  }
}
