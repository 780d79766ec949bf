/*
 * Checks that a looping sound starts for a client role, fades when it is replaced or its holder is
 * destroyed, and stops responding once let go. The fixture brings up a silent audio device and
 * makes a local role current. Tests then start sounds, advance time by mixing a chosen number of
 * frames, and read volume, pan and frequency back through the raw channel handle. Handles are
 * copied out first because the LoopingSound drops or replaces its channel while the old handle is
 * still being examined.
 */
#include "game/effects/LoopingSound.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/RemoteCallRole.h"
#include "engine/media/AudioTestEngine.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "game/core/ScreenScaleSource.h"

namespace audio = platform::audio;
using audiotest::AudioTestEngine;
using testsupport::oggTone;

namespace {

float attribute(uint32_t handle, uint32_t which) {
  // A sentinel outside the values expected here, so a read that writes nothing cannot pass for a
  // real volume, pan or frequency.
  float v = -99;
  audio::channelGetAttribute(handle, which, v);
  return v;
}

struct TestRole : RemoteCallRole {
  bool server = false;
  bool isServer() const override { return server; }
  void queueRPC(RPC*) override {}
  void unregisterObject(OxaBase*) override {}
  void seedRandom(uint32_t) override {}
  OxaBase* findObject(uint32_t) override { return nullptr; }
};

// An effect of the tree that hums while it lives, as beams and engines do.
struct HummingEffect : OxaBase {
  // Held by value, so destroying the effect by any route also runs the sound's destructor.
  LoopingSound hum;
};

struct FixedScale : ScreenScaleSource {
  float s = 1;
  float screenScale() const override { return s; }
};

// Audio mixed on the silent device, a client role, and a looping one-second tone.
class LoopingSoundTest : public AudioTestEngine {
 protected:
  void SetUp() override {
    AudioTestEngine::SetUp();
    startClock();
    advance(10);
    startAudio();
    mixHere();
    // Written before the Sound is built, which names the same file.
    writeFile("hum.ogg", oggTone(1, 22050, 441, 0.25f, 22050));
    hum = std::make_unique<Sound>("hum.ogg", SOUND_LOOP, 4);
    // Preset to true so that a start which failed to put the flag back would be noticed.
    role.bExecutesOnServer = true;
    THEROLE = &role;
  }
  void TearDown() override {
    // The static pointer may refer to a scale on the finished test's stack; clearing it keeps the
    // next test from reading a dead object.
    LoopingSound::scaleSource = nullptr;
    THEROLE = nullptr;
    hum.reset();
    AudioTestEngine::TearDown();
  }
  bool playing(uint32_t handle) { return audio::channelIsActive(handle) == audio::ACTIVE_PLAYING; }
  // Plays a quarter second less a little, checks the handle still sounds, then the rest.
  void expectFadesOutOverAQuarterSecond(uint32_t handle, const char* how) {
    EXPECT_TRUE(audio::channelIsSliding(handle, audio::ATTRIB_VOL)) << how;
    // At 22050 frames a second the fade ends near frame 5512: this stops at 5462, still sounding,
    // and the next 100 reach 5562, past the end.
    mix(22050 / 4 - 50);
    EXPECT_TRUE(playing(handle)) << how << ": fades rather than cuts off";
    mix(100);
    EXPECT_FALSE(playing(handle)) << how << ": silent after the fade";
  }
  TestRole role;
  std::unique_ptr<Sound> hum;
};

}  // namespace

TEST_F(LoopingSoundTest, StartsOnlyOnAClientAndRestoresTheRoleFlag) {
  role.server = true;
  LoopingSound onServer;
  onServer.start(hum.get(), 0, 0, 0, 1, 0);
  EXPECT_EQ(onServer.channel, nullptr) << "the server plays no sounds";
  role.server = false;
  LoopingSound s;
  s.start(hum.get(), 200, 0, 0, 2, 0);
  ASSERT_NE(s.channel, nullptr);
  EXPECT_TRUE(role.bExecutesOnServer) << "restored after the client-only start";
  EXPECT_TRUE(playing(s.channel->hChannel));
  EXPECT_FLOAT_EQ(attribute(s.channel->hChannel, audio::ATTRIB_VOL), 1.0f) << "full volume without fade-in";
  EXPECT_FLOAT_EQ(attribute(s.channel->hChannel, audio::ATTRIB_FREQ), 44100.0f);
  EXPECT_FLOAT_EQ(attribute(s.channel->hChannel, audio::ATTRIB_PAN), 0.5f) << "panned by the unscaled x";
  LoopingSound fading;
  fading.start(hum.get(), 0, 0, 0, 1, 2.0);
  EXPECT_FLOAT_EQ(attribute(fading.channel->hChannel, audio::ATTRIB_VOL), 0.0f) << "rises from silence";
  EXPECT_TRUE(audio::channelIsSliding(fading.channel->hChannel, audio::ATTRIB_VOL));
  // One second of a two-second fade from 0 to 1 gives 0.5.
  mix(22050);
  EXPECT_NEAR(attribute(fading.channel->hChannel, audio::ATTRIB_VOL), 0.5f, 0.02f) << "half way after a second";
}

TEST_F(LoopingSoundTest, ASecondStartFadesTheFirstOutAndHoldsOnlyTheSecond) {
  LoopingSound s;
  s.start(hum.get(), 0, 0, 0, 1, 0);
  // Read before the second start, after which s.channel refers to the new channel.
  const uint32_t first = s.channel->hChannel;
  s.start(hum.get(), 0, 0, 0, 1, 0);
  ASSERT_NE(s.channel, nullptr);
  const uint32_t second = s.channel->hChannel;
  EXPECT_NE(first, second);
  EXPECT_FALSE(audio::channelIsSliding(second, audio::ATTRIB_VOL));
  expectFadesOutOverAQuarterSecond(first, "the replaced channel");
  EXPECT_TRUE(playing(second));
}

// The fault: an effect's hum must end with the effect, whichever way the effect goes: deleted
// by its owner, destroyed with its parent's children, or removing itself in the tree's walk.
TEST_F(LoopingSoundTest, TheSoundOfAnEffectEndsHoweverTheEffectIsDestroyed) {
  auto startHum = [&](HummingEffect* e) {
    e->hum.start(hum.get(), 0, 0, 0, 1, 0);
    return e->hum.channel->hChannel;
  };
  {
    auto* e = new HummingEffect();
    const uint32_t h = startHum(e);
    delete e;
    expectFadesOutOverAQuarterSecond(h, "deleted");
  }
  {
    OxaBase layer;
    auto* e = new HummingEffect();
    layer.addChild(e);
    const uint32_t h = startHum(e);
    layer.destroyChildren();
    expectFadesOutOverAQuarterSecond(h, "destroyed with its layer's children");
  }
  {
    OxaBase layer;
    auto* e = new HummingEffect();
    layer.addChild(e);
    const uint32_t h = startHum(e);
    // Marking alone destroys nothing; the layer's next tick unlinks and deletes the child.
    e->bDeleted = true;
    layer.tick(0, 0.01);
    EXPECT_EQ(layer.getFirstChild(), nullptr);
    expectFadesOutOverAQuarterSecond(h, "removed by the tree's walk");
  }
  {
    // Declared outside the inner scope so the handle outlives the layer, whose destructor takes
    // the effect with it.
    uint32_t h = 0;
    {
      OxaBase layer;
      auto* e = new HummingEffect();
      layer.addChild(e);
      h = startHum(e);
    }
    expectFadesOutOverAQuarterSecond(h, "its layer destroyed");
  }
}

TEST_F(LoopingSoundTest, PanFollowsTheScreenScaleAndStoppedSoundIgnoresCalls) {
  FixedScale scale;
  LoopingSound::scaleSource = &scale;
  // Zoom 1 with the camera at -400 on an 800-wide screen: a world unit is a pixel.
  EXPECT_FLOAT_EQ(ScreenScaleSource::fromZoom(800, 1.0f, -400.0f), 1.0f);
  // 801 / 2 is cut to 400, and 400 * 2 / 400 = 2; a half width of 400.5 would give 2.0025.
  EXPECT_FLOAT_EQ(ScreenScaleSource::fromZoom(801, 2.0f, -400.0f), 2.0f) << "the half width is whole";
  LoopingSound s;
  s.start(hum.get(), 0, 0, 0, 1, 0);
  const uint32_t h = s.channel->hChannel;
  struct Case {
    float s, x, pan;
  };
  // Pan is x times scale over 400, limited to 1: 2 * 100 / 400 = 0.5, while 4 * 300 / 400 = 3
  // becomes 1.
  for (const Case& c : {Case{1, 200, 0.5f}, Case{2, 100, 0.5f}, Case{0.5f, -400, -0.5f}, Case{4, 300, 1.0f}}) {
    scale.s = c.s;
    s.updatePan(c.x, 10, 0);
    EXPECT_FLOAT_EQ(attribute(h, audio::ATTRIB_PAN), c.pan) << c.s << " " << c.x;
  }
  s.setFrequency(0.5f, 0);
  EXPECT_FLOAT_EQ(attribute(h, audio::ATTRIB_FREQ), 11025.0f);
  s.stop(0);
  EXPECT_EQ(s.channel, nullptr);
  EXPECT_FLOAT_EQ(attribute(h, audio::ATTRIB_VOL), 0.0f) << "a stop without fade drops the volume at once";
  // The scale is still 4 and the pan 1, so a call that got through would show as a negative pan,
  // or as 44100 for the frequency.
  s.updatePan(-400, 0, 0);
  s.setFrequency(2, 0);
  s.stop(1);
  EXPECT_FLOAT_EQ(attribute(h, audio::ATTRIB_PAN), 1.0f) << "the let-go channel is left alone";
  EXPECT_FLOAT_EQ(attribute(h, audio::ATTRIB_FREQ), 11025.0f);
  EXPECT_EQ(s.channel, nullptr);
}
