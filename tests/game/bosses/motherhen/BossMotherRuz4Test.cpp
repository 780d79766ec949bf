// The mother-hen egg and its parts: the chips' spheres, tints and broken pieces, the yolk's
// tint, its squash after a hit and its bolts; on a server and two clients the chips' homes and
// scale, the yolk's death with and without chips left (satellites only with none), a yolk that
// outlives its egg, the yolkless egg crossing the field; and calls and state copies no honest
// server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"
#include "engine/core/GameRandom.h"
#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/ObjectRef.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/app/GameState.h"
#include "game/bosses/motherhen/BossMotherRuz4A.h"
#include "game/bosses/motherhen/BossMotherRuz4B.h"
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"
#include "game/bosses/motherhen/BossMotherRuz4Structure.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/SpinningDebris.h"
#include "game/projectiles/BulletBolt.h"
#include "game/satellites/Satellite.h"

using wavetest::WaveField;

namespace {

struct EggField : WaveField {
  explicit EggField(uint32_t seed = 5u) : WaveField(2) {
    for (auto& c : h.clients) c->bSilent = true;
    gameState->settings.detail = 0;
    seedGameRandom(seed);
    h.asServer([&] { NetRandomSeedRPC::send(h.root(), NetRandomSeedRPC::drawSeed()); });
    h.frames(2);
    giveShips();
    // The field of the egg's wave, zoomed out as in its fight.
    h.asServer([&] { GameController::setZoom(gc, 2.0f, 0.0f); });
    h.frames(2);
  }
  template <class T>
  T* make() {
    T* egg = nullptr;
    h.asServer([&] {
      egg = spawn<T>(gc->enemyLayer, [](T* e) {
        if constexpr (std::is_same_v<T, BossMotherRuz4B>)
          BossMotherRuz4B::construct(e);
        else
          Enemy::construct(e);
      });
    });
    h.frames(1);
    return egg;
  }
  GameObject* ship(int i = 0) { return dynamic_cast<GameObject*>(players()[size_t(i)]->ship.get()); }
  void hit(GameObject* target, GameObject* attacker, int32_t damage, int32_t kind = 0) {
    auto* sphere = static_cast<HitSphere*>(target->hitSpheres.getFirstChild());
    ASSERT_NE(sphere, nullptr);
    h.asServer([&] { HitSphere::damageOwner(sphere, attacker, damage, kind, target->position.x, target->position.y, 0); });
    h.frames(1);
  }
  std::string compare() {
    wavetest::holdFire(gc->enemyLayer);
    wavetest::clearShots(*this);
    wavetest::letEffectsPlayOut(*this, 5.0);
    wavetest::dropLeftoverBursts(*this);
    const std::string d = h.divergence();
    return d.empty() ? d : d + " (" + wavetest::whatDiverges(*this) + ")";
  }
};

BossMotherRuz4Structure* yolkOf(BossMotherRuz4* egg) {
  auto all = wavetest::childrenOf<BossMotherRuz4Structure>(egg);
  return all.empty() ? nullptr : all.front();
}

// Each channel of a colour, alpha first.
std::array<int, 4> channels(uint32_t c) {
  return {int(c >> 24), int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff)};
}

}  // namespace

// The chips' spheres grow with the index from 10 to about 34.75; the tints of a chip and of the
// yolk run from white to their hurt colours by the share of hit points lost.
TEST(BossMotherRuz4Parts, SphereRadiiAndTints) {
  const struct {
    int32_t index;
    float radius;
  } radii[] = {{0, 10.0f}, {51, 22.5f}, {101, 34.7549f}};
  for (const auto& r : radii) EXPECT_NEAR(BossMotherRuz4Chip::sphereRadius(r.index, 102), r.radius, 1e-3f) << r.index;
  const struct {
    const char* what;
    uint32_t tint;
    std::array<int, 4> expected;
  } tints[] = {
      {"unhurt yolk", BossMotherRuz4Structure::tintAt(40000, 40000), {255, 255, 255, 255}},
      {"yolk at half", BossMotherRuz4Structure::tintAt(20000, 40000), {255, 255, 128, 128}},
      {"yolk at a quarter", BossMotherRuz4Structure::tintAt(10000, 40000), {255, 255, 64, 64}},
      {"dead yolk", BossMotherRuz4Structure::tintAt(0, 40000), {255, 255, 0, 0}},
      {"unhurt chip", BossMotherRuz4Chip::tintAt(500, 500), {255, 255, 255, 255}},
      {"chip at half", BossMotherRuz4Chip::tintAt(250, 500), {255, 230, 230, 230}},
      {"broken chip", BossMotherRuz4Chip::tintAt(0, 500), {255, 204, 204, 204}},
  };
  for (const auto& t : tints)
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(channels(t.tint)[i], t.expected[i], 1) << t.what << " channel " << i;
}

// The broken piece flies from the killer's position through the chip at 256 units a second; a
// chip that dies without a killer, or under its killer, leaves its piece standing.
TEST(BossMotherRuz4Parts, DebrisFliesAwayFromTheKiller) {
  GameObject killer;
  const struct {
    const char* what;
    bool bKiller;
    Vector3 from, chip, velocity;
  } cases[] = {
      {"killer to the left", true, {0, 0, 0}, {10, 0, 0}, {256, 0, 0}},
      {"killer below", true, {5, -30, 0}, {5, 10, 0}, {0, 256, 0}},
      {"killer on the chip", true, {7, 7, 0}, {7, 7, 0}, {0, 0, 0}},
      {"no killer", false, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    killer.position = c.from;
    const Vector3 v = BossMotherRuz4Chip::debrisVelocity(c.bKiller ? &killer : nullptr, c.chip);
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.what;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-3f) << c.what;
    EXPECT_EQ(v.z, 0.0f) << c.what;
  }
}

// An egg on every peer: its yolk and 102 chips, each chip standing at its home times the egg's
// scale, showing its own frame with the sphere of its index; hits of kind 0x02 hurt chips by a
// quarter more, never more than 200 a hit.
TEST(BossMotherRuz4Peers, EggBuildsItsShellAroundTheYolk) {
  EggField f;
  BossMotherRuz4A* egg = f.make<BossMotherRuz4A>();
  ASSERT_NE(egg, nullptr);
  f.h.run(0.5);
  Texture* frames = findFrames("bossMotherRuz4Chips");
  ASSERT_NE(frames, nullptr);
  ASSERT_EQ(frames->skins.size(), size_t(BossMotherRuz4::NUMCHIPS));
  for (BossMotherRuz4A* copy : f.copies(egg)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scale.x, BossMotherRuz4A::SCALE);
    ASSERT_NE(yolkOf(copy), nullptr);
    EXPECT_EQ(yolkOf(copy)->getOwner(), copy);
    EXPECT_EQ(yolkOf(copy)->hitPoints, 40000);
    auto chips = wavetest::childrenOf<BossMotherRuz4Chip>(copy);
    ASSERT_EQ(chips.size(), size_t(BossMotherRuz4::NUMCHIPS));
    for (size_t i = 0; i < chips.size(); ++i) {
      EXPECT_EQ(chips[i]->chipIndex, int32_t(i));
      EXPECT_EQ(chips[i]->hitPoints, 500);
      EXPECT_EQ(chips[i]->scale.x, copy->scale.x);
      auto* sphere = static_cast<HitSphere*>(chips[i]->hitSpheres.getFirstChild());
      ASSERT_NE(sphere, nullptr);
      EXPECT_NEAR(sphere->localRadius, BossMotherRuz4Chip::sphereRadius(int32_t(i), 102), 1e-4f);
    }
  }
  // Homes are the frames' places in the whole egg: far apart, all about the egg's centre, the
  // outer ring farther out than the inner; the frames themselves are centred once read.
  const auto& home = BossMotherRuz4::chipHome();
  float inner = 0.0f, outer = 0.0f;
  for (int i = 0; i < 34; ++i) inner += std::hypot(home[size_t(i)].x, home[size_t(i)].y) / 34.0f;
  for (int i = 68; i < 102; ++i) outer += std::hypot(home[size_t(i)].x, home[size_t(i)].y) / 34.0f;
  EXPECT_GT(inner, 40.0f);
  EXPECT_GT(outer, inner + 10.0f);
  for (Skin* frame : frames->skins) EXPECT_EQ(frame->origin.x, 0.0f);
  // The first chip stands at its home from the egg's centre, turned with the egg and scaled by it.
  BossMotherRuz4Chip* chip = wavetest::childrenOf<BossMotherRuz4Chip>(egg)[0];
  const float d = std::hypot(chip->position.x - egg->position.x, chip->position.y - egg->position.y);
  EXPECT_NEAR(d, std::hypot(home[0].x, home[0].y) * egg->scale.x, 1.0f);
  EXPECT_EQ(chip->pSkin, frames->skins[0]);
  // Kind 0x02 deals 125 %; the cap is 200.
  const int32_t difficulty = f.gc->difficulty + 1;
  const float players = 1.0f + 0.3f * float(f.players().size() - 1);
  const struct {
    int32_t damage, kind, dealt;
  } hits[] = {{100, 0, int32_t(100.0f / float(difficulty) / players)},
              {100, 0x02, int32_t(125.0f / float(difficulty) / players)},
              {100000, 0x02, 200}};
  auto chips = wavetest::childrenOf<BossMotherRuz4Chip>(egg);
  for (size_t i = 0; i < std::size(hits); ++i) {
    BossMotherRuz4Chip* c = chips[10 + i];
    f.hit(c, f.ship(), hits[i].damage, hits[i].kind);
    for (BossMotherRuz4Chip* copy : f.copies(c)) EXPECT_EQ(copy->hitPoints, 500 - hits[i].dealt) << i;
  }
  EXPECT_EQ(f.compare(), "");
}

// The yolk squashes after a hit, the second hit of a second starting the wobble afresh; it fires
// three red bolts in a triangle, heading to negative x, 7 s after its first tick and then every
// second.
TEST(BossMotherRuz4Peers, YolkWobblesAndFiresItsBolts) {
  EggField f;
  BossMotherRuz4A* egg = f.make<BossMotherRuz4A>();
  BossMotherRuz4Structure* yolk = yolkOf(egg);
  ASSERT_NE(yolk, nullptr);
  const struct {
    float w, squash;
  } squashes[] = {{0.0f, 1.0f}, {1.0f, 1.0f + 0.1f * std::sin(32.0f)}, {0.5f, 1.0f + 0.05f * std::sin(16.0f)}};
  for (const auto& s : squashes) EXPECT_FLOAT_EQ(BossMotherRuz4Structure::squash(s.w), s.squash) << s.w;
  f.hit(yolk, f.ship(), 100);
  f.h.run(0.5);
  f.hit(yolk, f.ship(), 100);
  for (BossMotherRuz4Structure* copy : f.copies(yolk)) {
    EXPECT_GT(copy->wobble.value, 0.97f) << "the second hit starts afresh";
    EXPECT_NEAR(copy->scale.x * copy->scale.y, copy->size * copy->size, 1e-3f);
  }
  OxaBase* shots = f.gc->enemyShotLayer;
  const auto boltsAt = [&](double t) {
    f.h.run(t);
    return wavetest::childrenOf<BulletBolt4a>(shots);
  };
  // The egg came 0.52 s ago: the first triplet at 7 s, the next at 8 s.
  EXPECT_EQ(boltsAt(6.4).size(), 0u);
  auto first = boltsAt(0.15);
  ASSERT_EQ(first.size(), 3u);
  const float s = yolk->scale.x;
  const Vector3 offsets[] = {{-50 * s, 0, 0}, {0, 50 * s, 0}, {0, -50 * s, 0}};
  // The triangle: 50 x scale behind and above and below the yolk's centre, all flown alike.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i]->color, 0xffff0000u);
    EXPECT_EQ(first[i]->speed, 256.0f);
    EXPECT_NEAR(first[i]->position.x - first[0]->position.x, offsets[i].x - offsets[0].x, 0.5f) << i;
    EXPECT_NEAR(first[i]->position.y - first[0]->position.y, offsets[i].y - offsets[0].y, 0.5f) << i;
  }
  // Heading to negative x: a second later they are 256 units on.
  const float x0 = first[0]->position.x, y0 = first[0]->position.y;
  EXPECT_EQ(boltsAt(1.0).size(), 6u);
  EXPECT_NEAR(first[0]->position.x, x0 - 256.0f, 3.0f);
  EXPECT_NEAR(first[0]->position.y, y0, 0.5f);
  for (auto& c : f.h.clients) EXPECT_EQ(wavetest::childrenOf<BulletBolt4a>(f.h.on(*c, f.gc)->enemyShotLayer).size(), 6u);
  EXPECT_EQ(f.compare(), "");
}

// The yolk's death clears every enemy shot, takes the egg with its chips, and gives three
// satellites only when no chip is left. Chips broken without a killer leave their pieces
// standing on the clients.
TEST(BossMotherRuz4Peers, YolkDeathGivesSatellitesOnlyWithEveryChipGone) {
  for (const int chipsLeft : {0, 1}) {
    SCOPED_TRACE(chipsLeft);
    EggField f(11u + uint32_t(chipsLeft));
    BossMotherRuz4A* egg = f.make<BossMotherRuz4A>();
    f.h.run(7.5);  // the first bolts are in flight
    ASSERT_FALSE(wavetest::childrenOf<BulletBolt4a>(f.gc->enemyShotLayer).empty());
    auto chips = wavetest::childrenOf<BossMotherRuz4Chip>(egg);
    f.h.asServer([&] {
      for (size_t i = size_t(chipsLeft); i < chips.size(); ++i) Enemy::die(chips[i], nullptr);
    });
    f.h.frames(2);
    for (auto& c : f.h.clients) {
      auto pieces = wavetest::childrenOf<SpinningDebris>(f.h.on(*c, f.gc)->topEffectLayer);
      EXPECT_EQ(pieces.size(), size_t(102 - chipsLeft));
      for (SpinningDebris* p : pieces) EXPECT_EQ(p->velocity.x, 0.0f);
    }
    for (BossMotherRuz4A* copy : f.copies(egg))
      EXPECT_EQ(wavetest::childrenOf<BossMotherRuz4Chip>(copy).size(), size_t(chipsLeft));
    BossMotherRuz4Structure* yolk = yolkOf(egg);
    ObjectRef watch;
    watch.setTarget(egg);
    f.hit(yolk, f.ship(), 100000000);
    f.h.frames(2);
    EXPECT_EQ(watch.get(), nullptr) << "the egg went with its yolk";
    for (GameController* gc : f.controllers()) {
      EXPECT_TRUE(wavetest::childrenOf<BossMotherRuz4>(gc->enemyLayer).empty());
      EXPECT_TRUE(wavetest::childrenOf<BulletBolt4a>(gc->enemyShotLayer).empty());
      EXPECT_EQ(wavetest::childrenOf<Satellite>(gc->satelliteLayer).size(), chipsLeft == 0 ? 3u : 0u);
    }
    EXPECT_EQ(f.compare(), "");
  }
}

// A yolk whose egg has gone holds no dangling link: its death marks nothing and gives no
// satellites, on every peer alike.
TEST(BossMotherRuz4Peers, YolkOutlivingItsEggMarksNothing) {
  EggField f;
  BossMotherRuz4* egg = f.make<BossMotherRuz4>();
  BossMotherRuz4Structure* yolk = nullptr;
  f.h.asServer([&] {
    yolk = spawn<BossMotherRuz4Structure>(f.gc->enemyLayer, [&](BossMotherRuz4Structure* y) {
      BossMotherRuz4Structure::construct(y, egg, 2.0f);
    });
  });
  f.h.frames(1);
  for (BossMotherRuz4Structure* copy : f.copies(yolk)) EXPECT_NE(copy->getOwner(), nullptr);
  f.h.asServer([&] { egg->bDeleted = true; });
  f.h.frames(2);
  for (BossMotherRuz4Structure* copy : f.copies(yolk)) EXPECT_EQ(copy->owner.get(), nullptr);
  f.hit(yolk, f.ship(), 100000000);
  f.h.frames(2);
  for (GameController* gc : f.controllers()) {
    EXPECT_TRUE(wavetest::childrenOf<BossMotherRuz4Structure>(gc->enemyLayer).empty());
    EXPECT_TRUE(wavetest::childrenOf<Satellite>(gc->satelliteLayer).empty());
  }
  EXPECT_EQ(f.compare(), "");
}

// The yolkless egg of the last wave, alone: 102 weak chips worth a point each round no yolk; it
// crosses from 2 half widths right to 2 left at 300 units a second, keeping step on every peer,
// and is taken out of the game there.
TEST(BossMotherRuz4Peers, YolklessEggCrossesTheFieldInStep) {
  EggField f;
  BossMotherRuz4B* egg = f.make<BossMotherRuz4B>();
  ASSERT_NE(egg, nullptr);
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) / 2.0f;
  for (BossMotherRuz4B* copy : f.copies(egg)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scale.x, BossMotherRuz4B::SCALE);
    EXPECT_EQ(yolkOf(copy), nullptr);
    auto chips = wavetest::childrenOf<BossMotherRuz4Chip>(copy);
    ASSERT_EQ(chips.size(), 102u);
    for (BossMotherRuz4Chip* c : chips) {
      EXPECT_NE(dynamic_cast<BossMotherRuz4ChipB*>(c), nullptr);
      EXPECT_EQ(c->hitPoints, 10);
      EXPECT_EQ(c->basePoints, 1);
    }
  }
  const double crossing = 4.0 * double(hw) / 300.0;
  const struct {
    double share;
  } samples[] = {{0.25}, {0.5}, {0.75}};
  double at = 0.01;  // the frame of its construction
  for (const auto& s : samples) {
    f.h.run(s.share * crossing - at);
    at = s.share * crossing;
    for (BossMotherRuz4B* copy : f.copies(egg)) {
      EXPECT_NEAR(copy->position.x, 2.0f * hw - 4.0f * hw * float(s.share), 300.0f * 0.03f) << s.share;
      EXPECT_NEAR(copy->position.y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(f.h.divergence(), "") << s.share;
  }
  ObjectRef watch;
  watch.setTarget(egg);
  f.h.run(crossing - at + 0.1);
  EXPECT_EQ(watch.get(), nullptr) << "beyond the left edge the egg is taken out";
  for (GameController* gc : f.controllers()) EXPECT_TRUE(wavetest::childrenOf<BossMotherRuz4>(gc->enemyLayer).empty());
  EXPECT_EQ(f.compare(), "");
}

namespace {
class MotherHenMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    egg = new BossMotherRuz4A();
    server.registerObject(egg);
    yolk = new BossMotherRuz4Structure();
    server.registerObject(yolk);
    chip = new BossMotherRuz4Chip();
    server.registerObject(chip);
  }
  BossMotherRuz4A* egg = nullptr;
  BossMotherRuz4Structure* yolk = nullptr;
  BossMotherRuz4Chip* chip = nullptr;
};
}  // namespace

// Construct calls with a chip index outside the picture's frames, hit points of none, a yolk's
// owner that is no egg or a size out of range are refused with a warning, and the part keeps
// what it had; a call sent by a client, or to an object of another class, is dropped.
TEST_F(MotherHenMessageTest, ConstructCallsOutOfRangeAreRefused) {
  using hostilecall::Field;
  const int frames = BossMotherRuz4::chipFrameCount();
  struct Case {
    const char* what;
    const char* call;
    OxaBase* target;
    std::vector<Field> fields;
  };
  const Case cases[] = {
      {"a chip index past the frames", "BossMotherRuz4ChipConstructRPC", chip, {Field::integer(frames), Field::integer(500)}},
      {"a negative chip index", "BossMotherRuz4ChipConstructRPC", chip, {Field::integer(-1), Field::integer(500)}},
      {"no hit points", "BossMotherRuz4ChipConstructRPC", chip, {Field::integer(3), Field::integer(0)}},
      {"negative hit points", "BossMotherRuz4ChipConstructRPC", chip, {Field::integer(3), Field::integer(-5)}},
      {"a yolk whose owner is a chip", "BossMotherRuz4StructureConstructRPC", yolk, {Field::pointer(chip), Field::half(2.0f)}},
      {"a yolk of no size", "BossMotherRuz4StructureConstructRPC", yolk, {Field::pointer(egg), Field::half(0.0f)}},
      {"a yolk of negative size", "BossMotherRuz4StructureConstructRPC", yolk, {Field::pointer(egg), Field::half(-2.0f)}},
      {"a chip's construct to the yolk", "BossMotherRuz4ChipConstructRPC", yolk, {Field::integer(3), Field::integer(500)}},
      {"a yolk's construct to a chip", "BossMotherRuz4StructureConstructRPC", chip, {Field::pointer(egg), Field::half(2.0f)}},
  };
  for (const Case& c : cases) {
    const int warnings = env.countInLog("WARNING: ");
    deliverWritten(c.call, c.target, [&](Packet& p) {
      for (const Field& fd : c.fields) {
        if (fd.kind == Field::INT) p.doInt(const_cast<int32_t&>(fd.i));
        if (fd.kind == Field::HALF) p.doHalfFloat(const_cast<float&>(fd.f));
        if (fd.kind == Field::POINTER) p.doPointer2(const_cast<OxaBase*&>(fd.object));
      }
    });
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << c.what;
    EXPECT_EQ(onClient(chip)->maxHitPoints, 0) << c.what;
    EXPECT_EQ(onClient(yolk)->owner.get(), nullptr) << c.what;
  }
  const struct {
    const char* call;
    OxaBase* target;
  } fromClients[] = {{"BossMotherRuz4ChipConstructRPC", chip},      {"BossMotherRuz4ChipDieRPC", chip},
                     {"BossMotherRuz4StructureConstructRPC", yolk}, {"BossMotherRuz4StructureDieRPC", yolk},
                     {"BossMotherRuz4StructureAttackRPC", yolk},    {"BossMotherRuz4BConstructRPC", egg}};
  for (const auto& c : fromClients) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(c.call, c.target);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << c.call;
  }
}

// State copies with a chip index outside the frames, a chip without hit points, a yolk owned by
// what is no egg or of a size out of range are refused whole; the part keeps what it had.
TEST_F(MotherHenMessageTest, StateCopiesOutOfRangeAreRefused) {
  const int frames = BossMotherRuz4::chipFrameCount();
  const struct {
    const char* what;
    int32_t index, most;
  } chipCases[] = {{"index past the frames", frames, 500}, {"negative index", -1, 500}, {"no hit points", 3, 0}};
  for (const auto& c : chipCases) {
    server.makeCurrent();
    chip->chipIndex = c.index;
    chip->maxHitPoints = c.most;
    Packet p;
    chip->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    onClient(chip)->serializeState(&p);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << c.what;
    EXPECT_EQ(onClient(chip)->chipIndex, 0) << c.what;
    EXPECT_EQ(onClient(chip)->maxHitPoints, 0) << c.what;
  }
  const struct {
    const char* what;
    OxaBase* owner;
    float size;
  } yolkCases[] = {{"owned by a chip", chip, 2.0f}, {"of no size", egg, 0.0f}, {"too large", egg, 100.0f}};
  for (const auto& c : yolkCases) {
    server.makeCurrent();
    yolk->owner.setTarget(c.owner);
    yolk->size = c.size;
    Packet p;
    yolk->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: ");
    onClient(yolk)->serializeState(&p);
    EXPECT_FALSE(p.ok()) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << c.what;
    EXPECT_EQ(onClient(yolk)->owner.get(), nullptr) << c.what;
    EXPECT_EQ(onClient(yolk)->size, 1.0f) << c.what;
  }
  // An honest copy is taken.
  server.makeCurrent();
  yolk->owner.setTarget(egg);
  yolk->size = 2.0f;
  Packet p;
  yolk->serializeState(&p);
  p.rewindToRead();
  client.makeCurrent();
  onClient(yolk)->serializeState(&p);
  EXPECT_TRUE(p.ok());
  EXPECT_EQ(onClient(yolk)->getOwner(), onClient(egg));
  EXPECT_EQ(onClient(yolk)->size, 2.0f);
}
