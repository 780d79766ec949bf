#include <memory>
#include <string>
#include <vector>

#include "../CareerFixture.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/menus/CareerMedalsScreen.h"
#include "ui/menus/CareerStatisticsScreen.h"
#include "ui/menus/CareerUnlockablesScreen.h"
#include "ui/menus/MedalDetailsScreen.h"
#include "ui/widgets/KeyCollectPanel.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/Medals.h"
#include "ui/widgets/MedalsPanel.h"
#include "ui/widgets/MenuButton.h"

namespace {

class CareerScreens : public CareerFixture {
 protected:
  template <class S>
  S* open() {
    S* s = new S();
    Context::attachTo(s, manager);
    frame(*manager);
    return s;
  }
  // The texts of a screen's sprites, in order.
  static std::vector<SpriteDrawable*> sprites(OxaBase* screen) {
    std::vector<SpriteDrawable*> out;
    for (OxaBase* o = screen->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* s = dynamic_cast<SpriteDrawable*>(o)) out.push_back(s);
    return out;
  }
  template <class T>
  static std::vector<T*> all(OxaBase* parent) {
    std::vector<T*> out;
    for (OxaBase* o = parent->getFirstChild(); o; o = static_cast<OxaBase*>(o->next))
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
  // Long enough for any glide of the strip.
  void settle() {
    for (int i = 0; i < 8; ++i) frame(*manager, 0.0625);
  }
};

}  // namespace

// The fifteen medals on their fixed places with the profile's counts; Details... opens the
// cards, which start on page 1 with every count of the profile.
TEST_F(CareerScreens, MedalsFromTheProfile) {
  for (int k = 0; k < 15; ++k) profile().medals[k] = (k * 7) % 4;
  CareerMedalsScreen* s = open<CareerMedalsScreen>();
  const std::vector<Medals*> medals = all<Medals>(s);
  ASSERT_EQ(medals.size(), 15u);
  for (size_t i = 0; i < medals.size(); ++i) {
    const auto& place = CareerMedalsScreen::PLACES[i];
    EXPECT_EQ(medals[i]->medal, place.kind) << i;
    EXPECT_EQ(medals[i]->count, profile().medals[place.kind]) << i;
    EXPECT_EQ(medals[i]->position, Vector3(place.x, place.y, 0)) << i;
  }
  EXPECT_EQ(sprites(s)[0]->text, "Career Medals");
  clickAt(s, s->nextButton->position.x, s->nextButton->position.y);
  auto* details = dynamic_cast<MedalDetailsScreen*>(manager->getTopScreen());
  ASSERT_NE(details, nullptr);
  const std::vector<MedalsPanel*> cards = all<MedalsPanel>(details->strip.innerContext);
  ASSERT_EQ(cards.size(), 15u);
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(cards[size_t(k)]->count, profile().medals[k]) << k;
    EXPECT_EQ(cards[size_t(k)]->position.x, 250.0f * float(k)) << k;
  }
  EXPECT_EQ(details->strip.page, 1);
}

// Paging: clamped to 1..13 (medals) and 1..18 (unlockables); the buttons disable at the ends;
// the camera glides to the centred card; the pointer at the right edge pages only inside the
// screen's band.
TEST_F(CareerScreens, StripPaging) {
  MedalDetailsScreen* s = open<MedalDetailsScreen>();
  settle();
  EXPECT_FLOAT_EQ(s->strip.innerContext->camera->position.x, 250.0f);
  EXPECT_TRUE(s->strip.previousPageButton->bDisabled);
  for (auto [asked, got] : {std::pair{0, 1}, {5, 5}, {13, 13}, {40, 13}}) {
    s->setPage(asked);
    EXPECT_EQ(s->strip.page, got) << asked;
  }
  settle();
  EXPECT_FLOAT_EQ(s->strip.innerContext->camera->position.x, 13 * 250.0f);
  EXPECT_TRUE(s->strip.nextPageButton->bDisabled);
  EXPECT_FALSE(s->strip.previousPageButton->bDisabled);
  struct Edge {
    float y;
    bool pages;
  };
  for (const Edge e : {Edge{0, true}, Edge{209, true}, Edge{210, false}, Edge{-210, false}}) {
    pointAt(s, 0, 0);
    s->setPage(3);
    settle();
    pointAt(s, 395, e.y);
    for (int i = 0; i < 4; ++i) frame(*manager, 0.0625);
    EXPECT_EQ(s->strip.page, e.pages ? 4 : 3) << e.y;
  }
  s->bDone = true;  // the host closes and deletes it
  frame(*manager);
  auto* u = open<CareerUnlockablesScreen>();
  u->setPage(30);
  EXPECT_EQ(u->strip.page, 18);
  u->setPage(3);
  settle();
  for (const Edge e : {Edge{189, true}, Edge{190, false}, Edge{-149, true}, Edge{-150, false}}) {
    pointAt(u, 0, 0);
    u->setPage(3);
    settle();
    pointAt(u, 395, e.y);
    for (int i = 0; i < 4; ++i) frame(*manager, 0.0625);
    EXPECT_EQ(u->strip.page, e.pages ? 4 : 3) << e.y;
  }
}

// Twelve rows from a profile with known records, labels right-aligned 5 left of the centre
// line, values left-aligned 5 right of it, 30 units apart from y = 150.
TEST_F(CareerScreens, StatisticsRows) {
  ProfileRecord& c = profile().career;
  c.scoreBillions = 2;
  c.score = 5000;
  c.time = 3725.9;
  c.missionsFlown = 1234;
  c.missionsCompleted = 3;
  c.missilesUsed = 45;
  c.livesLost = 6;
  c.keysCollected = 1000000;
  c.shotsFired = 8;
  c.shotsImpacted = 7;
  c.powerupsSpawned = 0;
  c.powerupsCollected = 5;
  c.foodSpawned = 3;
  c.foodCollected = 1;
  c.coinsSpawned = 4;
  c.coinsCollected = 5;
  c.enemiesSpawned = 200;
  c.enemiesKilled = 199;
  const char* values[] = {"2,000,005,000", "01:02:05", "1,234", "3", "45", "6", "1,000,000",
                          "87.50%", "0.00%", "33.33%", "125.00%", "99.50%"};
  auto* s = open<CareerStatisticsScreen>();
  const std::vector<SpriteDrawable*> texts = sprites(s);
  ASSERT_EQ(texts.size(), 1u + 2 * 12);
  EXPECT_EQ(texts[0]->text, "Career Statistics");
  for (int i = 0; i < 12; ++i) {
    SpriteDrawable* label = texts[size_t(1 + 2 * i)];
    SpriteDrawable* value = texts[size_t(2 + 2 * i)];
    const float y = 150.0f - 30.0f * float(i);
    EXPECT_EQ(label->text, language->getText(CareerStatisticsScreen::rowLabel(i))) << i;
    EXPECT_EQ(label->position, Vector3(-5, y, 0)) << i;
    EXPECT_EQ(label->layoutFlags, 0x18) << i;
    EXPECT_FALSE(label->bShadow);
    EXPECT_EQ(value->text, values[i]) << i;
    EXPECT_EQ(value->position, Vector3(5, y, 0)) << i;
    EXPECT_EQ(value->layoutFlags, 0x12) << i;
  }
}

// The formats on their edges: hours beyond two digits, the thousand-millions joined without a
// second leading 1, the language's separator, the full stop kept in percentages.
TEST_F(CareerScreens, StatisticFormats) {
  for (auto [seconds, text] : {std::pair{0.0, "00:00:00"}, {3725.9, "01:02:05"}, {360000.0, "100:00:00"}, {-5.0, "00:00:00"}})
    EXPECT_EQ(formatFlightTime(seconds), text) << seconds;
  struct Score {
    int billions, units;
    const char* text;
  };
  for (const Score sc : {Score{0, 0, "0"}, Score{1, 0, "1,000,000,000"}, Score{2, 5000, "2,000,005,000"},
                         Score{0, 1234567, "1,234,567"}})
    EXPECT_EQ(formatCareerScore(sc.billions, sc.units), sc.text) << sc.text;
  language->setCurrentLanguage(2);
  EXPECT_EQ(formatCareerScore(0, 1234567), "1.234.567");
  EXPECT_EQ(formatPercentage(7, 8), "87.50%");
  EXPECT_EQ(CareerStatisticsScreen::rowLabel(40), tid::STATKILLRATIO);
}

// Exactly the price through a real click on UNLOCK: no keys left, the option on, ON shown;
// one key short: the price and no button at all.
TEST_F(CareerScreens, UnlockablesBuyWithKeys) {
  profile().keyCount = 10;  // the blue engine's price
  auto* s = open<CareerUnlockablesScreen>();
  settle();
  const std::vector<KeyCollectPanel*> panels = all<KeyCollectPanel>(s->strip.innerContext);
  ASSERT_EQ(panels.size(), 20u);
  for (size_t p = 0; p < panels.size(); ++p) {
    EXPECT_EQ(panels[p]->unlockable, CareerUnlockablesScreen::OPTIONS[p].index) << p;
    EXPECT_EQ(panels[p]->price, CareerUnlockablesScreen::OPTIONS[p].price) << p;
    EXPECT_EQ(panels[p]->state, p < 3 ? KeyCollectPanel::CAN_AFFORD : KeyCollectPanel::CANNOT_AFFORD) << p;
  }
  KeyCollectPanel* blue = panels[1];
  ASSERT_NE(blue->button, nullptr);
  clickAt(s->strip.innerContext, blue->button->position.x, blue->button->position.y);
  frame(*manager);
  EXPECT_EQ(profile().keyCount, 0);
  EXPECT_TRUE(profile().unlocked[19]);
  EXPECT_EQ(profile().unlockableOn[19], 1);
  EXPECT_EQ(blue->state, KeyCollectPanel::BOUGHT);
  ASSERT_NE(blue->selector(), nullptr);
  EXPECT_EQ(blue->selector()->shownText(), "On");
  EXPECT_EQ(CareerUnlockablesScreen::unlockedLine(), "Unlocked: 1/20");
  // The other engines now cost more than is left.
  EXPECT_EQ(panels[0]->state, KeyCollectPanel::CANNOT_AFFORD);
  EXPECT_EQ(panels[0]->button, nullptr);

  profile().keyCount = 19;  // one short of the leotards
  frame(*manager);
  EXPECT_EQ(panels[3]->state, KeyCollectPanel::CANNOT_AFFORD);
  EXPECT_EQ(panels[3]->button, nullptr);
  EXPECT_FALSE(profile().unlocked[15]);
  EXPECT_EQ(profile().keyCount, 19);
}

// One engine colour at a time: switching one on switches the others off after that frame;
// switching one off leaves all off.
TEST_F(CareerScreens, EngineColoursExclude) {
  for (int i : {17, 18, 19}) profile().unlocked[i] = true;
  profile().unlockableOn[18] = 1;
  auto* s = open<CareerUnlockablesScreen>();
  settle();
  // The blue engine's card is centred on page 1; its selector's arrows lie 76 units either side.
  KeyCollectPanel* blue = all<KeyCollectPanel>(s->strip.innerContext)[1];
  ASSERT_NE(blue->selector(), nullptr);
  const Vector3 at = blue->selector()->position;
  clickAt(s->strip.innerContext, at.x + 76, at.y);
  EXPECT_EQ(profile().unlockableOn[17], 0);
  EXPECT_EQ(profile().unlockableOn[18], 0);
  EXPECT_EQ(profile().unlockableOn[19], 1);
  clickAt(s->strip.innerContext, at.x - 76, at.y);
  for (int i : {17, 18, 19}) EXPECT_EQ(profile().unlockableOn[i], 0) << i;
}
