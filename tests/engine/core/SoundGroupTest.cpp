/*
 * Checks a group that picks one of its member sounds at random and limits how often they start.
 * addSound stores a pointer entry for the sound and overwrites the sound's minInterval; pick
 * chooses an entry, records it in lastPicked and returns its sound, which the caller then plays
 * through a SoundChannel. The sounds are owned outside the group, so they must live as long as it
 * hands them out.
 */
#include "engine/core/SoundGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/GameRandom.h"
#include "engine/core/OxaBasePointer.h"
#include "engine/media/AudioTestEngine.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"

namespace audio = platform::audio;
using audiotest::AudioTestEngine;

TEST(SoundGroup, PickRules) {
  struct Case {
    int members;
    bool mayRepeat;
  };
  for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{5, false}}) {
    seedGameRandom(777);
    std::vector<std::unique_ptr<Sound>> sounds;
    SoundGroup group(0);
    for (int i = 0; i < c.members; ++i) {
      // The group keeps plain pointers, so each Sound sits on the heap, where its address stays
      // put as the vector grows.
      sounds.push_back(std::make_unique<Sound>());
      group.addSound(sounds.back().get());
    }
    std::map<Sound*, int> seen;
    int repeats = 0;
    Sound* previous = nullptr;
    for (int i = 0; i < 300; ++i) {
      Sound* s = group.pick();
      ASSERT_NE(s, nullptr);
      // previous starts null, so the first pick never counts; groups of three or five must give 0
      // repeats in 300 picks.
      repeats += s == previous;
      previous = s;
      ++seen[s];
      EXPECT_EQ(static_cast<OxaBasePointer*>(group.lastPicked)->pObject, s);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.members) << c.members;
    if (c.mayRepeat) EXPECT_GT(repeats, 0) << c.members;
    else EXPECT_EQ(repeats, 0) << c.members;
  }
}

TEST(SoundGroup, EntriesBelongToTheGroupAndTheSoundsDoNot) {
  Sound a, b;
  a.minInterval = b.minInterval = 9;
  {
    SoundGroup group(0.2);
    group.addSound(&a);
    group.addSound(&b);
    EXPECT_EQ(a.minInterval, 0.2);  // the group's interval becomes each member's
    EXPECT_EQ(BasicLink::count(&group.sounds), 2);
    auto* first = static_cast<OxaBasePointer*>(group.sounds.firstChild);
    EXPECT_EQ(first->pObject, &a);
    EXPECT_EQ(static_cast<OxaBasePointer*>(first->next)->pObject, &b);
    EXPECT_EQ(group.getRuntimeClass(), OxaBase::staticRuntimeClass());
  }
  EXPECT_EQ(b.minInterval, 0.2);  // still there after the group
}

TEST(SoundGroupDeathTest, EmptyGroupIsFatal) {
  // The threadsafe style runs the death test in a freshly started copy of the test program instead
  // of carrying on in a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SoundGroup group(0.1);
  EXPECT_EXIT(group.pick(), testing::ExitedWithCode(255),
              "Error: Assertion failed.\n Statement: !sounds.isEmpty\\(\\)\n Function: SoundGroup::pick\\(\\)");
}

using SoundGroupInterval = AudioTestEngine;

TEST_F(SoundGroupInterval, AtMostOneStartPerInterval) {
  startClock();
  advance(10);
  startAudio();
  mixHere();
  writeFile("hit.ogg", testsupport::oggTone(1, 22050, 441, 0.25f, 2205));
  Sound hit1("hit.ogg", 0, 4), hit2("hit.ogg", 0, 4), hit3("hit.ogg", 0, 4);
  SoundGroup group(0.1);
  for (Sound* s : {&hit1, &hit2, &hit3}) group.addSound(s);
  // Each pick is played at once, as the game's helpers do.
  auto pickAndPlay = [&] {
    SoundChannel channel(group.pick());
    channel.play();
    return audio::channelIsActive(channel.hChannel) == audio::ACTIVE_PLAYING;
  };
  struct Step {
    double after;  // seconds since the previous step
    bool sounds;
  };
  // With a start at 0 s, the attempts at 0.05 and 0.07 are refused and the one at 0.101 sounds. It
  // comes just 0.031 after a refusal, so a refused attempt does not restart the interval.
  for (const Step& s : {Step{0, true}, Step{0.05, false}, Step{0.02, false}, Step{0.031, true}, Step{0.0, false},
                        Step{0.15, true}, Step{0.5, true}}) {
    advance(s.after);
    EXPECT_EQ(pickAndPlay(), s.sounds) << "after " << s.after;
  }

  // An interval of 0 lets every pick through.
  SoundGroup free(0);
  // Adding the sounds again sets their minInterval to 0, replacing the 0.1 from the first group.
  for (Sound* s : {&hit1, &hit2, &hit3}) free.addSound(s);
  for (int i = 0; i < 5; ++i) {
    SoundChannel channel(free.pick());
    channel.play();
    EXPECT_EQ(audio::channelIsActive(channel.hChannel), audio::ACTIVE_PLAYING) << i;
  }
}
