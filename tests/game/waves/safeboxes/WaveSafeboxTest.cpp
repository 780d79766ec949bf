// The alien-container waves (18, 28, 108, 118) on a server and two clients: one to three
// safeboxes made at once, alternating sides from the wave's one draw, each with its start and
// three eight-second crossings to the other edge and back, then its removal; a box left unhit
// goes after 24 s without dying and the wave ends with it; the second chapter's reminder tip
// for eight seconds in a game on one computer, filled with the player's button and key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/waves/ShipLines.h"
#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "game/app/GameState.h"
#include "game/effects/ChildGroup.h"
#include "game/enemies/Safebox.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverSequence.h"
#include "game/satellites/Satellite.h"
#include "game/session/ControllerHud.h"
#include "game/waves/safeboxes/WaveSafebox.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

// The numbers of the script: boxes per variant (a variant the table never names plays as its
// nearest), the sides (s for even boxes, -s for odd), the edges (1.21 half widths out, the
// start and the second crossing on the box's own side) and the height bands.
TEST(WaveSafeboxCrossings, BoxesSidesEdgesAndBands) {
  const struct {
    int32_t variant;
    int boxes;
  } counts[] = {{0, 1}, {1, 2}, {2, 3}, {-4, 1}, {3, 3}, {1 << 30, 3}};
  for (const auto& c : counts) EXPECT_EQ(WaveSafebox::boxesOf(c.variant), c.boxes) << c.variant;
  const struct { int k, s, side; } sides[] = {{0, 1, 1}, {1, 1, -1}, {2, 1, 1}, {0, -1, -1}, {1, -1, 1}, {2, -1, -1}};
  for (const auto& c : sides) EXPECT_EQ(WaveSafebox::sideOf(c.k, c.s), c.side) << c.k << " " << c.s;
  const struct {
    int side, crossing;
    float hw, x;
  } edges[] = {{1, 0, 400.0f, -484.0f}, {1, 1, 400.0f, 484.0f},   {1, 2, 400.0f, -484.0f}, {1, 3, 400.0f, 484.0f},
               {-1, 0, 400.0f, 484.0f}, {-1, 1, 600.0f, -726.0f}, {-1, 2, 600.0f, 726.0f}, {-1, 3, 600.0f, -726.0f}};
  for (const auto& c : edges)
    EXPECT_NEAR(WaveSafebox::edgeX(c.side, c.crossing, c.hw), c.x, 1e-3f) << c.side << " " << c.crossing;
  EXPECT_EQ(WaveSafebox::lowestOf(0), 0.25f);
  EXPECT_EQ(WaveSafebox::lowestOf(1), 0.25f);
  EXPECT_EQ(WaveSafebox::lowestOf(2), -0.25f);
  EXPECT_EQ(WaveSafebox::lowestOf(3), -0.25f);
  EXPECT_EQ(WaveSafebox::HIGHEST, 0.8f);
}

namespace {
// A box's steps in order: its start (played already), then its queue: the crossing under way,
// the ones to come and the removal.
std::vector<Mover*> stepsOf(Safebox* box) {
  MoverSequence* s = box->getMoverSequence();
  std::vector<Mover*> steps;
  if (Mover* p = s->getPrevious()) steps.push_back(p);
  for (Mover* m : childrenOf<Mover>(s)) steps.push_back(m);
  return steps;
}
}  // namespace

// Per wave and zoom, as the script leaves every peer: the banner's header and title, the
// boxes in the enemy layer with the planet's hit points, the first box's side from the wave's
// draw and the others alternating, each start 1.21 half widths beyond its edge, three
// crossings of eight seconds at an eighth a second to the far edge, back and across again,
// at heights in their bands, then the removal; nothing else drawn but each box's spin.
TEST(WaveSafeboxScript, BoxesCrossThreeTimesFromAlternatingSides) {
  const struct {
    int32_t wave;
    float zoom;
    int boxes;
  } cases[] = {{18, 1.0f, 1}, {28, 1.5f, 1}, {108, 1.0f, 2}, {118, 1.0f, 3}, {118, 1.5f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("wave " + std::to_string(c.wave) + " at zoom " + std::to_string(c.zoom));
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playAt(f, c.wave, c.zoom, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), 1 + c.boxes * 6);
    const int s = int(before.next() % 2) * 2 - 1;
    for (WaveSafebox* w : wavetest::wavesOnEveryPeer<WaveSafebox>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->headerText, tid::WAVESAFEBOX1);
      EXPECT_EQ(w->titleText, tid::WAVESAFEBOX2);
      EXPECT_EQ(w->variant, c.boxes - 1);
    }
    const float hw = 400.0f * c.zoom, hh = 300.0f * c.zoom;
    const std::vector<Safebox*> boxes = childrenOf<Safebox>(f.gc->enemyLayer);
    ASSERT_EQ(boxes.size(), size_t(c.boxes));
    ASSERT_EQ(childrenOf<OxaBase>(f.gc->enemyLayer).size(), size_t(c.boxes)) << "nothing else";
    std::set<float> heights;
    for (int k = 0; k < c.boxes; ++k) {
      SCOPED_TRACE("box " + std::to_string(k));
      Safebox* box = boxes[size_t(k)];
      EXPECT_EQ(box->hitPoints, Safebox::hitPointsOn(c.wave / 10));
      const int side = WaveSafebox::sideOf(k, s);
      const std::vector<Mover*> steps = stepsOf(box);
      ASSERT_EQ(steps.size(), 5u);
      for (int n = 0; n < 4; ++n) {
        auto* step = dynamic_cast<MoverFixed*>(steps[size_t(n)]);
        ASSERT_NE(step, nullptr) << n;
        EXPECT_NEAR(step->position.x, WaveSafebox::edgeX(side, n, hw), 1e-3f) << n;
        EXPECT_EQ(step->position.x > 0.0f, (n % 2 == 1) == (side > 0)) << "from the left when the side is +1";
        EXPECT_GE(step->position.y, WaveSafebox::lowestOf(n) * hh) << n;
        EXPECT_LE(step->position.y, WaveSafebox::HIGHEST * hh) << n;
        heights.insert(step->position.y);
        EXPECT_EQ(step->rotation, 0.0f);
        if (n == 0) continue;
        EXPECT_EQ(step->blendStyle, 1) << n;
        EXPECT_FLOAT_EQ(step->blendRate, 0.125f) << n;
        EXPECT_EQ(step->lifetime, 8.0) << n;
      }
      EXPECT_NE(dynamic_cast<MoverIdle*>(steps[4]), nullptr) << "the last step removes the box";
      EXPECT_EQ(box->getMoverSequence()->loopMode, 0);
    }
    EXPECT_EQ(heights.size(), size_t(4 * c.boxes)) << "every height its own draw";
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left unhit: the box is at the far edge after eight seconds, back after sixteen, across
// again at twenty-four, and then leaves without dying: no kill, no satellite, no points; the
// wave is won with it, the peers alike.
TEST(WaveSafeboxScript, UnhitBoxCrossesThreeTimesInTwentyFourSecondsAndLeaves) {
  WaveField f(2);
  f.giveShips();
  ASSERT_TRUE(wavetest::playAt(f, 18));
  const std::vector<Safebox*> boxes = childrenOf<Safebox>(f.gc->enemyLayer);
  ASSERT_EQ(boxes.size(), 1u);
  Safebox* box = boxes[0];
  const std::vector<Mover*> steps = stepsOf(box);
  ASSERT_EQ(steps.size(), 5u);
  Vector3 points[4];
  for (int n = 0; n < 4; ++n) points[n] = steps[size_t(n)]->position;
  const int32_t uid = box->objectUID;
  // The crossings run from the frame after the script, a tenth of a second before play. Each
  // ends on its point, on every peer, when the next step takes over.
  const double t0 = f.gc->time - 0.1;
  std::vector<double> ends;
  Mover* current = box->getMoverSequence()->getCurrent();
  ASSERT_EQ(current, steps[1]);
  // The removal takes the box in the frame the third crossing ends: its last pose is the one
  // before that frame.
  Vector3 last = box->getMoverSequence()->position;
  for (int i = 0; i < int(30.0 / f.h.frameTime) && f.h.server->findObject(uint32_t(uid)); ++i) {
    f.h.frame();
    if (!f.h.server->findObject(uint32_t(uid))) {
      EXPECT_NEAR(last.x, points[3].x, 3.0f);
      EXPECT_NEAR(last.y, points[3].y, 3.0f);
      ends.push_back(f.gc->time - t0);
      break;
    }
    last = box->getMoverSequence()->position;
    Mover* now = box->getMoverSequence()->getCurrent();
    if (now == current) continue;
    const size_t n = ends.size() + 1;
    ASSERT_LE(n, 2u) << "the third crossing ends with the box";
    SCOPED_TRACE("crossing " + std::to_string(n));
    EXPECT_EQ(now, steps[n + 1]);
    ends.push_back(f.gc->time - t0);
    for (Safebox* copy : f.copies(box)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_NEAR(copy->getMoverSequence()->position.x, points[n].x, 3.0f);
      EXPECT_NEAR(copy->getMoverSequence()->position.y, points[n].y, 3.0f);
    }
    current = now;
  }
  ASSERT_EQ(ends.size(), 3u);
  for (size_t n = 0; n < 3; ++n) EXPECT_NEAR(ends[n], 8.0 * double(n + 1), 3 * f.h.frameTime + 1e-6) << n;
  EXPECT_EQ(f.h.server->findObject(uint32_t(uid)), nullptr) << "gone right after its third crossing";
  for (int k = 0; k < 100 && f.gc->state == GameController::PLAYING; ++k) f.h.frame();
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "the wave ends with the box";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 0);
  EXPECT_EQ(childrenOf<Satellite>(f.gc->satelliteLayer).size(), 0u) << "it released nothing";
  EXPECT_EQ(wavetest::totalScore(f), 0);
  f.holdStill();
  f.settle();
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

namespace {
int glyphs(OxaBase* messenger) {
  int n = 0;
  for (ChildIterator it(messenger, 4); !it.bEnd; it.advance()) ++n;
  return n;
}
}  // namespace

// A game on one computer with the tutorial on: wave 18 shows the reminder for eight seconds,
// naming the player's satellite-fire button and key; waves 28 and 108 show no tip. The tip
// itself fills only the name places of the table's text.
TEST(WaveSafeboxTips, SecondChapterRemindsHowToFireSatellitesForEightSeconds) {
  const int key = 0x39;
  for (int32_t wave : {18, 28, 108}) {
    SCOPED_TRACE(wave);
    WaveField f(1, [](WaveField& field) {
      wavetest::localGameIf(true)(field);
      field.h.state->settings.bTutorial = true;
    });
    gameState->settings.keys[5][0] = key;
    gameState->settings.mouseButtons[1] = 2;
    f.giveShips();
    ControllerHud* hud = f.h.on(*f.h.clients[0], f.gc)->hud;
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(wavetest::playAt(f, wave));
    const double shown = f.gc->time - 0.1;
    f.h.run(0.1);
    EXPECT_EQ(glyphs(hud->messenger(9)) > 0, wave == 18);
    while (f.gc->time < shown + 7.8) f.h.frame();
    EXPECT_EQ(glyphs(hud->messenger(9)) > 0, wave == 18) << "still shown near the eighth second";
    f.h.run(0.6);
    EXPECT_EQ(glyphs(hud->messenger(9)), 0) << "gone after eight seconds";
    if (wave != 18) continue;
    const std::string tip = WaveSafebox::reminderTip();
    const size_t at = tip.find(oxa->pLanguage->getText(tid::ENUMCONTROLSMOUSEBUTTON0 + 2));
    ASSERT_NE(at, std::string::npos) << tip;
    EXPECT_NE(tip.find(oxa->pOxaInput->keyNames[key], at), std::string::npos) << tip;
    EXPECT_EQ(tip.find('%'), std::string::npos) << tip;
    // A translation's stray places stay as written and read nothing.
    const char** slot = &oxa->pLanguage->texts[oxa->pLanguage->currentLanguage][tid::TIPSATELLITEFIREREMINDER];
    const char* honest = *slot;
    *slot = "%n%d %s";
    EXPECT_EQ(WaveSafebox::reminderTip(),
              std::string("%n%d ") + oxa->pLanguage->getText(tid::ENUMCONTROLSMOUSEBUTTON0 + 2));
    *slot = honest;
  }
}

// Dave remarks on the find in the third chapter alone, and only in a game on one computer;
// the script draws the same either way.
TEST(WaveSafeboxTips, ThirdChapterAloneHasTheShipRemarkOnTheBox) {
  const wavetest::ShipLines rows[] = {
      {.wave = 18, .start = 0},
      {.wave = 28, .start = tid::BUBBLESAFEBOX},
      {.wave = 108, .start = 0},
  };
  for (const wavetest::ShipLines& row : rows) wavetest::expectTheShipsLinesInALocalGameOnly(row);
}
