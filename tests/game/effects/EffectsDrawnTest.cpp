// Every effect drawable drawn through the real graphics path and read back: one pixel per kind
// at a known moment of its life, checking that it lands where it should, in its colour and at
// the opacity that moment gives it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "EffectsFixture.h"
#include "engine/core/GameRandom.h"
#include "engine/media/OxaGraphics.h"
#include "game/effects/AnimatedParticle.h"
#include "game/beams/ArcDrawable.h"
#include "game/quads/CroppedQuad.h"
#include "game/effects/DebrisParticle.h"
#include "game/quads/EffectQuad.h"
#include "game/effects/EggBreak.h"
#include "game/effects/EnergyParticle.h"
#include "game/effects/ExplosionRing.h"
#include "game/effects/FeatherParticle.h"
#include "game/effects/FlareSprite.h"
#include "game/effects/GlintParticle.h"
#include "game/effects/GlyphSprite.h"
#include "game/quads/GridQuad.h"
#include "game/effects/HudMarker.h"
#include "game/effects/ExhaustEmitter.h"
#include "game/quads/RingQuad.h"
#include "game/effects/SmokePuff.h"
#include "game/effects/SparkFlare.h"
#include "game/effects/SparkParticle.h"
#include "game/effects/SpeechBubble.h"
#include "game/effects/SpinningDebris.h"
#include "game/effects/StreakParticle.h"
#include "game/quads/StripQuad.h"
#include "game/effects/VentParticle.h"
#include "game/beams/WarningBeam.h"
#include "game/effects/WarningStrip.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

class EffectsDrawnTest : public EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    for (const char* name : {"eggBreak", "feather"}) engine->pResourceManager->addResource(name, white);
    for (const char* name : {"glint:0", "particleVent:0", "spark:1"})
      engine->pResourceManager->addResource(name, white->skins[0]);
  }
  Quad* whiteQuad() { return static_cast<Quad*>(white->skins[0]); }
  // A plain drawable showing an owned skin.
  static std::unique_ptr<Renderable> showing(Skin* skin, uint32_t colour) {
    auto r = std::make_unique<Renderable>();
    r->pSkin = skin;
    r->bOwnsSkin = true;
    r->color = colour;
    r->updateXform();
    return r;
  }
};

struct Kind {
  const char* name;
  std::function<std::unique_ptr<Renderable>()> make;
  double seconds;  // of ticks before the draw, in steps of 1/64 s
  float x, y;      // the world point read back
  uint32_t pixel;  // on the black screen: the colour times its opacity
};

}  // namespace

TEST_F(EffectsDrawnTest, EachKindDrawsItsColourWhereAndWhenItShould) {
  const Kind kinds[] = {
      {"animated particle",
       [&] { return std::make_unique<AnimatedParticle>(20, 10, 0, 0, 0, 1, 0xFF3080C0, white, 1.0); }, 0.5, 20, 10,
       0xFF3080C0},
      // Half its life: the glint's alpha of 0x80 halves its colour.
      {"glint", [&] { return std::make_unique<GlintParticle>(-30, 0, 0, 0, 0, 0x80FF8040, 1.0); }, 0.5, -30, 0,
       0xFF804020},
      // The head has eased 75 of 100 units out, the tail 54.7: the streak spans x 54.7 to 75.
      {"streak", [&] { return std::make_unique<StreakParticle>(whiteQuad(), 0, 0, 0, 100, 0, 0xFF00FF00, 1.0); },
       0.5, 65, 0, 0xFF00FF00},
      {"spark flare", [&] { return std::make_unique<SparkFlare>(0, 0, 40, 0, 10, 20, 0, PI, 0xFFFF00FF, 2.0f, 1.0); },
       0.1, 0, 40, 0xFFFF00FF},
      {"debris", [&] { return std::make_unique<DebrisParticle>(white, 0, -40, 0, 0, 0, 1, false, 1.0, 0); }, 0.1, 0,
       -40, 0xFFFFFFFF},
      // A quarter of its fall: the head is 75 units out, the tail still at 100.
      {"energy", [&] { return std::make_unique<EnergyParticle>(whiteQuad(), 0, 0, 0, 100, PI / 2); }, 0.125, 0, 85,
       0xFFFFFFFF},
      // An eighth of its life: half way from yellow to red.
      {"smoke puff", [&] { return std::make_unique<SmokePuff>(50, 50, 0, 0, 0, 1, white, 1.0); }, 0.125, 50, 50,
       0xFFFF8000},
      {"curved spark",
       [&] { return std::make_unique<SparkParticle>(whiteQuad(), 0, 0, 0, PI / 2, 100, 1, 1.0); }, 0.5, 0, 50,
       0xFFFFFFFF},
      // Half way: the disc has eased out to 75 units with no hole yet, at alpha 255 x 0.75.
      {"explosion ring",
       [&] { return std::make_unique<ExplosionRing>(whiteQuad(), 0, 0, 0, 0xFFFFFFFF, 100, 0.5, 1.0); }, 0.5, 30, 0,
       0xFFBFBFBF},
      // A quarter second into its fade-in: alpha 127 on the band at the radius.
      {"warning strip",
       [&] {
         auto w = std::make_unique<WarningStrip>(0, 0, 0, 100, 0xFF00FF00, "");
         w->destroyChildren();  // the label needs the game's fonts; the band is what is read
         return w;
       },
       17 / 64.0, 0, 100, 0xFF007F00},  // the tick that finds 0.25 s elapsed
      {"flare", [&] { return std::make_unique<FlareSprite>(whiteQuad(), -50, -50, 0, 0xFFFF0000, 1.0f, 1.0); }, 0.01,
       -50, -50, 0xFFFF0000},
      // Frame 4 of 10 half way through; the texture's frames are all white.
      {"egg break",
       [&] {
         auto e = std::make_unique<EggBreak>(-60, 30, 0);
         e->speed = 1;
         return e;
       },
       0.5, -60, 30, 0xFFFFFFFF},
      {"small feather",
       [&] {
         auto f = std::make_unique<FeatherParticle>(0, 0, 0, 0, 0, 2);
         f->lifetime = 2;
         f->swayPhase = PI / 2;  // no sway at all: cos stays near 0 for the first tick
         return f;
       },
       0.01, 0, 0, 0xFFFFDB6A},
      {"vent puff",
       [&] {
         auto v = std::make_unique<VentParticle>(0, 0, 0, 100, 0, 0xFF00FFFF, 1.0);
         v->spin = PI / 2 - 2.0f;  // reaches pi/2 half way: 10 above the point 75 along
         return v;
       },
       0.5, 75, 10, 0xFF00FFFF},
      {"spinning debris",
       [&] { return std::make_unique<SpinningDebris>(whiteQuad(), 100, 0, 0, 0, 0, 0); }, 0.01, 100, 0, 0xFFCCCCCC},
      // A quarter second into its flight: stretched 2.75 times, 16 right of its anchor, alpha 191.
      {"glyph",
       [&] {
         auto g = std::make_unique<GlyphSprite>(font->symbol('a').pQuad, 0, 0, 0, 0, 2);
         g->color = 0xFFFFFFFF;
         return g;
       },
       0.125, 30, -8, 0xFFBFBFBF},
      {"grid quad",
       [&] {
         auto* grid = new GridQuad(4, 2);
         grid->setFromSkin(*whiteQuad());
         grid->rebuild(100, 10, 30);
         return showing(grid, 0xFF8080FF);
       },
       0, 40, 10, 0xFF8080FF},
      {"strip quad",
       [&] {
         auto* strip = new StripQuad(3);
         strip->setSkin(*whiteQuad());
         strip->setShape(100, 10, 30);
         return showing(strip, 0xFF40FF40);
       },
       0, 40, -10, 0xFF40FF40},
      {"ring quad",
       [&] {
         auto* ring = new RingQuad(32);
         ring->setSkin(*whiteQuad(), 1);
         ring->setRadii(60, 40);
         return showing(ring, 0x80FFFFFF);
       },
       0, 0, -50, 0xFF808080},
      {"cropped quad",
       [&] {
         auto* crop = new CroppedQuad();
         crop->attachSource(whiteQuad());
         crop->crop(8, 8);  // 8 off each end; the right edge sits on the position
         return showing(crop, 0xFFFF8080);
       },
       0, -16, 0, 0xFFFF8080},
      {"effect quad",
       [&] {
         auto* q = new EffectQuad();
         q->copyFrom(*whiteQuad());
         return showing(q, 0xFF2040FF);
       },
       0, 0, 0, 0xFF2040FF},
      {"arc", [&] {
         auto a = std::make_unique<ArcDrawable>(whiteQuad(), 100, PI / 4);
         a->color = 0xFFFFFF00;
         return a;
       }, 0.01, 80, 0, 0xFFFFFF00},
      {"warning beam", [&] {
         auto b = std::make_unique<WarningBeam>(whiteQuad(), 0);
         b->color = 0xFFFF0000;
         return b;
       }, 0.01, 0, 0, 0xFFFF0000},
      {"speech bubble", [&] {
         auto b = std::make_unique<SpeechBubble>(0, false);
         b->font = font.get();
         b->show("hi", 300, 0);
         b->position = Vector3(-100, 100, 0);
         b->updateXform();
         return b;
       }, 0.01, -98, 102, 0xFFFFFFFF},
      // Slid in: at its base after half a second.
      {"hud marker", [&] {
         auto m = std::make_unique<HudMarker>("", "", 0xFF00FF80, 1);
         m->base = Vector3(100, -100, 0);
         return m;
       }, 0.5, 100, -100, 0xFF00FF80},
  };
  for (const Kind& k : kinds) {
    seedGameRandom(1);
    gfx->clear(0xFF000000);
    std::unique_ptr<Renderable> r = k.make();
    for (int i = 0; i < int(k.seconds * 64 + 0.5); ++i) r->tick(0, 1.0 / 64);
    r->render();
    auto img = grab();
    const uint32_t got = at(*img, 400 + int(k.x), 300 - int(k.y));
    EXPECT_TRUE(near(got, k.pixel, 3)) << k.name << ": " << std::hex << got << " at " << k.x << "," << k.y;
  }
  // The exhaust's puffs sit on one nozzle at ages of their own: the pixel there is their colour
  // through every puff's opacity in turn.
  gfx->clear(0xFF000000);
  ExhaustEmitter jet;
  jet.position = Vector3(-100, -100, 0);
  jet.width = 0;
  jet.speed = 0;
  jet.colour = 0xFF00FF00;
  for (ExhaustPuff& p : jet.puffs) p.pSkin = whiteQuad();
  for (int i = 0; i < 64; ++i) jet.tick(0, 1.0 / 64);
  float uncovered = 1;
  for (const ExhaustPuff& p : jet.puffs)
    if (!p.bDontRender) uncovered *= 1 - float(p.color >> 24) / 255;
  jet.render();
  const uint32_t g = uint32_t(255 * (1 - uncovered));
  EXPECT_GT(g, 0x40u);
  auto img = grab();
  EXPECT_TRUE(near(at(*img, 300, 400), 0xFF000000u | g << 8, 4)) << std::hex << at(*img, 300, 400) << " " << g;
}
