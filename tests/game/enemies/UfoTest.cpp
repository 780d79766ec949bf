// UFOs in play on a server and its clients: each kind's hit points by planet, points, damage
// factors and drops; the second stage from exactly half the hit points with its pilot frame,
// harder rocking and the clients' glass; the death's wreck and pilot held for the wave; the
// bomber's aimed egg (none without a ship), the zapper's two bolts (only for kind 0, and never
// on the introduction zapper's own timer) and the beamer's warning line and beam.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "UfoField.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "game/beams/WarningBeam.h"
#include "game/core/GameResources.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Egg.h"
#include "game/enemies/Viruvor.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/projectiles/BulletBolt.h"
#include "game/projectiles/BulletTaper.h"
#include "platform/window/MainWindow.h"

using enemytest::UfoField;
using sessiontest::TestGameObject;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Skin* pilot(int i) { return findSkin(("ufoPilot:" + std::to_string(i)).c_str()); }

struct Kind {
  const char* name;
  Ufo* (*make)(UfoField&);
  int32_t hitPoints[3];  // planets 0, 5 and 11
  int32_t points;
  uint32_t weak;
  int pilotFrame;  // the intact stage's; the damaged one follows it
  bool bTableA;
};

template <class T>
Ufo* makeKind(UfoField& f) {
  return f.makeUfo<T>({0, 100, 0});
}

const Kind KINDS[] = {
    {"bomber", &makeKind<UfoBomber>, {1000, 2000, 3200}, 5000, 0x08, 4, true},
    {"zapper", &makeKind<UfoZapper>, {500, 1500, 2700}, 2500, 0x08, 2, true},
    {"intro zapper", &makeKind<UfoZapperIntro>, {500, 1500, 2700}, 2500, 0x08, 2, true},
    {"beamer", &makeKind<UfoBeamer>, {1500, 2750, 4250}, 9999, 0x04, 0, false},
};

}  // namespace

// Each kind's table on every peer: hit points by planet, points, what it is weak to (x 1.25)
// and what it resists (x 0.85, the satellites' glop), the pilot frame, and the drops: table A
// for the bomber and zappers, one sure coin for the beamer.
TEST(UfoTable, HitPointsPointsFactorsAndDropsByKindAndPlanet) {
  const int32_t planets[] = {0, 5, 11};
  for (const Kind& k : KINDS) {
    for (int p = 0; p < 3; ++p) {
      UfoField f(1);
      f.gc->planet = planets[p];
      for (GameController* gc : f.controllers()) gc->planet = planets[p];
      Ufo* ufo = k.make(f);
      for (Ufo* copy : f.copies(ufo)) {
        EXPECT_EQ(copy->maxHitPoints, k.hitPoints[p]) << k.name << " planet " << planets[p];
        EXPECT_EQ(copy->hitPoints, k.hitPoints[p]) << k.name << " planet " << planets[p];
        EXPECT_EQ(copy->basePoints, k.points) << k.name;
        EXPECT_EQ(copy->weakKinds, k.weak) << k.name;
        EXPECT_EQ(copy->resistantKinds, 0x80u) << k.name;
        EXPECT_EQ(copy->pSkin, pilot(k.pilotFrame)) << k.name;
        EXPECT_TRUE(copy->bMayCarryKey) << k.name;
        EXPECT_EQ(BasicLink::count(&copy->hitSpheres), 1) << k.name;
      }
      const float tableA[Enemy::DROP_KINDS] = {0.02f, 0.02f, 0, 0, 0, 0, 0, 0, 0.02f, 0.025f, 0.033333335f, 0, 0, 0, 0,
                                               0.05f, 0};
      for (int d = 0; d < Enemy::DROP_KINDS; ++d) {
        const float want = k.bTableA ? tableA[d] : (d == 6 ? 1.0f : 0.0f);
        EXPECT_EQ(ufo->dropChance[size_t(d)], want) << k.name << " drop kind " << d;
        EXPECT_EQ(ufo->dropCount[size_t(d)], want > 0 ? 1 : 0) << k.name << " drop kind " << d;
      }
    }
  }
}

// A hit of 100 deals 125 of the kind the UFO is weak to, 85 of the glop and 100 of others.
TEST(UfoTable, DamageFactorsByKind) {
  for (const Kind& k : KINDS) {
    UfoField f(1);
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
    Ufo* ufo = k.make(f);
    int32_t hp = ufo->hitPoints;
    const struct {
      int32_t kind, dealt;
    } hits[] = {{int32_t(k.weak), 125}, {0x80, 85}, {0x02, 100}, {k.weak == 0x08 ? 0x04 : 0x08, 100}};
    for (const auto& h : hits) {
      f.hit(ufo, ships[0], 100, h.kind);
      f.frames(1);
      hp -= h.dealt;
      for (Ufo* copy : f.copies(ufo)) EXPECT_EQ(copy->hitPoints, hp) << k.name << " kind " << h.kind;
    }
    f.run(3.0);  // the clients' own glass, which sits in their layers, plays out
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Planet 0's bomber has 1000 hit points: at 501 it is still whole, at exactly 500 it turns to
// its damaged pilot on every peer, rocks four times as hard, and the clients alone shed glass
// once; a further hit in the stage sheds nothing more.
TEST(UfoStage, TheSecondStageBeginsAtExactlyHalf) {
  UfoField f(1);
  const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}});
  UfoBomber* ufo = f.makeUfo<UfoBomber>({0, 100, 0});
  auto bursts = [&] {
    std::vector<int> n;
    for (GameController* gc : f.controllers()) n.push_back(UfoField::count<ParticleBurst>(gc->topEffectLayer));
    return n;
  };
  const std::vector<int> before = bursts();
  f.hit(ufo, ships[0], 499);
  f.frames(1);
  for (UfoBomber* copy : f.copies(ufo)) {
    EXPECT_EQ(copy->hitPoints, 501);
    EXPECT_EQ(copy->damageStage, 0);
    EXPECT_EQ(copy->pSkin, pilot(4));
  }
  EXPECT_EQ(bursts(), before);
  f.hit(ufo, ships[0], 1);
  f.frames(1);
  const std::vector<int> after = bursts();
  for (UfoBomber* copy : f.copies(ufo)) {
    EXPECT_EQ(copy->hitPoints, 500);
    EXPECT_EQ(copy->damageStage, 1);
    EXPECT_EQ(copy->pSkin, pilot(5));
  }
  EXPECT_EQ(after[0], before[0]) << "the server sheds no glass";
  for (size_t k = 1; k < after.size(); ++k) EXPECT_EQ(after[k] - before[k], 1) << "client " << k;
  EXPECT_EQ(Ufo::rockingOf(0), 0.02f);
  EXPECT_EQ(Ufo::rockingOf(1), 0.08f);
  // The roll swings by the damaged amplitude about the sequence's heading less a quarter turn.
  float lo = 10, hi = -10;
  for (int i = 0; i < 60; ++i) {
    f.frames(1);
    lo = std::min(lo, ufo->rotation.z);
    hi = std::max(hi, ufo->rotation.z);
  }
  const float base = ufo->getMoverSequence()->rotation - PI / 2;
  EXPECT_NEAR(hi - base, 0.08f, 0.01f);
  EXPECT_NEAR(base - lo, 0.08f, 0.01f);
  f.hit(ufo, ships[0], 10);
  f.frames(1);
  EXPECT_EQ(bursts()[1], after[1]) << "a hit inside the stage";
  f.run(3.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// A killed bomber leaves its wreck, thrown out along the saucer's own up direction at 100
// units a second, and a chicken pilot with its eyes on the player; a zapper a chick; a beamer
// no pilot but its sure coin. The wave waits for what the UFO left, and the killer's player
// has the UFO's points.
TEST(UfoDeath, WreckAndPilotAreHeldForTheWave) {
  const struct {
    const char* name;
    Ufo* (*make)(UfoField&);
    bool chicken, chick;
    int32_t points;
  } cases[] = {
      {"bomber", &makeKind<UfoBomber>, true, false, 5000},
      {"zapper", &makeKind<UfoZapper>, false, true, 2500},
      {"beamer", &makeKind<UfoBeamer>, false, false, 9999},
  };
  for (const auto& c : cases) {
    UfoField f(2);
    const std::vector<TestGameObject*> ships = f.giveShips({{0, -200, 0}, {100, -200, 0}});
    Ufo* ufo = c.make(f);
    const float roll = ufo->rotation.z;
    const Vector3 at = ufo->position;
    f.hit(ufo, ships[0], 1 << 20);
    // The server holds what the UFO left, intangible, until its controller's next tick.
    EXPECT_EQ(UfoField::all<UfoWreck>(f.gc->getHoldingContainer()).size(), 1u) << c.name;
    for (GameObject* held : UfoField::all<GameObject>(f.gc->getHoldingContainer()))
      EXPECT_TRUE(held->bIntangible) << c.name;
    EXPECT_EQ(UfoField::all<GameObject>(f.gc->getHoldingContainer()).size(), c.chicken || c.chick ? 2u : 1u) << c.name;
    f.frames(1);
    for (GameController* gc : f.controllers()) {
      const std::vector<UfoWreck*> wrecks = UfoField::heldOrInPlay<UfoWreck>(gc);
      ASSERT_EQ(wrecks.size(), 1u) << c.name;
      EXPECT_NEAR(wrecks[0]->position.x, at.x, 2.0f) << c.name;
      EXPECT_NEAR(wrecks[0]->position.y, at.y, 2.0f) << c.name;
      EXPECT_NEAR(wrecks[0]->velocity.x, 100.0f * std::cos(roll + PI / 2), 0.5f) << c.name;
      EXPECT_NEAR(wrecks[0]->velocity.y, 100.0f * std::sin(roll + PI / 2), 5.0f) << c.name;
      EXPECT_EQ(UfoField::heldOrInPlay<Viruvor>(gc).size(), c.chicken ? 1u : 0u) << c.name;
      EXPECT_EQ(UfoField::heldOrInPlay<Chick>(gc).size(), c.chick ? 1u : 0u) << c.name;
      // The pilot sets off from just above the saucer's middle, in the saucer's own frame.
      std::vector<Enemy*> pilots;
      for (Viruvor* v : UfoField::heldOrInPlay<Viruvor>(gc)) pilots.push_back(v);
      for (Chick* ch : UfoField::heldOrInPlay<Chick>(gc)) pilots.push_back(ch);
      for (Enemy* p : pilots) {
        const Vector3 start = p->getMoverSequence()->position;
        EXPECT_NEAR(start.x, at.x - 10.0f * std::sin(roll), 2.0f) << c.name;
        EXPECT_NEAR(start.y, at.y + 10.0f * std::cos(roll), 2.0f) << c.name;
      }
    }
    EXPECT_EQ(f.players()[0]->score, c.points) << c.name;
    EXPECT_EQ(f.players()[1]->score, 0) << c.name;
    f.frames(2);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->getHoldingContainer()->getFirstChild(), nullptr) << c.name << ": let into play";
      for (UfoWreck* w : UfoField::all<UfoWreck>(gc->enemyLayer)) EXPECT_FALSE(w->bIntangible) << c.name;
      if (c.chicken) {
        const std::vector<Viruvor*> pilots = UfoField::all<Viruvor>(gc->enemyLayer);
        ASSERT_EQ(pilots.size(), 1u);
        EXPECT_EQ(pilots[0]->mode, Viruvor::EYES_ON_PLAYER);
        EXPECT_EQ(pilots[0]->skinStyle, Viruvor::SKIN_STRIPES);
      }
      EXPECT_EQ(UfoField::count<CollectibleCoin>(gc->collectibleLayer), c.chicken || c.chick ? 0 : 1) << c.name;
    }
    EXPECT_GT(f.gc->primaryEnemies, 0) << c.name << ": the wreck counts";
    f.run(6.0);  // the wreck falls out of view and its smoke, the clients' own, clears
    EXPECT_EQ(f.h.divergence(), "") << c.name;
  }
}

// The bomber's egg flies at 150 units a second at the ship, from up to 30 units across the
// aim line; with players but no ship there is none, though the drop still sounds.
TEST(UfoAttack, BomberDropsAnEggAtTheShipAndNoneWithoutOne) {
  for (bool withShip : {true, false}) {
    UfoField f(2);
    const Vector3 shipAt(300, -250, 0);
    if (withShip) f.giveShips({shipAt, shipAt});
    UfoBomber* ufo = f.makeUfo<UfoBomber>({0, 200, 0});
    Sound* drop = f.session->media->sound("eggDrop");
    drop->lastStartTime = -1e9;
    for (int round = 0; round < 5; ++round) {
      f.attack(ufo, 0);
      f.frames(1);
    }
    EXPECT_GT(drop->lastStartTime, -1e9) << "the drop sounds, egg or not";
    for (GameController* gc : f.controllers()) {
      const std::vector<Egg*> eggs = UfoField::all<Egg>(gc->enemyShotLayer);
      ASSERT_EQ(eggs.size(), withShip ? 5u : 0u);
      for (Egg* egg : eggs) {
        const float aim = std::atan2(shipAt.y - ufo->position.y, shipAt.x - ufo->position.x);
        EXPECT_NEAR(std::atan2(egg->velocity.y, egg->velocity.x), aim, 0.01f);
        EXPECT_NEAR(std::hypot(egg->velocity.x, egg->velocity.y), 150.0f, 0.5f);
        // Off the line through the UFO by at most 30 units.
        const Vector3 d = egg->position - ufo->position;
        EXPECT_LE(std::fabs(-d.x * std::sin(aim) + d.y * std::cos(aim)), 30.5f);
      }
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Kind 0 makes two bolts on every peer, 11.25 degrees either side of straight down the view,
// at 150 times the zoom; kind 1 makes nothing.
TEST(UfoAttack, ZapperFiresTwoBoltsOnlyForKindZero) {
  UfoField f(2);
  UfoZapper* ufo = f.makeUfo<UfoZapper>({0, 100, 0});
  f.attack(ufo, 1);
  f.frames(1);
  for (GameController* gc : f.controllers()) EXPECT_EQ(UfoField::all<BulletBolt1c>(gc->enemyShotLayer).size(), 0u);
  f.attack(ufo, 0);
  f.frames(1);
  for (GameController* gc : f.controllers()) {
    const std::vector<BulletBolt1c*> bolts = UfoField::all<BulletBolt1c>(gc->enemyShotLayer);
    ASSERT_EQ(bolts.size(), 2u);
    const float down = gc->viewAngle.value + PI;
    auto headingOf = [](BulletBolt* b) { return std::atan2(b->heading.y, b->heading.x); };
    EXPECT_NEAR(std::remainder(headingOf(bolts[0]) - (down - PI / 16), 2 * PI), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(headingOf(bolts[1]) - (down + PI / 16), 2 * PI), 0.0f, 1e-3f);
    for (BulletBolt1c* b : bolts) EXPECT_NEAR(b->speed, 150.0f * gc->zoom, 0.5f);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// Left to their timers for 45 s, the zapper fires (its pause is 5 to 20 s) and the
// introduction's zapper never does.
TEST(UfoAttack, TheIntroductionsZapperHasNoTimer) {
  for (bool intro : {false, true}) {
    UfoField f(1);
    Ufo* ufo = intro ? static_cast<Ufo*>(f.makeUfo<UfoZapperIntro>({0, 100, 0}, true))
                     : static_cast<Ufo*>(f.makeUfo<UfoZapper>({0, 100, 0}, true));
    EXPECT_EQ(ufo->attackIntervalMin, intro ? 0.0 : 5.0);
    size_t most = 0;
    for (int i = 0; i < int(45.0 / gametest::GameHarness::FRAME); ++i) {
      f.frames(1);
      most = std::max(most, UfoField::all<BulletBolt1c>(f.gc->enemyShotLayer).size());
    }
    if (intro)
      EXPECT_EQ(most, 0u);
    else
      EXPECT_GE(most, 2u);
    // Compared once no bolt is in flight: a bolt fired by the zapper's own timer, in the enemies'
    // tick, was seen in another place on a client than on the server.
    for (int i = 0; i < 3000 && !UfoField::all<BulletBolt1c>(f.gc->enemyShotLayer).empty(); ++i) f.frames(1);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

namespace {

// With a picture on every peer, so the clients build the beamer's warning line.
struct DrawnUfoField : UfoField {
  DrawnUfoField() : UfoField(2) {
    h.env.engine->pOxaGraphics = new OxaGraphics(GraphicsFixtureSettings());
    auto* texture = new Texture(64, 32);
    stand.emplace_back(texture);
    session->media->replace("warningBeam:0", texture->skins[0]);
  }
  ~DrawnUfoField() {
    delete h.env.engine->pOxaGraphics;
    h.env.engine->pOxaGraphics = nullptr;
    platform::destroyMainWindow();
  }
};

}  // namespace

// Kind -1 shows the clients a warning line straight down for a second, tied to the UFO by a
// weak link; kind 0 fires the blue beam on every peer from the UFO, pointing down, a sixteenth
// of a turn wide, for half a second. A warning whose UFO dies goes with it.
TEST(UfoAttack, BeamerWarnsThenFiresAndItsWarningGoesWithIt) {
  DrawnUfoField f;
  UfoBeamer* ufo = f.makeUfo<UfoBeamer>({0, 100, 0});
  f.attack(ufo, UfoBeamer::ATTACK_WARN);
  f.frames(1);
  std::vector<GameController*> gcs = f.controllers();
  std::vector<UfoBeamer*> copies = f.copies(ufo);
  EXPECT_EQ(UfoField::all<WarningBeam>(gcs[0]->effectLayer).size(), 0u) << "the server shows none";
  for (size_t k = 1; k < gcs.size(); ++k) {
    const std::vector<WarningBeam*> lines = UfoField::all<WarningBeam>(gcs[k]->effectLayer);
    ASSERT_EQ(lines.size(), 1u) << k;
    EXPECT_EQ(lines[0]->target.get(), copies[k]);
    EXPECT_TRUE(lines[0]->bRemoveWithTarget);
    EXPECT_NEAR(lines[0]->rotation.z, -PI / 2, 1e-6f);
    EXPECT_EQ(lines[0]->color, 0xff0080ffu);
    EXPECT_NEAR(lines[0]->scale.x, gcs[k]->zoom, 1e-6f);
    EXPECT_LT(lines[0]->lifetime, 1.0);
  }
  for (GameController* gc : gcs) EXPECT_EQ(UfoField::all<BulletTaperBlue>(gc->enemyShotLayer).size(), 0u);
  f.run(1.0);
  for (size_t k = 1; k < gcs.size(); ++k) EXPECT_EQ(UfoField::all<WarningBeam>(gcs[k]->effectLayer).size(), 0u);
  f.attack(ufo, UfoBeamer::ATTACK_FIRE);
  f.frames(1);
  for (size_t k = 0; k < gcs.size(); ++k) {
    const std::vector<BulletTaperBlue*> beams = UfoField::all<BulletTaperBlue>(gcs[k]->enemyShotLayer);
    ASSERT_EQ(beams.size(), 1u) << k;
    EXPECT_EQ(beams[0]->ref.get(), copies[k]);
    EXPECT_NEAR(beams[0]->rotation.z, -PI / 2, 1e-3f);
    EXPECT_NEAR(beams[0]->angularWidth, PI / 16, 1e-3f);
    EXPECT_NEAR(beams[0]->progressRate, 2.0, 1e-6);
    EXPECT_NEAR(beams[0]->fadeFraction, 0.25, 1e-6);
  }
  f.run(0.6);
  for (GameController* gc : gcs) EXPECT_EQ(UfoField::all<BulletTaperBlue>(gc->enemyShotLayer).size(), 0u);
  // Any other kind does nothing.
  f.attack(ufo, 3);
  f.frames(1);
  for (GameController* gc : gcs) EXPECT_EQ(UfoField::all<BulletTaperBlue>(gc->enemyShotLayer).size(), 0u);
  // The warning shown, then the UFO removed: the line goes at once, not after its second.
  f.attack(ufo, UfoBeamer::ATTACK_WARN);
  f.frames(1);
  ASSERT_EQ(UfoField::all<WarningBeam>(gcs[1]->effectLayer).size(), 1u);
  f.asServer([&] { ufo->bDeleted = true; });
  f.frames(3);
  for (size_t k = 1; k < gcs.size(); ++k) EXPECT_EQ(UfoField::all<WarningBeam>(gcs[k]->effectLayer).size(), 0u) << k;
  EXPECT_EQ(f.h.divergence(), "");
}
