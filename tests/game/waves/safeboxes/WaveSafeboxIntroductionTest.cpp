// Wave 8 on a server and two clients: a stage machine on the wave's own state. The safebox
// drifts in from beyond the left edge to the middle; its end lets a satellite loose for each
// player and opens the docking stage, which lasts while anything waits in the satellite layer; two seconds later eight chickens
// fly in for target practice, and only then can the wave end. The fire tip fills in the
// player's button and key whatever the text table holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "game/app/GameState.h"
#include "game/enemies/Safebox.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/safeboxes/WaveSafeboxIntroduction.h"
#include "game/satellites/Satellite.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

template <class T>
std::vector<T*> childrenOf(OxaBase* layer) {
  std::vector<T*> out;
  for (ChildIterator it(layer); !it.bEnd; it.advance())
    if (auto* o = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) out.push_back(o);
  return out;
}

WaveSafeboxIntroduction* waveOf(GameController* gc) {
  return dynamic_cast<WaveSafeboxIntroduction*>(gc->getCurrentWave());
}

// Every peer's wave is in the stage.
void expectStage(WaveField& f, int32_t stage) {
  for (GameController* gc : f.controllers()) {
    ASSERT_NE(waveOf(gc), nullptr);
    EXPECT_EQ(waveOf(gc)->state, stage);
  }
}

// Server code: the enemy dies as a shot would kill it, with nobody's points.
void kill(WaveField& f, Enemy* e) {
  f.h.asServer([&] { Enemy::die(e, nullptr); });
}

}  // namespace

// Chicken i of eight flies at t = i / 7 of the way from -0.6 to +0.6 of the half-width and
// wears body frame trunc(44 t).
TEST(WaveSafeboxIntroductionFlight, PlacesAndSkinsOfTheEightChickens) {
  const struct {
    int i;
    float x;
    int32_t variant;
  } cases[] = {
      {0, -240.0f, 0}, {1, -171.42857f, 6}, {2, -102.85714f, 12}, {3, -34.285713f, 18},
      {4, 34.285713f, 25}, {5, 102.85714f, 31}, {6, 171.42857f, 37}, {7, 240.0f, 44},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(WaveSafeboxIntroduction::chickenX(c.i, 400.0f), c.x, 1e-4f) << c.i;
    EXPECT_EQ(WaveSafeboxIntroduction::chickenVariant(c.i), c.variant) << c.i;
  }
  EXPECT_EQ(WaveSafeboxIntroduction::chickenX(7, 600.0f), 360.0f) << "the last one lands exactly on +0.6";
}

// The stages in order on every peer, and the wave stays open until the last one, even while
// no enemy is alive between the safebox and the chickens.
TEST(WaveSafeboxIntroductionStages, StagesRunInOrderOnEveryPeer) {
  WaveField f(2);
  f.giveShips();
  ASSERT_TRUE(f.play(8));
  expectStage(f, WaveSafeboxIntroduction::STAGE_SAFEBOX);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->getCurrentWave()->headerText, tid::WAVESAFEBOX1);
    EXPECT_EQ(gc->getCurrentWave()->titleText, tid::WAVESAFEBOX2);
    const std::vector<Safebox*> boxes = childrenOf<Safebox>(gc->enemyLayer);
    ASSERT_EQ(boxes.size(), 1u);
    // Beyond the left edge near the top, at the start of its glide.
    EXPECT_NEAR(boxes[0]->position.x, 400.0f * 1.1f * -1.1f, 40.0f);
    EXPECT_NEAR(boxes[0]->position.y, 270.0f, 10.0f);
  }
  Safebox* box = childrenOf<Safebox>(f.gc->enemyLayer)[0];
  f.h.run(9.0);
  for (Safebox* copy : f.copies(box)) {
    EXPECT_NEAR(copy->position.x, 0.0f, 1.0f) << "it glides to the middle in eight seconds and stays";
    EXPECT_NEAR(copy->position.y, 0.0f, 1.0f);
  }
  expectStage(f, WaveSafeboxIntroduction::STAGE_SAFEBOX);

  // Something waits in the satellite layer: once the box is gone the docking stage holds.
  GameObject* waiting = nullptr;
  f.h.asServer([&] {
    waiting = new GameObject();
    f.h.server->registerObject(waiting);
    OxaBase::netCallPostReplicate(waiting);
    OxaBase::netCallPostSpawn(waiting);
    OxaBase::netAddChild(f.gc->satelliteLayer, waiting);
  });
  kill(f, box);
  f.h.run(3.0);
  expectStage(f, WaveSafeboxIntroduction::STAGE_DOCKING);
  EXPECT_EQ(childrenOf<Satellite>(f.gc->satelliteLayer).size(), 2u) << "one satellite for each player";
  EXPECT_EQ(f.gc->state, 7) << "no enemy is alive, yet the wave plays on";
  EXPECT_FALSE(waveOf(f.gc)->isFinished());
  // Undocked, the satellites drift for fifteen seconds and go; the stage holds on while
  // anything is left in the layer.
  f.h.run(13.0);
  EXPECT_EQ(childrenOf<Satellite>(f.gc->satelliteLayer).size(), 0u);
  expectStage(f, WaveSafeboxIntroduction::STAGE_DOCKING);
  f.h.asServer([&] { OxaBase::netRemoveChild(f.gc->satelliteLayer, waiting); });
  f.h.frames(2);
  expectStage(f, WaveSafeboxIntroduction::STAGE_PAUSE);
  EXPECT_FALSE(waveOf(f.gc)->isFinished());
  f.h.run(1.5);
  expectStage(f, WaveSafeboxIntroduction::STAGE_PAUSE);
  f.h.run(0.6);
  expectStage(f, WaveSafeboxIntroduction::STAGE_LAST);

  // Target practice: eight plain chickens just beyond the top edge, in a row, flying in.
  for (GameController* gc : f.controllers()) {
    const std::vector<Viruvor*> chickens = childrenOf<Viruvor>(gc->enemyLayer);
    ASSERT_EQ(chickens.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(chickens[size_t(i)]->getRuntimeClass(), Viruvor::staticRuntimeClass());
      EXPECT_EQ(chickens[size_t(i)]->skinVariant, WaveSafeboxIntroduction::chickenVariant(i));
      EXPECT_EQ(chickens[size_t(i)]->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(chickens[size_t(i)]->getMoverSequence()->facingMode, 1);
      EXPECT_NEAR(chickens[size_t(i)]->position.x, WaveSafeboxIntroduction::chickenX(i, 400.0f), 30.0f) << i;
      EXPECT_GT(chickens[size_t(i)]->position.y, 250.0f) << i;
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
  const std::vector<Viruvor*> chickens = childrenOf<Viruvor>(f.gc->enemyLayer);
  f.h.run(2.5);
  for (Viruvor* c : chickens) EXPECT_NEAR(c->getMoverSequence()->position.y, 180.0f, 90.0f) << "flown in";
  for (Viruvor* c : chickens) kill(f, c);
  EXPECT_TRUE(f.runToState(8, 300) || f.gc->wave == 9) << "the last stage ends the wave once the chickens are gone";
  f.h.run(8.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// The fire tip fills only the "%s" places of the table's text: a translation holding "%d" or
// "%n", or fewer places than names, shows what it holds and never reads beyond its arguments.
TEST(WaveSafeboxIntroductionTips, FireTipFillsOnlyTheNamePlaces) {
  WaveField f(1);
  const char** slot = &oxa->pLanguage->texts[oxa->pLanguage->currentLanguage][tid::TIPSATELLITEFIRE];
  const char* honest = *slot;
  const int key = 0x39;
  gameState->settings.keys[5][0] = key;
  const std::string keyName = oxa->pOxaInput->keyNames[key];
  ASSERT_FALSE(keyName.empty());
  const struct {
    int32_t button;
    const char* text;
    const char* expected;  // B: the button's text, K: the key's name
  } cases[] = {
      {2, "%s or %s", "B or K"},
      {0, "%d%n %s!", "%d%n B!"},
      {1, "only %s", "only B"},
      {1, "none", "none"},
      {2, "%s %s %s %x %%", "B K  %x %"},
      {7, "%s/%s", "B/K"},  // a damaged setting names the left button
  };
  for (const auto& c : cases) {
    gameState->settings.mouseButtons[1] = c.button;
    *slot = c.text;
    const int shown = c.button >= 0 && c.button <= 2 ? c.button : 0;
    const std::string button = oxa->pLanguage->getText(tid::ENUMCONTROLSMOUSEBUTTON0 + shown);
    std::string expected;
    for (const char* ch = c.expected; *ch; ++ch) expected += *ch == 'B' ? button : *ch == 'K' ? keyName : std::string(1, *ch);
    EXPECT_EQ(WaveSafeboxIntroduction::satelliteFireTip(), expected) << c.text;
  }
  // The table's own text: the right button's name, then the key's, and no place left.
  *slot = honest;
  gameState->settings.mouseButtons[1] = 1;
  const std::string tip = WaveSafeboxIntroduction::satelliteFireTip();
  const size_t at = tip.find(oxa->pLanguage->getText(tid::ENUMCONTROLSMOUSEBUTTON0 + 1));
  ASSERT_NE(at, std::string::npos) << tip;
  EXPECT_NE(tip.find(keyName, at), std::string::npos) << tip;
  EXPECT_EQ(tip.find('%'), std::string::npos) << tip;
}
