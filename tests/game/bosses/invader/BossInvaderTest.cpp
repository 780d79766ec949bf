// The mothership's blocks: the wave's layout table and the offsets of its cells; on a server and
// two clients, the ids the blocks take (none for an empty cell), the links to the row below at
// the grid's edges, the order in which blocks open (the bottom row at once, a block above the
// tick after its last shield died), the attacks that shielded blocks make nothing of, a client
// that joins late learning links, tiles and openings from the state; and copies and calls no
// honest server sends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/bosses/invader/BossInvader.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/enemies/EnemyGroup.h"
#include "game/projectiles/BulletInvader.h"
#include "game/bosses/invader/WaveBossInvader.h"
#include "../../waves/WaveField.h"
#include "../../waves/WaveProbe.h"

using hostilecall::Field;
using wavetest::WaveField;

namespace {

using Cell = std::pair<int32_t, int32_t>;
const Cell NONE{-1, -1};

struct MothershipField : WaveField {
  explicit MothershipField(int clients = 2) : WaveField(clients) {
    for (auto& c : h.clients) c->bSilent = true;
  }
  // Wave 69's script on every peer; the blocks by their cells, and their attack timers off so
  // only the test's attacks come.
  void build() {
    ASSERT_TRUE(play(69));
    EnemyGroup* anchor = nullptr;
    for (EnemyGroup* g : wavetest::childrenOf<EnemyGroup>(gc->enemyLayer))
      if (!wavetest::childrenOf<BossInvader>(g).empty()) anchor = g;
    ASSERT_NE(anchor, nullptr);
    const std::vector<BossInvader*> all = wavetest::childrenOf<BossInvader>(anchor);
    ASSERT_EQ(all.size(), size_t(WaveBossInvader::BLOCKS));
    size_t n = 0;
    for (int32_t i = 0; i < WaveBossInvader::COLUMNS; ++i)
      for (int32_t j = 0; j < WaveBossInvader::ROWS; ++j) {
        blocks[i][j] = WaveBossInvader::tileAt(i, j) < 0 ? nullptr : all[n++];
        if (blocks[i][j]) blocks[i][j]->attackIntervalMin = 0.0;
      }
  }
  BossInvader* at(Cell c) {
    return c.first < 0 || c.first >= WaveBossInvader::COLUMNS || c.second < 0 || c.second >= WaveBossInvader::ROWS
               ? nullptr
               : blocks[c.first][c.second];
  }
  // A script's death, which no shield stops.
  void kill(Cell c) {
    BossInvader* b = at(c);
    h.asServer([&] { Enemy::die(b, nullptr); });
  }
  // The damage factor of the block's sphere on every peer.
  std::vector<float> factors(BossInvader* b) {
    std::vector<float> out;
    for (BossInvader* copy : copies(b)) out.push_back(copy->sphere()->damageFactor);
    return out;
  }
  EnemyGroup* anchorOf(BossInvader* b) { return dynamic_cast<EnemyGroup*>(b->group.get()); }
  BossInvader* blocks[WaveBossInvader::COLUMNS][WaveBossInvader::ROWS] = {};
};

int32_t idOf(OxaBase* o) { return o ? o->objectUID : 0; }

}  // namespace

// 8 rows of 15: 85 blocks of the seven tiles, 35 empty cells; the cells 36 units apart from
// (-252, 126) to (252, -126).
TEST(MothershipLayout, EightyFiveBlocksOfSevenTilesOnA36UnitGrid) {
  int blocks = 0;
  std::set<int32_t> tiles;
  for (int32_t j = 0; j < WaveBossInvader::ROWS; ++j)
    for (int32_t i = 0; i < WaveBossInvader::COLUMNS; ++i)
      if (const int32_t t = WaveBossInvader::tileAt(i, j); t >= 0) {
        ++blocks;
        tiles.insert(t);
      }
  EXPECT_EQ(blocks, 85);
  EXPECT_EQ(WaveBossInvader::COLUMNS * WaveBossInvader::ROWS - blocks, 35);
  EXPECT_EQ(tiles, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  const struct {
    Cell cell;
    int32_t tile;
    float x, y;
  } cells[] = {
      {{0, 0}, -1, -252, 126},  {{14, 7}, -1, 252, -126}, {{5, 0}, 1, -72, 126},   {{9, 0}, 2, 72, 126},
      {{7, 1}, 5, 0, 90},       {{5, 2}, 6, -72, 54},     {{0, 4}, 1, -252, -18},  {{14, 6}, 3, 252, -90},
      {{1, 7}, 3, -216, -126},  {{13, 7}, 4, 216, -126},  {{-1, 4}, -1, -288, -18}, {{0, 8}, -1, -252, -162},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(WaveBossInvader::tileAt(c.cell.first, c.cell.second), c.tile) << c.cell.first << "," << c.cell.second;
    const Vector3 p = WaveBossInvader::cellOffset(c.cell.first, c.cell.second);
    EXPECT_NEAR(p.x, c.x, 1e-4f) << c.cell.first << "," << c.cell.second;
    EXPECT_NEAR(p.y, c.y, 1e-4f) << c.cell.first << "," << c.cell.second;
  }
}

// Every block takes the same run of ids, one after the other, so no empty cell took one; each is
// linked on every peer to the block below, below left and below right, none where the grid has
// no block or ends; and it shows its tile.
TEST(MothershipPeers, BlocksTakeIdsInTurnAndLinkTheRowBelow) {
  MothershipField f;
  f.build();
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < WaveBossInvader::COLUMNS; ++i)
    for (int32_t j = 0; j < WaveBossInvader::ROWS; ++j)
      if (BossInvader* b = f.at({i, j})) ids.push_back(b->objectUID);
  ASSERT_EQ(ids.size(), 85u);
  const int32_t stride = ids[1] - ids[0];
  EXPECT_GT(stride, 0);
  for (size_t k = 1; k < ids.size(); ++k) EXPECT_EQ(ids[k] - ids[k - 1], stride) << "block " << k;
  const struct {
    Cell block, below, left, right;
  } links[] = {
      {{0, 4}, {0, 5}, NONE, {1, 5}},   {{0, 6}, NONE, NONE, {1, 7}},     {{14, 4}, {14, 5}, {13, 5}, NONE},
      {{14, 6}, NONE, {13, 7}, NONE},   {{1, 7}, NONE, NONE, NONE},       {{7, 0}, {7, 1}, {6, 1}, {8, 1}},
      {{2, 2}, {2, 3}, {1, 3}, {3, 3}}, {{12, 2}, {12, 3}, {11, 3}, {13, 3}}, {{6, 6}, NONE, {5, 7}, NONE},
      {{4, 1}, {4, 2}, NONE, {5, 2}},
  };
  Texture* sheet = findFrames("invaderBoss");
  ASSERT_NE(sheet, nullptr);
  for (const auto& c : links) {
    SCOPED_TRACE(std::to_string(c.block.first) + "," + std::to_string(c.block.second));
    BossInvader* b = f.at(c.block);
    ASSERT_NE(b, nullptr);
    for (BossInvader* copy : f.copies(b)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(idOf(copy->linkedPart1.get()), idOf(f.at(c.below)));
      EXPECT_EQ(idOf(copy->linkedPart2.get()), idOf(f.at(c.left)));
      EXPECT_EQ(idOf(copy->linkedPart3.get()), idOf(f.at(c.right)));
      EXPECT_EQ(copy->frame, WaveBossInvader::tileAt(c.block.first, c.block.second));
      EXPECT_EQ(copy->pSkin, sheet->skins[size_t(copy->frame)]);
    }
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The bottom blocks (no links) open at the first server tick and are tinted on the clients;
// the block in column 0, row 4 stays shielded (its hits do nothing) while one of its two links
// lives, and opens on every peer the tick after the last died; once open it stays so.
TEST(MothershipPeers, BlocksOpenFromBelowTheTickAfterTheirLastShieldDies) {
  MothershipField f;
  f.build();
  f.h.frames(1);
  for (int32_t i = 0; i < WaveBossInvader::COLUMNS; ++i)
    for (int32_t j = 0; j < WaveBossInvader::ROWS; ++j) {
      BossInvader* b = f.at({i, j});
      if (!b) continue;
      const bool open = !f.at({i, j + 1}) && !f.at({i - 1, j + 1}) && !f.at({i + 1, j + 1});
      for (BossInvader* copy : f.copies(b)) {
        EXPECT_EQ(copy->sphere()->damageFactor, open ? 1.0f : 0.0f) << i << "," << j;
        EXPECT_EQ(copy->isExposed(), open) << i << "," << j;
      }
      for (size_t k = 1; k < f.copies(b).size(); ++k)
        EXPECT_EQ(f.copies(b)[k]->color, open ? BossInvader::EXPOSED_COLOUR : BossInvader::SHIELDED_COLOUR) << i << "," << j;
    }
  BossInvader* target = f.at({0, 4});
  const auto hit = [&] {
    f.h.asServer([&] {
      HitSphere::damageOwner(target->sphere(), nullptr, 100, 0, target->position.x, target->position.y, 0);
    });
  };
  f.kill({0, 5});
  f.h.frames(3);
  hit();
  EXPECT_EQ(target->hitPoints, 2500) << "one shield left";
  EXPECT_EQ(f.factors(target), std::vector<float>(3, 0.0f));
  for (BossInvader* copy : f.copies(target)) {
    EXPECT_EQ(copy->linkedPart1.get(), nullptr) << "the dead shield reads as none";
    EXPECT_NE(copy->linkedPart3.get(), nullptr);
  }
  f.kill({1, 5});
  EXPECT_EQ(f.factors(target), std::vector<float>(3, 0.0f)) << "the shield's death frame";
  f.h.frames(1);
  for (BossInvader* copy : f.copies(target)) EXPECT_TRUE(copy->isExposed());
  EXPECT_EQ(f.factors(target), std::vector<float>(3, 0.0f)) << "the frame its shield went";
  f.h.frames(1);
  EXPECT_EQ(f.factors(target), std::vector<float>(3, 1.0f)) << "the next tick";
  hit();
  EXPECT_LT(target->hitPoints, 2500);
  f.h.frames(20);
  EXPECT_EQ(f.factors(target), std::vector<float>(3, 1.0f));
  EXPECT_EQ(f.h.divergence(), "");
}

// An attack of a shielded block makes no bullet (and no id) anywhere; an open block's makes one
// bullet straight down from 20 units below it, the same object on every peer.
TEST(MothershipPeers, OnlyOpenBlocksShoot) {
  MothershipField f;
  f.build();
  f.h.run(3.0);  // down on the screen, where a bullet stays
  const auto bullets = [&](GameController* gc) { return wavetest::childrenOf<BulletInvader>(gc->enemyShotLayer); };
  BossInvader* shielded = f.at({7, 0});
  BossInvader* open = f.at({1, 7});
  ASSERT_FALSE(shielded->isExposed());
  ASSERT_TRUE(open->isExposed());
  for (GameController* gc : f.controllers()) ASSERT_TRUE(bullets(gc).empty());
  const size_t objects = f.h.server->objectMap.size();
  f.h.asServer([&] {
    Enemy::attack(shielded, shielded->position, 0);
    Enemy::attack(shielded, shielded->position, 3);
  });
  f.h.frames(1);
  for (GameController* gc : f.controllers()) EXPECT_TRUE(bullets(gc).empty());
  EXPECT_EQ(f.h.server->objectMap.size(), objects) << "the shielded attacks made nothing";
  const Vector3 from = open->position;
  f.h.asServer([&] { Enemy::attack(open, from, 0); });
  f.h.frames(1);
  std::vector<int32_t> ids;
  for (GameController* gc : f.controllers()) {
    const auto shots = bullets(gc);
    ASSERT_EQ(shots.size(), 1u);
    ids.push_back(shots[0]->objectUID);
    EXPECT_NEAR(shots[0]->exactPosition.x, from.x, 1.0f);
    EXPECT_LT(shots[0]->exactPosition.y, from.y - 19.0f);
    EXPECT_GT(shots[0]->exactPosition.y, from.y - 30.0f);
    EXPECT_NEAR(shots[0]->heading.y, -1.0f, 1e-5f) << "straight down";
  }
  EXPECT_EQ(ids, std::vector<int32_t>(3, ids[0]));
  EXPECT_EQ(f.h.server->objectMap.size(), objects + 1) << "the bullet alone";
  f.h.run(2.0);
  EXPECT_EQ(f.h.divergence(), "");
}

// Two bottom blocks of column 0 gone and the block above them open: a player who joins then gets
// every block's links (none for the dead), tile and opening from the state copies, shows the
// tile and the tint at once, and plays on in step.
TEST(MothershipPeers, ALateJoinerLearnsLinksTilesAndOpenings) {
  MothershipField f(1);
  f.build();
  const int32_t dead[] = {f.at({0, 5})->objectUID, f.at({1, 5})->objectUID};
  f.kill({0, 5});
  f.kill({1, 5});
  f.h.frames(3);
  ASSERT_EQ(f.at({0, 4})->sphere()->damageFactor, 1.0f);
  NetRole& late = *f.h.join("Late");
  f.h.frames(1);
  Texture* sheet = findFrames("invaderBoss");
  ASSERT_NE(sheet, nullptr);
  int opened = 0;
  for (int32_t i = 0; i < WaveBossInvader::COLUMNS; ++i)
    for (int32_t j = 0; j < WaveBossInvader::ROWS; ++j) {
      BossInvader* b = f.at({i, j});
      if (!b || (i < 2 && j == 5)) continue;
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      auto* copy = f.h.on(late, b);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(idOf(copy->linkedPart1.get()), idOf(b->linkedPart1.get()));
      EXPECT_EQ(idOf(copy->linkedPart2.get()), idOf(b->linkedPart2.get()));
      EXPECT_EQ(idOf(copy->linkedPart3.get()), idOf(b->linkedPart3.get()));
      EXPECT_EQ(copy->frame, b->frame);
      EXPECT_EQ(copy->pSkin, sheet->skins[size_t(b->frame)]);
      EXPECT_EQ(copy->sphere()->damageFactor, b->sphere()->damageFactor);
      EXPECT_EQ(copy->color, b->sphere()->damageFactor == 1.0f ? BossInvader::EXPOSED_COLOUR : BossInvader::SHIELDED_COLOUR);
      opened += b->sphere()->damageFactor == 1.0f ? 1 : 0;
    }
  EXPECT_GT(opened, 0);
  for (const int32_t id : dead) EXPECT_EQ(late.findObject(uint32_t(id)), nullptr) << "the dead stay dead";
  EXPECT_EQ(f.h.on(late, f.at({0, 4}))->linkedPart3.get(), nullptr);
  f.h.run(2.0);
  for (int32_t i = 0; i < WaveBossInvader::COLUMNS; ++i)
    for (int32_t j = 0; j < WaveBossInvader::ROWS; ++j)
      if (BossInvader* b = f.at({i, j}); b && !(i < 2 && j == 5)) {
        auto* copy = f.h.on(late, b);
        EXPECT_EQ(copy->position.x, b->position.x) << i << "," << j;
        EXPECT_EQ(copy->position.y, b->position.y) << i << "," << j;
        EXPECT_EQ(copy->hitPoints, b->hitPoints) << i << "," << j;
      }
}

// A frame is one of the sheet's seven tiles. A copy whose frame is none of them, or whose link
// names no block (or the block itself), is refused whole with one warning; an honest one is taken.
TEST(MothershipPeers, ForgedStateCopiesAreRefused) {
  MothershipField f(1);
  f.build();
  BossInvader* block = f.at({7, 0});
  BossInvader* below = f.at({7, 1});
  NetRole& client = *f.h.clients[0];
  BossInvader* mine = f.h.on(client, block);
  const int32_t frames = static_cast<int32_t>(findFrames("invaderBoss")->skins.size());
  ASSERT_EQ(frames, 7) << "the ship's seven tiles";
  // What the construct call's reader and the copy take of a peer's frame.
  for (const auto& [frame, bKnown] : {std::pair{-1, false}, {0, true}, {6, true}, {7, false}, {1000, false}})
    EXPECT_EQ(BossInvader::isKnownFrame(frame), bKnown) << frame;
  const struct {
    const char* what;
    int32_t frame;
    OxaBase* link;
    bool bTaken;
  } cases[] = {
      {"a negative frame", -1, nullptr, false},
      {"a frame past the sheet", frames, nullptr, false},
      {"a far frame", 100000, nullptr, false},
      {"a link to the anchor", 3, f.anchorOf(block), false},
      {"a link to itself", 3, block, false},
      {"an honest copy", 6, below, true},
      {"an honest copy without a link", 0, nullptr, true},
  };
  for (const auto& c : cases) {
    f.h.server->makeCurrent();
    const int32_t frame = block->frame;
    block->frame = c.frame;
    block->linkedPart2.setTarget(c.link);
    Packet p;
    block->serializeState(&p);
    block->frame = frame;
    p.rewindToRead();
    client.makeCurrent();
    const int32_t had = mine->frame;
    const int warnings = f.h.env.countInLog("WARNING: ");
    mine->serializeState(&p);
    NetRole::clearCurrent();
    EXPECT_EQ(p.ok(), c.bTaken) << c.what;
    EXPECT_EQ(f.h.env.countInLog("WARNING: ") - warnings, c.bTaken ? 0 : 1) << c.what;
    EXPECT_EQ(mine->frame, c.bTaken ? c.frame : had) << c.what;
    if (c.bTaken) {
      EXPECT_EQ(idOf(mine->linkedPart2.get()), idOf(c.link)) << c.what;
    }
  }
}

namespace {
class MothershipMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    block = new BossInvader();
    server.registerObject(block);
    below = new BossInvader();
    server.registerObject(below);
    bullet = new BulletInvader();
    server.registerObject(bullet);
    wave = new WaveBossInvader();
    server.registerObject(wave);
  }
  BossInvader* block = nullptr;
  BossInvader* below = nullptr;
  BulletInvader* bullet = nullptr;
  WaveBossInvader* wave = nullptr;
};
}  // namespace

// The blocks' messages are the server's alone and go to blocks only, to a block that is there;
// so are the wave's. A construct with a negative frame, or links that name the block
// itself, are refused with a warning and change nothing.
TEST_F(MothershipMessageTest, CallsFromClientsToOtherObjectsOrWithUnknownFramesAreDropped) {
  const char* calls[] = {"BossInvaderConstructRPC", "BossInvaderLinkPartsRPC", "BossInvaderDieRPC",
                         "BossInvaderAttackRPC"};
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, block);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
  }
  for (const char* call : calls) {
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, bullet, {Field::pointer(nullptr)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to a bullet";
  }
  BossInvader* mine = onClient(block);
  for (const char* call : calls) {
    server.makeCurrent();
    auto* gone = new BossInvader();
    server.registerObject(gone);
    const int warnings = env.countInLog("WARNING: ");
    deliver(call, gone, {Field::pointer(nullptr)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to an object the client has not";
  }
  for (const char* call : {"WaveBossInvaderStartWaveRPC", "WaveBossInvaderCreateWaveRPC"}) {
    int warnings = env.countInLog("WARNING: ");
    deliverFromClient(call, wave);
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " from a client";
    warnings = env.countInLog("WARNING: ");
    deliver(call, block, {});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << call << " to a block";
  }
  // Without the sheet (no data here) only a negative frame is known to be none of it.
  for (const int32_t frame : {-1, std::numeric_limits<int32_t>::min()}) {
    const int warnings = env.countInLog("WARNING: ");
    deliver("BossInvaderConstructRPC", block, {Field::integer(frame)});
    EXPECT_GE(env.countInLog("WARNING: ") - warnings, 1) << frame;
  }
  EXPECT_EQ(mine->hitPoints, 0) << "no construct ran";
  EXPECT_EQ(BasicLink::count(&mine->hitSpheres), 0);
  BossInvader* other = onClient(below);
  const int warnings = env.countInLog("WARNING: ");
  deliver("BossInvaderLinkPartsRPC", block, {Field::pointer(below), Field::pointer(block), Field::pointer(nullptr)});
  EXPECT_EQ(env.countInLog("WARNING: ") - warnings, 1) << "a block shielding itself";
  EXPECT_EQ(mine->linkedPart1.get(), nullptr);
  deliver("BossInvaderLinkPartsRPC", block, {Field::pointer(below), Field::pointer(nullptr), Field::pointer(nullptr)});
  EXPECT_EQ(mine->linkedPart1.get(), other) << "an honest link is taken";
  EXPECT_FALSE(mine->isExposed());
}
