// The first two waves flown by the scripted pilots on machines of different speeds: the server
// at 60 frames a second, one client at 37, the other at 144 with a long frame now and then.
// What the peers must agree on (the objects, their states, the scores, the generators) may not
// depend on the frame rate, so once a wave's numbers are booked and the field has come to rest
// they hold the same, as at one frame rate. Flown once as the waves are written, and once with
// each wave's timing varied by a seeded draw, so that the agreement does not rest on where the
// waves' moments happen to fall among the peers' frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ScriptedPilot.h"
#include "WaveField.h"
#include "WaveProbe.h"
#include "game/session/PlayerInfo.h"

using wavetest::ScriptedPilot;
using wavetest::WaveField;

namespace {

constexpr double SERVER_FRAME = 1.0 / 60.0;
constexpr double FAST = 1.0 / 144.0;
const std::vector<std::vector<double>> CLIENT_FRAMES = {
    {1.0 / 37.0}, {FAST, FAST, FAST, FAST, FAST, FAST, FAST, FAST, 1.0 / 15.0}};

// A wave's timing varied: it starts this many server frames later, the ships already flying,
// and each client's frames fall out of step with the server's by the part of a frame its lead
// is long.
struct TimingVariation {
  int laterFrames = 0;
  std::vector<double> leads;
};

// From the generator's own numbers, which every standard library draws alike.
TimingVariation drawVariation(std::mt19937& seeded) {
  TimingVariation v;
  v.laterFrames = 1 + int(seeded() % 120u);
  for (const std::vector<double>& cycle : CLIENT_FRAMES)
    v.leads.push_back((0.05 + 0.9 * double(seeded()) / 4294967296.0) * cycle.front());
  return v;
}

// The first two waves flown, each with its variation if one is given (none: as written).
void flyFirstTwoWaves(const std::vector<TimingVariation>& variations) {
  WaveField f(2);
  f.giveShips();
  ScriptedPilot pilot(f.h);
  int32_t scored = 0;
  for (int32_t wave : {0, 1}) {
    SCOPED_TRACE(wave);
    const TimingVariation v = size_t(wave) < variations.size() ? variations[size_t(wave)] : TimingVariation{};
    f.h.setFrameTimes(SERVER_FRAME, CLIENT_FRAMES, v.leads);
    f.h.frames(v.laterFrames);
    ASSERT_TRUE(f.play(wave));
    ASSERT_TRUE(f.flyUntilWon(pilot, 240.0)) << "still in state " << f.gc->state << " with "
                                             << f.gc->primaryEnemies << " enemies";
    EXPECT_DOUBLE_EQ(f.h.server->dt, SERVER_FRAME);
    EXPECT_DOUBLE_EQ(f.h.clients[0]->dt, CLIENT_FRAMES[0][0]) << "each peer on its own frames";
    // Back on one frame time: each peer's clock of a state runs from the frame it took the
    // change in, a part of its own frame apart from the server's, so the comparison starts from
    // changes all take in the same frame. The controller books the wave and is held still; hands
    // off, the ships take the server's places, the last drops fall off the field and the
    // clients' own effects play out.
    f.h.shareFrameTimes();
    ASSERT_TRUE(f.runToState(9, 300));
    f.holdStill();
    f.settle();
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    wavetest::clearShots(f);
    int32_t total = 0;
    for (PlayerInfo* p : f.players()) {
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, p->score);
      total += p->score;
    }
    EXPECT_GT(total, scored) << "the pilots shot enemies of the wave";
    scored = total;
    for (GameController* copy : f.controllers()) {
      EXPECT_EQ(copy->wave, wave + 1);
      EXPECT_EQ(copy->waveStats.enemiesKilled, f.gc->waveStats.enemiesKilled);
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

}  // namespace

TEST(WavePilotFrameRates, FirstTwoWavesEndAlikeOnPeersOfThreeFrameRates) { flyFirstTwoWaves({}); }

TEST(WavePilotFrameRates, FirstTwoWavesEndAlikeWithTheirTimingVariedBySeed) {
  std::mt19937 seeded(78);
  const std::vector<TimingVariation> variations{drawVariation(seeded), drawVariation(seeded)};
  flyFirstTwoWaves(variations);
}
