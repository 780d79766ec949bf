// The invader on a server and two clients: its frame by kind and second, alike on every peer;
// its hit points and base points by the wave of the planet; its shot 20 units below the point
// of attack, straight down, under one id everywhere; its burst of squares on the clients alone;
// a sheet with a hole keeps the frame shown; and kinds whose frames the sheet lacks, in a
// construct call or a state copy, refused with a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

#include "BoxField.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/StandInMedia.h"
#include "game/app/GameState.h"
#include "game/effects/ParticleBurst.h"
#include "game/enemies/Invader.h"
#include "game/movers/MoverFixed.h"
#include "game/projectiles/BulletInvader.h"

using enemytest::BoxField;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Server code as a wave makes one: new, registered, constructed with its kind, post-replicated
// and post-spawned, into the enemy layer and placed by its sequence.
Invader* makeInvader(BoxField& f, int32_t kind, Vector3 at) {
  Invader* e = nullptr;
  f.asServer([&] {
    e = new Invader();
    f.h.server->registerObject(e);
    Invader::construct(e, kind);
    OxaBase::netCallPostReplicate(e);
    OxaBase::netCallPostSpawn(e);
    OxaBase::netAddChild(f.gc->enemyLayer, e);
    MoverSequence::placeAt(e->getMoverSequence(), at, 0.0f, nullptr);
  });
  f.frames(2);
  return e;
}

// The attack timer off: only the test's own attacks shoot.
void holdFire(BoxField& f, Invader* e) {
  f.asServer([&] { e->attackIntervalMin = e->attackIntervalMax = 0.0; });
  e->nextAttackTime = 0.0;
}

}  // namespace

// Kind k shows frames 2k and 2k + 1 by the whole second of game time.
TEST(InvaderLook, FrameByKindAndSecond) {
  const struct {
    int32_t kind;
    double t;
    int32_t frame;
  } cases[] = {{0, 0.0, 0}, {0, 0.99, 0}, {0, 1.0, 1}, {3, 2.5, 6}, {3, 3.01, 7},
               {3, 124.0, 6}, {5, 7.9, 11}, {6, 10.0, 12}, {6, 11.5, 13}};
  for (const auto& c : cases) EXPECT_EQ(Invader::frameOf(c.kind, c.t), c.frame) << c.kind << " at " << c.t;
}

// The waves use kinds 0 to 6, fourteen frames: each pair a retro alien, its two frames unlike
// (the legs step), and the first frame of each kind unlike every other kind's.
TEST(InvaderLook, TheSheetHoldsEveryKindTheWavesUse) {
  BoxField f(1);
  Texture* sheet = f.session->media->texture("invaderAliens");
  ASSERT_GE(sheet->skins.size(), 14u);
  EXPECT_EQ(sheet->skins.size() % 2, 0u);
  for (int32_t kind = 0; kind <= 6; ++kind) EXPECT_TRUE(Invader::isKind(kind)) << kind;
  const auto kinds = static_cast<int32_t>(sheet->skins.size() / 2);
  for (int32_t kind : {-1, kinds, kinds + 1, 1000}) EXPECT_FALSE(Invader::isKind(kind)) << kind;
}

// Every peer shows the same frame of the kind in every frame, flipping once a second.
TEST(InvaderPeers, FlipsBetweenItsTwoFramesEverySecond) {
  BoxField f(2);
  Invader* e = makeInvader(f, 3, {30, 100, 0});
  holdFire(f, e);
  const std::vector<Invader*> copies = f.copies(e);
  Texture* sheet = e->pAlienTexture;
  ASSERT_NE(sheet, nullptr);
  int first = 0, second = 0, flips = 0;
  Skin* last = e->pSkin;
  for (int i = 0; i < 400; ++i) {
    f.frames(1);
    for (Invader* copy : copies) EXPECT_EQ(copy->pSkin, e->pSkin) << "frame " << i;
    if (e->pSkin == sheet->skins[6]) ++first;
    if (e->pSkin == sheet->skins[7]) ++second;
    if (e->pSkin != last) ++flips;
    last = e->pSkin;
  }
  EXPECT_EQ(first + second, 400) << "only the kind's two frames";
  EXPECT_NEAR(first, 200, 2) << "two whole even seconds in four";
  EXPECT_NEAR(second, 200, 2);
  EXPECT_GE(flips, 3);
  EXPECT_LE(flips, 4);
  EXPECT_EQ(f.h.divergence(), "");
}

// Hit points 500 + 60 a wave of the planet, base points 100 for each wave from ten; the attack
// timer of 3 to 30 s and a power-up one time in thirty.
TEST(InvaderPoints, HitAndBasePointsByTheWaveOfThePlanet) {
  const struct {
    int32_t waveInPlanet, hitPoints, basePoints;
  } cases[] = {{0, 500, 1000}, {3, 680, 1300}, {6, 860, 1600}, {9, 1040, 1900}};
  for (const auto& c : cases) {
    EXPECT_EQ(Invader::hitPointsOn(c.waveInPlanet), c.hitPoints) << c.waveInPlanet;
    EXPECT_EQ(Invader::basePointsOn(c.waveInPlanet), c.basePoints) << c.waveInPlanet;
  }
  for (const auto& c : {cases[0], cases[1]}) {
    SCOPED_TRACE(c.waveInPlanet);
    BoxField f(2);
    for (GameController* gc : f.controllers()) gc->waveInPlanet = c.waveInPlanet;
    Invader* e = makeInvader(f, 0, {0, 100, 0});
    for (Invader* copy : f.copies(e)) {
      EXPECT_EQ(copy->hitPoints, c.hitPoints);
      EXPECT_EQ(copy->basePoints, c.basePoints);
      EXPECT_DOUBLE_EQ(copy->attackIntervalMin, 3.0);
      EXPECT_DOUBLE_EQ(copy->attackIntervalMax, 30.0);
      EXPECT_EQ(copy->dropChance[Enemy::DROP_POWERUP], 0.033333335f);
      EXPECT_EQ(copy->dropCount[Enemy::DROP_POWERUP], 1);
      EXPECT_EQ(BasicLink::count(&copy->hitSpheres), 1) << "one sphere";
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// An attack at (x, y) of any kind puts the shot at (x, y - 20), heading straight down at 100,
// made by every peer under the same id.
TEST(InvaderPeers, ShotLeavesTwentyBelowTheAttackPoint) {
  const struct {
    Vector3 at;
    int32_t kind;
  } cases[] = {{{40, 100, 0}, 0}, {{-123, 57, 0}, 7}, {{0.5f, -8, 0}, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    BoxField f(2);
    Invader* e = makeInvader(f, 2, {200, 200, 0});
    holdFire(f, e);
    const std::vector<GameController*> gcs = f.controllers();
    ASSERT_EQ(BoxField::count<BulletInvader>(gcs[0]->enemyShotLayer), 0);
    BulletInvader* shot = nullptr;
    f.asServer([&] {
      Enemy::attack(e, c.at, c.kind);
      shot = dynamic_cast<BulletInvader*>(static_cast<OxaBase*>(gcs[0]->enemyShotLayer->getFirstChild()));
    });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->exactPosition, Vector3(c.at.x, c.at.y - 20.0f, 0.0f));
    EXPECT_FLOAT_EQ(shot->speed, 100.0f);
    EXPECT_NEAR(shot->heading.x, 0.0f, 1e-6f);
    EXPECT_NEAR(shot->heading.y, -1.0f, 1e-6f);
    EXPECT_NEAR(shot->rotation.z, 1.5f * PI, 1e-6f);
    f.frames(1);
    const std::vector<BulletInvader*> shots = f.copies(shot);
    for (size_t k = 0; k < gcs.size(); ++k) {
      EXPECT_EQ(BoxField::count<BulletInvader>(gcs[k]->enemyShotLayer), 1) << "peer " << k;
      BulletInvader* copy = shots[k];
      ASSERT_NE(copy, nullptr) << "the same id on peer " << k;
      EXPECT_EQ(copy->exactPosition.x, c.at.x);
      EXPECT_NEAR(copy->exactPosition.y, c.at.y - 20.0f - 100.0f * 0.01f, 1e-3f);
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The burst of sixteen squares (four at low detail) on the clients alone; the server shows
// nothing. The death is counted alike everywhere.
TEST(InvaderPeers, BurstsIntoSquaresOnTheClients) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    BoxField f(2);
    gameState->settings.detail = detail;
    Invader* e = makeInvader(f, 1, {0, 50, 0});
    const std::vector<GameController*> gcs = f.controllers();
    std::vector<int> before;
    for (GameController* gc : gcs) before.push_back(BoxField::count<ParticleBurst>(gc->topEffectLayer));
    f.asServer([&] { Enemy::die(e, nullptr); });
    f.frames(1);
    EXPECT_EQ(BoxField::count<ParticleBurst>(gcs[0]->topEffectLayer), before[0]) << "the server shows nothing";
    for (size_t k = 1; k < gcs.size(); ++k) {
      std::vector<ParticleBurst*> bursts;
      for (ChildIterator it(gcs[k]->topEffectLayer); !it.bEnd; it.advance())
        if (auto* b = dynamic_cast<ParticleBurst*>(static_cast<OxaBase*>(it.current))) bursts.push_back(b);
      ASSERT_EQ(int(bursts.size()) - before[k], 1) << "client " << k;
      EXPECT_EQ(BasicLink::count(bursts.back()), detail ? 16 : 4) << "client " << k;
    }
    f.frames(300);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A sheet with a hole where a frame should be keeps the frame the invader shows.
TEST(InvaderLook, AFrameThatIsNotThereKeepsTheFrameShown) {
  BoxField f(1);
  auto* holed = new Texture();
  for (int i = 0; i < 16; ++i) holed->skins.push_back(i == 7 ? nullptr : new Skin());
  f.stand.emplace_back(holed);
  f.session->media->replace("invaderAliens", holed);
  Invader* e = makeInvader(f, 3, {0, 0, 0});
  holdFire(f, e);
  for (int i = 0; i < 250; ++i) {
    f.frames(1);
    for (Invader* copy : f.copies(e)) ASSERT_EQ(copy->pSkin, holed->skins[6]) << "frame " << i;
  }
}

// A state copy whose kind has no frames in the sheet is refused with one warning; the client
// keeps the kind it had. An honest copy is taken.
TEST(InvaderState, CopyWithAKindTheSheetLacksIsRefused) {
  BoxField f(1);
  Invader* e = makeInvader(f, 2, {0, 0, 0});
  Invader* mine = f.copies(e)[1];
  const struct {
    int32_t kind;
    bool refused;
  } cases[] = {{8, true}, {-1, true}, {1 << 30, true}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const int warnings = f.h.env.countInLog("WARNING: Invader::serializeState");
    Packet p;
    f.asServer([&] {
      e->kind = c.kind;
      e->serializeState(&p);
      e->kind = 2;
    });
    p.rewindToRead();
    f.h.clients[0]->makeCurrent();
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_EQ(p.ok(), !c.refused);
    EXPECT_EQ(f.h.env.countInLog("WARNING: Invader::serializeState") - warnings, c.refused ? 1 : 0);
    EXPECT_EQ(mine->kind, c.refused ? 2 : c.kind);
  }
}

// The server's own construct call with a kind the sheet lacks keeps kind 0 and says so; the
// invader is made all the same.
TEST(InvaderState, TheServersOwnUnknownKindKeepsTheFirst) {
  BoxField f(1);
  const int warnings = f.h.env.countInLog("WARNING: Invader::local_construct");
  Invader* e = nullptr;
  f.asServer([&] {
    e = new Invader();
    f.h.server->registerObject(e);
    e->local_construct(9);
  });
  EXPECT_EQ(f.h.env.countInLog("WARNING: Invader::local_construct") - warnings, 1);
  EXPECT_EQ(e->kind, 0);
  EXPECT_EQ(e->hitPoints, 500);
  f.asServer([&] { e->destroy(); });
}

namespace {

using hostilecall::Field;

// A bare server and client with a sheet of eight kinds, as the data set has.
class InvaderMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    for (int i = 0; i < 16; ++i) sheet->skins.push_back(new Skin());
    resources.addResource("invaderAliens", sheet.get());
    env.engine->pResourceManager = &resources;
    invader = new Invader();
    server.registerObject(invader);
    notAnInvader = new MoverFixed();
    server.registerObject(notAnInvader);
  }
  void TearDown() override {
    env.engine->pResourceManager = nullptr;
    HostileCallTest::TearDown();
  }
  ResourceManager resources;
  std::unique_ptr<Texture> sheet = std::make_unique<Texture>();
  Invader* invader = nullptr;
  MoverFixed* notAnInvader = nullptr;
};

}  // namespace

// A construct call with a kind whose frames the sheet lacks is refused where it is read, with a
// warning, nothing constructed. One to an object of another class, or from a client, is
// dropped with a warning. The honest one is taken.
TEST_F(InvaderMessageTest, ConstructionWithAKindTheSheetLacksIsRefused) {
  Invader* mine = onClient(invader);
  for (int32_t kind : {8, -1, 100000}) {
    SCOPED_TRACE(kind);
    const uint32_t refused = client.refusedMessages;
    const int warnings = env.countInLog("WARNING: ");
    deliver("InvaderConstructRPC", invader, {Field::integer(kind)});
    EXPECT_EQ(client.refusedMessages - refused, 1u);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1);
    EXPECT_EQ(mine->getMoverSequence(), nullptr) << "nothing constructed";
    EXPECT_EQ(mine->kind, 0);
  }
  for (OxaBase* target : {static_cast<OxaBase*>(notAnInvader), static_cast<OxaBase*>(nullptr)}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver("InvaderConstructRPC", target, {Field::integer(3)});
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1);
  }
  const int warnings = env.countInLog("WARNING: ");
  deliverFromClient("InvaderConstructRPC", invader);
  EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "no client's to send";
  EXPECT_EQ(invader->getMoverSequence(), nullptr);
  deliver("InvaderConstructRPC", invader, {Field::integer(7)});
  EXPECT_EQ(mine->kind, 7);
  EXPECT_NE(mine->getMoverSequence(), nullptr);
  EXPECT_EQ(mine->hitPoints, 500);
}
