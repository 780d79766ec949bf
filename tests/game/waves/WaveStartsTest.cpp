// The start behaviours that several wave classes share, on a server and two clients: each runs
// the base start (scroll speed, banner) and then sets the zoom by the class's rule and the
// wave's variant, and shows the safe-zone ring at the centre on the clients alone.
#include <gtest/gtest.h>

#include <vector>

#include "WaveField.h"
#include "engine/core/ChildIterator.h"
#include "game/hud/GameHud.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace wavetest {

// A wave whose start is the shared behaviour its copies are told, recording the strips it
// is asked to show.
class SharedStartWave : public Wave {
  OXA_DECLARE_CLASS()
  enum Start { WITH_STRIP, WITH_STRIP_ZOOM_VARIANT1, ZOOM_VARIANT1, ZOOMED };
  void local_startWave() override {
    switch (start) {
      case WITH_STRIP: WaveStarts::startWaveWithWarningStrip(this); break;
      case WITH_STRIP_ZOOM_VARIANT1: WaveStarts::startWaveWithWarningStripZoomVariant1(this); break;
      case ZOOM_VARIANT1: WaveStarts::startWaveZoomVariant1(this); break;
      case ZOOMED: WaveStarts::startWaveZoomed(this); break;
    }
  }
  void local_createWave() override {}
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafeZone) override {
    strips.push_back({x, y, z, radius, bSafeZone});
    Wave::local_showWarningStrip(x, y, z, radius, bSafeZone);
  }
  struct Strip {
    float x, y, z, radius;
    bool bSafeZone;
  };
  std::vector<Strip> strips;
  Start start = WITH_STRIP;
};

RuntimeClass oxaClass_SharedStartWave(RuntimeClass::hiddenName(0x7e574101u), 0x7e574101u,
                                      makeRegisteredObject<SharedStartWave>, Wave::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(SharedStartWave)

}  // namespace wavetest

using wavetest::SharedStartWave;

namespace {

int glyphs(OxaBase* messenger) {
  int n = 0;
  for (ChildIterator it(messenger, 4); !it.bEnd; it.advance()) ++n;
  return n;
}

}  // namespace

// Per behaviour and variant: the zoom the start leaves for the controller, and whether the
// clients (never the server) were asked for the safe ring of radius 100 at the centre. The
// base start ran first in every case: the scroll speed of the planet's third wave and the
// title on the clients' banner.
TEST(WaveSharedStart, ZoomAndSafeZoneFollowTheBehaviourAndTheVariant) {
  const struct {
    const char* name;
    SharedStartWave::Start start;
    int32_t variant;
    float zoom;
    bool bStrip;
  } cases[] = {
      {"strip, variant 0", SharedStartWave::WITH_STRIP, 0, 1.0f, true},
      {"strip, variant 1", SharedStartWave::WITH_STRIP, 1, 1.0f, true},
      {"strip and zoom, variant 0", SharedStartWave::WITH_STRIP_ZOOM_VARIANT1, 0, 1.0f, true},
      {"strip and zoom, variant 1", SharedStartWave::WITH_STRIP_ZOOM_VARIANT1, 1, 1.5f, true},
      {"strip and zoom, variant 2", SharedStartWave::WITH_STRIP_ZOOM_VARIANT1, 2, 1.0f, true},
      {"zoom, variant 0", SharedStartWave::ZOOM_VARIANT1, 0, 1.0f, false},
      {"zoom, variant 1", SharedStartWave::ZOOM_VARIANT1, 1, 1.5f, false},
      {"zoomed, variant 0", SharedStartWave::ZOOMED, 0, 1.5f, false},
      {"zoomed, variant 1", SharedStartWave::ZOOMED, 1, 1.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveField f(2);
    SharedStartWave* w = nullptr;
    f.h.asServer([&] {
      GameController::setWave(f.gc, 2);
      w = new SharedStartWave();
      f.h.server->registerObject(w);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
      Wave::setVariant(w, c.variant);
    });
    f.h.frames(2);
    // As the class's constructor would, on every peer.
    for (SharedStartWave* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      ASSERT_EQ(copy->variant, c.variant);
      copy->start = c.start;
      copy->titleText = tid::WAVESPIRAL;
    }
    f.h.asServer([&] { Wave::startWave(w); });
    f.h.frames(2);
    for (SharedStartWave* copy : f.copies(w)) {
      EXPECT_FLOAT_EQ(copy->zoom, c.zoom);
      EXPECT_FLOAT_EQ(copy->starfieldSpeed, 75.0f);
    }
    EXPECT_TRUE(w->strips.empty()) << "the server shows no strip";
    for (auto& client : f.h.clients) {
      SharedStartWave* copy = f.h.on(*client, w);
      ASSERT_EQ(copy->strips.size(), c.bStrip ? 1u : 0u);
      if (c.bStrip) {
        EXPECT_EQ(copy->strips[0].x, 0.0f);
        EXPECT_EQ(copy->strips[0].y, 0.0f);
        EXPECT_EQ(copy->strips[0].z, 0.0f);
        EXPECT_EQ(copy->strips[0].radius, 100.0f);
        EXPECT_TRUE(copy->strips[0].bSafeZone);
      }
      ControllerHud* hud = f.h.rootOf(*client)->gameController->hud;
      EXPECT_GT(glyphs(hud->messenger(2)), 0) << "the base start's banner";
      // Nothing of the strip is registered: the next ids agree.
      EXPECT_EQ(client->nextObjectUID, f.h.server->nextObjectUID);
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}
