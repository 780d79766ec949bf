#pragma once
// The wave a row plays as every peer has it: its class, its title alone (no header, no
// subtitle), its variant and zoom, whether it is a boss wave and whether it offers the clean
// sweep; what else a test reads of it, it reads in `more` on each peer's copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "WaveField.h"
#include "WaveProbe.h"

namespace wavetest {

struct WaveLook {
  int32_t title;
  int32_t variant = 0;
  float zoom = 1.0f;
  bool bBoss = false;
  bool bKillBonus = true;
};

template <class W>
void expectWaveOnEveryPeer(WaveField& f, const WaveLook& look, const std::function<void(W*)>& more = nullptr) {
  for (W* w : wavesOnEveryPeer<W>(f)) {
    ASSERT_NE(w, nullptr) << "the row plays its own class";
    EXPECT_EQ(w->titleText, look.title);
    EXPECT_EQ(w->headerText, 0);
    EXPECT_EQ(w->subtitleText, 0);
    EXPECT_EQ(w->variant, look.variant);
    EXPECT_EQ(w->zoom, look.zoom);
    EXPECT_EQ(w->bBoss, look.bBoss);
    EXPECT_EQ(w->bKillBonus, look.bKillBonus) << "the clean sweep offered or not";
    if (more) more(w);
  }
}

}  // namespace wavetest
