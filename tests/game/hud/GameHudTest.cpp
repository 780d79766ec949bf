#include "game/hud/GameHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../engine/media/GraphicsFixture.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Quad.h"
#include "engine/media/Sound.h"
#include "game/SessionHarness.h"
#include "game/core/GameMath.h"
#include "game/effects/HudMarker.h"
#include "game/session/GameController.h"
#include "game/hud/HudLayout.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"

using gametest::SessionHarness;

// ---- Placement: the corner panels, gauges and numbers per display size and side ----

// The whole layout for the two display sizes the game offers, both sides: the left side
// hugs the left edge, the right side is its mirror image with its own bottom panel.
TEST(HudLayoutPlacement, CornersGaugesAndNumbersPerDisplayAndSide) {
  const struct {
    int w, h, side;
    HudPoint top, score, heat, meter, bottom, bonus;
    float numbers[4];
    float numberY;
    const char* bottomSkin;
  } cases[] = {
      {1024, 768, -1, {-512, 384}, {-420, 383}, {-344, 368}, {-502, 0}, {-578, -384}, {-512, 334},
       {-486, -446, -406, -366}, -370, "hud:1"},
      {1024, 768, +1, {512, 384}, {420, 383}, {344, 368}, {502, 0}, {578, -384}, {512, 334},
       {374, 414, 454, 494}, -370, "hud:2"},
      {800, 600, -1, {-400, 300}, {-308, 299}, {-232, 284}, {-390, 0}, {-466, -300}, {-400, 250},
       {-374, -334, -294, -254}, -286, "hud:1"},
      {800, 600, +1, {400, 300}, {308, 299}, {232, 284}, {390, 0}, {466, -300}, {400, 250},
       {262, 302, 342, 382}, -286, "hud:2"},
  };
  auto same = [](HudPoint a, HudPoint b) { return a.x == b.x && a.y == b.y; };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " side " + std::to_string(c.side));
    const HudLayout l(c.w, c.h, c.side);
    EXPECT_TRUE(same(l.topPanel(), c.top));
    EXPECT_TRUE(same(l.score(), c.score));
    EXPECT_EQ(l.scoreEndsAtPoint(), c.side < 0);
    EXPECT_TRUE(same(l.heatGauge(), c.heat));
    EXPECT_TRUE(same(l.destructionMeter(), c.meter));
    EXPECT_EQ(l.mirrorX(), float(-c.side));
    EXPECT_TRUE(same(l.bottomPanel(), c.bottom));
    EXPECT_STREQ(l.bottomSkin(), c.bottomSkin);
    EXPECT_TRUE(same(l.bonusLine(0, 0.0f), c.bonus));
    EXPECT_EQ(l.bonusLine(2, 29.9f).y, c.bonus.y + 29 - 60) << "the scroll counts in whole pixels";
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(l.bottomNumber(i).x, c.numbers[i]) << i;
      EXPECT_EQ(l.bottomNumber(i).y, c.numberY) << i;
    }
    EXPECT_TRUE(same(l.progressBar(), HudPoint{0, float(c.h / 2 - 15)}));
  }
}

// The score table hangs from the top right corner: 24 pixels a row and one for the header,
// so four players put its panel 120 pixels below the top edge; names start 200 pixels left
// of where the values end, one pixel in from the edge.
TEST(HudLayoutPlacement, ScoreTableHangsFromTheTopRight) {
  const struct {
    int w, h, players;
    HudPoint panel;
    float nameX, valueX, headerY, row3Y;
  } cases[] = {
      {1024, 768, 4, {302, 264}, 311, 511, 382, 286},
      {1024, 768, 1, {302, 336}, 311, 511, 382, 286},
      {800, 600, 4, {190, 180}, 199, 399, 298, 202},
      {801, 601, 2, {190, 228}, 199, 399, 298, 202},
  };
  for (const auto& c : cases) {
    for (int side : {-1, 1}) {
      const HudLayout l(c.w, c.h, side);
      EXPECT_EQ(l.scoreTablePanel(c.players).x, c.panel.x) << c.w;
      EXPECT_EQ(l.scoreTablePanel(c.players).y, c.panel.y) << c.w << " " << c.players;
      EXPECT_EQ(l.scoreTableNameX(), c.nameX);
      EXPECT_EQ(l.scoreTableValueX(), c.valueX);
      EXPECT_EQ(l.scoreTableHeaderY(), c.headerY);
      EXPECT_EQ(l.scoreTableRowY(3), c.row3Y);
    }
  }
}

// ---- Rules of the pieces ----

// The five layers fill one after the other as the heat allowance runs out: cool shows none,
// half shows each layer partly, overheated shows all; values are clamped to 0..1.
TEST(HudLayoutRules, HeatLayersFillInTurn) {
  const struct {
    float allowance;
    float fills[5];
  } cases[] = {
      {1.0f, {0, 0, 0, 0, 0}},
      {0.5f, {0.521f, 0.460f, 0.385f, 0.290f, 0.167f}},
      {0.7f, {0.3125f, 0.2299f, 0.1282f, 0.0f, 0.0f}},
      {0.0f, {1, 1, 1, 1, 1}},
      {-0.2f, {1, 1, 1, 1, 1}},
      {1.3f, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(HudLayout::heatFill(c.allowance, i), c.fills[i], 1e-3) << c.allowance << " " << i;
  EXPECT_EQ(HudLayout::heatFill(0.0f, 5), 0.0f) << "there are five layers";
}

// A name wider than the column shows as its first half and "...".
TEST(HudLayoutRules, NamesTooWideAreHalved) {
  const struct {
    const char* name;
    int width;
    const char* shown;
  } cases[] = {{"Ernestinaaa", 129, "Ernes..."}, {"Ernestinaaa", 128, "Ernestinaaa"}, {"Bo", 300, "B..."}, {"", 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(HudLayout::fitName(c.name, c.width), c.shown) << c.name << " " << c.width;
}

// ---- The HUD in a session ----

namespace {

// A networked session of so many players with a window of 800 x 600 (the bars' quads need
// its device), fonts for the texts, a controller holding the game still at state 0 and a
// ship for every player.
class HudSession {
 public:
  // With secondLocal the session is a game for two on one computer: the second client is the
  // second local player's role, flagged before the controller (and with it the HUD) is made.
  explicit HudSession(int players, bool secondLocal = false) {
    h.state->pFontLarge = h.font.get();
    h.state->pFontMedium = h.font.get();
    h.state->pFontSmall = h.font.get();
    h.font->spaceWidth = 10;  // every symbol of the blank font 11 pixels wide: 16 bytes make 176
    for (int i = 0; i < players; ++i) h.join(names[size_t(i)]);
    if (secondLocal) {
      for (auto& c : h.clients) c->gameType = NetRole::GAME_LOCAL2;
      h.clients[1]->bSilent = true;
    }
    h.asServer([&] {
      gc = new GameController();
      h.server->registerObject(gc);
      GameController::start(gc);
      OxaBase::netGotoState(gc, 0, 0.0);
      OxaBase::netCallPostReplicate(gc);
      OxaBase::netCallPostSpawn(gc);
      OxaBase::netAddChild(h.server->root, gc);
    });
    h.frames(2);
    for (PlayerInfo* record : records()) {
      h.asServer([&] {
        auto* ship = new PlayerObject();
        h.server->registerObject(ship);
        PlayerObject::construct(ship, record);
        OxaBase::netCallPostReplicate(ship);
        OxaBase::netCallPostSpawn(ship);
        OxaBase::netAddChild(gc->shipLayer, ship);
        record->ship.setTarget(ship);
      });
    }
    h.frames(1);
    for (PlayerInfo* record : records())
      for (auto& c : h.clients) h.on(*c, record)->ship.setTarget(h.on(*c, record->ship.get()));
    h.frames(2);
  }
  Sound* beep() { return h.media->sound("overheatBeep"); }

  std::vector<PlayerInfo*> records() {
    std::vector<PlayerInfo*> all;
    for (ChildIterator it(h.root()->playerInfoList); !it.bEnd; it.advance())
      all.push_back(static_cast<PlayerInfo*>(it.current));
    return all;
  }
  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }
  GameController* controllerOf(NetRole& role) { return &role == h.server.get() ? gc : h.on(role, gc); }
  GameHud* hudOf(NetRole& role) { return dynamic_cast<GameHud*>(controllerOf(role)->hud); }
  // The player a client plays, on that client.
  PlayerInfo* ownOn(Client& c) {
    for (PlayerInfo* r : records())
      if (r->hostUID == c.hostUID) return h.on(c, r);
    return nullptr;
  }
  // The ship of a client's own player on every peer.
  std::vector<PlayerObject*> shipCopies(Client& c) {
    PlayerInfo* own = nullptr;
    for (PlayerInfo* r : records())
      if (r->hostUID == c.hostUID) own = r;
    auto* ship = static_cast<PlayerObject*>(own->ship.get());
    std::vector<PlayerObject*> all{ship};
    for (auto& other : h.clients) all.push_back(h.on(*other, ship));
    return all;
  }
  std::vector<GameHud::Piece> piecesOf(NetRole& role) {
    role.makeCurrent();
    std::vector<GameHud::Piece> pieces = hudOf(role)->drawList();
    NetRole::clearCurrent();
    return pieces;
  }
  // The pieces with a text, in drawing order.
  std::vector<GameHud::Piece> textsOf(NetRole& role) {
    std::vector<GameHud::Piece> texts;
    for (const auto& p : piecesOf(role))
      if (p.kind == GameHud::Piece::TEXT) texts.push_back(p);
    return texts;
  }
  // The text drawn at a point, or "<none>".
  std::string textAt(NetRole& role, float x, float y) {
    for (const auto& p : textsOf(role))
      if (p.x == x && p.y == y) return p.text;
    return "<none>";
  }
  // Every peer's controller gets the same value, as a replicated field would.
  template <class F>
  void onEveryController(F&& f) {
    for (NetRole* r : roles()) f(*controllerOf(*r));
  }

  const std::vector<std::string> names{"Ann", "Bob", "Cleo", "Ernestina Vantor"};
  SessionHarness h{gametest::makeSessionRoot, SessionHarness::WINDOW};
  GameController* gc = nullptr;
};

}  // namespace

// Four players: each client's HUD shows its own player's score, lives, missiles, weapon power
// and food at the left-side places, and the score table lists everyone in joining order,
// turning its column every 3 seconds; the server's HUD draws nothing.
TEST(HudPlayers, EachClientShowsItsOwnPlayerAndTheServerNothing) {
  HudSession s(4);
  const std::vector<PlayerInfo*> records = s.records();
  ASSERT_EQ(records.size(), 4u);
  const int32_t scores[4] = {1200, 35, 987654, 0};
  const int32_t lives[4] = {5, 2, 9, 1};
  const int32_t missiles[4] = {0, 3, 1, 7};
  const int32_t food[4] = {10, 49, 0, 25};
  const int32_t levels[4] = {2, 0, 5, 1};
  s.h.asServer([&] {
    for (size_t i = 0; i < 4; ++i) {
      PlayerObject::setWeapon(static_cast<PlayerObject*>(records[i]->ship.get()), ShipWeapon::TYPE_MACHINE_GUN,
                              levels[i]);
      if (scores[i] != 0) PlayerInfo::addScore(records[i], scores[i]);
      PlayerInfo::setLives(records[i], lives[i]);
      PlayerInfo::setMissiles(records[i], missiles[i]);
      PlayerInfo::setFood(records[i], food[i]);
    }
  });
  s.h.run(1.0);
  ASSERT_EQ(GameHud::displayWidth(), 800);
  const HudLayout l(800, 600, -1);
  for (size_t i = 0; i < 4; ++i) {
    Client& c = *s.h.clients[i];
    SCOPED_TRACE(s.names[i]);
    ASSERT_EQ(s.ownOn(c)->name, s.names[i]) << "the clients joined in order";
    const auto pieces = s.piecesOf(c);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().kind, GameHud::Piece::SKIN);
    EXPECT_EQ(pieces.front().name, "hud:0");
    EXPECT_EQ(pieces.front().x, -400.0f);
    EXPECT_EQ(pieces.front().scaleX, 1.0f);
    EXPECT_EQ(s.textAt(c, l.score().x, l.score().y), formatThousands(scores[i]));
    const int32_t numbers[4] = {lives[i], missiles[i], levels[i], food[i]};
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(s.textAt(c, l.bottomNumber(k).x, l.bottomNumber(k).y), std::to_string(numbers[k])) << k;
    // The table: header, then name and value per player, in joining order.
    EXPECT_EQ(s.textAt(c, l.scoreTableNameX(), l.scoreTableHeaderY()), "Score");
    for (size_t k = 0; k < 4; ++k) {
      const std::string& name = s.names[k];
      const std::string shown = k == 3 ? name.substr(0, name.size() / 2) + "..." : name;
      EXPECT_EQ(s.textAt(c, l.scoreTableNameX(), l.scoreTableRowY(int(k))), shown) << k;
      EXPECT_EQ(s.textAt(c, l.scoreTableValueX(), l.scoreTableRowY(int(k))), formatThousands(scores[k])) << k;
    }
  }
  EXPECT_GT(s.h.font->getTextWidth(s.names[3]).width, HudLayout::NAME_WIDTH_LIMIT) << "the long name is too wide";
  EXPECT_TRUE(s.piecesOf(*s.h.server).empty());
  EXPECT_EQ(s.hudOf(*s.h.server)->scoreCounter.value, 0.0f) << "the server's HUD is not ticked";

  s.h.run(2.5);  // past 3 s of the HUD's clock: lives
  for (auto& c : s.h.clients) {
    EXPECT_EQ(s.textAt(*c, l.scoreTableNameX(), l.scoreTableHeaderY()), "Lives");
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(s.textAt(*c, l.scoreTableValueX(), l.scoreTableRowY(int(k))), std::to_string(lives[k])) << k;
  }
  s.h.run(3.0);  // past 6 s: ping, in whole milliseconds of the record's ping on that client
  for (auto& c : s.h.clients) {
    EXPECT_EQ(s.textAt(*c, l.scoreTableNameX(), l.scoreTableHeaderY()), "Ping");
    for (size_t k = 0; k < 4; ++k) {
      const float ping = s.h.on(*c, records[k])->ping;
      EXPECT_EQ(s.textAt(*c, l.scoreTableValueX(), l.scoreTableRowY(int(k))),
                std::to_string(int(std::trunc(double(ping) * 1000.0))) + "ms")
          << k;
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// In the game types on one computer the score table is never drawn.
TEST(HudPlayers, NoScoreTableOnOneComputer) {
  HudSession s(2);
  for (int type : {NetRole::GAME_LOCAL, NetRole::GAME_LOCAL2, NetRole::GAME_LAN, NetRole::GAME_INTERNET}) {
    Client& c = *s.h.clients[0];
    c.gameType = type;
    bool table = false;
    for (const auto& p : s.piecesOf(c)) table = table || p.name == "gui-game-scoreboard:0";
    EXPECT_EQ(table, type >= NetRole::GAME_LAN) << type;
    c.gameType = NetRole::GAME_LAN;
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// The backdrop may leave out the score table's opaque core: on a client the cover is that core
// where the panel hangs from the top right corner (224 x 120, its bottom-left corner on its
// place, the virtual screen's y upward from the bottom), drawn in by the margin; nothing on
// the server, on one computer (no table), or while the core was fitted to another window.
TEST(HudPlayers, ScoreTableCoversItsOpaqueCoreOnTheScreen) {
  HudSession s(4);
  auto* panel = dynamic_cast<Quad*>(s.h.media->frame("gui-game-scoreboard", 0));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->width, 224);
  ASSERT_EQ(panel->height, 120);
  // A core a tenth of the panel in from every side, as loading fits it to the picture.
  const float core[4] = {0.1f, 0.1f, 0.9f, 0.9f};
  std::copy(core, core + 4, panel->core);
  const float window[4] = {panel->uLeft, panel->vTop, panel->uRight, panel->vBottom};
  std::copy(window, window + 4, panel->coreWindow);
  auto coversOf = [&](NetRole& role) {
    role.makeCurrent();
    std::vector<ViewRect> covers = s.hudOf(role)->opaqueCovers();
    NetRole::clearCurrent();
    return covers;
  };
  Client& c = *s.h.clients[0];
  const std::vector<ViewRect> covers = coversOf(c);
  ASSERT_EQ(covers.size(), 1u);
  // The panel spans 590 to 814 across and 480 to 600 up on a screen of 800 x 600.
  const float margin = 2;
  EXPECT_NEAR(covers[0].left, 590 + 22.4f + margin, 1.0f);
  EXPECT_NEAR(covers[0].right, 590 + 201.6f - margin, 1.0f);
  EXPECT_NEAR(covers[0].top, 600 - 12 - margin, 1.0f);
  EXPECT_NEAR(covers[0].bottom, 480 + 12 + margin, 1.0f);
  EXPECT_TRUE(coversOf(*s.h.server).empty());
  c.gameType = NetRole::GAME_LOCAL;
  EXPECT_TRUE(coversOf(c).empty());
  c.gameType = NetRole::GAME_LAN;
  panel->coreWindow[2] = panel->uRight / 2;
  EXPECT_TRUE(coversOf(c).empty());
  EXPECT_EQ(s.h.divergence(), "");
}

// The drawing takes the pieces the covers were worked out from only in the frame that built
// them: asked for in one frame and not drawn, they are built again for a later frame's drawing,
// which shows that frame's pieces (here the score table gone on one computer).
TEST(HudPlayers, DrawsTheFramesOwnPiecesAfterTheCovers) {
  HudSession s(2);
  Client& c = *s.h.clients[0];
  ASSERT_TRUE(oxa && oxa->pOxaGraphics && oxa->pOxaGraphics->dxDevice);
  IDirect3DDevice8* device = oxa->pOxaGraphics->dxDevice;
  std::vector<std::string> drawn;
  FontQuad::drawnTextObserver = [&](const FontQuad::DrawnText& d) { drawn.push_back(d.text); };
  struct Unobserved {
    ~Unobserved() { FontQuad::drawnTextObserver = nullptr; }
  } unobserved;
  auto covers = [&] {
    c.makeCurrent();
    s.hudOf(c)->opaqueCovers();
    NetRole::clearCurrent();
  };
  auto draw = [&] {
    drawn.clear();
    c.makeCurrent();
    device->BeginScene();
    s.hudOf(c)->renderContents();
    device->EndScene();
    NetRole::clearCurrent();
    return drawn;
  };
  auto listed = [&] {
    std::vector<std::string> texts;
    for (const auto& p : s.textsOf(c)) texts.push_back(p.text);
    return texts;
  };
  auto has = [](const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  const std::vector<std::string> withTable = listed();
  ASSERT_TRUE(has(withTable, "Bob"));
  EXPECT_EQ(draw(), withTable);
  covers();
  EXPECT_EQ(draw(), withTable);
  // Built in this frame, not drawn; the next frame has no table to draw.
  covers();
  c.gameType = NetRole::GAME_LOCAL;
  s.h.frame();
  const std::vector<std::string> withoutTable = listed();
  ASSERT_FALSE(has(withoutTable, "Bob"));
  EXPECT_EQ(draw(), withoutTable);
  c.gameType = NetRole::GAME_LAN;
  EXPECT_EQ(s.h.divergence(), "");
}

// The shown score counts up linearly toward 3 above the score in 0.8 s and never passes the
// score, so it reaches 1000 just before 0.8 s and stays; after the score falls the shown value
// follows at once.
TEST(HudScore, CountsUpToTheScoreAndFollowsAFallAtOnce) {
  HudSession s(1);
  Client& c = *s.h.clients[0];
  PlayerInfo* record = s.records()[0];
  const HudLayout l(800, 600, -1);
  s.h.asServer([&] { PlayerInfo::addScore(record, 1000); });
  // The count moves 1003 x 1.25 a second: 12.5 a frame.
  const struct {
    double after;  // seconds since the score arrived
    int shown;
  } steps[] = {{0.2, 250}, {0.4, 501}, {0.6, 752}, {0.79, 990}, {0.81, 1000}, {1.5, 1000}};
  s.h.frame();  // the score arrives and the count takes its first step toward it
  double clock = SessionHarness::FRAME;
  for (const auto& step : steps) {
    while (clock + 1e-9 < step.after) {
      s.h.frame();
      clock += SessionHarness::FRAME;
    }
    const std::string shown = s.textAt(c, l.score().x, l.score().y);
    std::string digits;
    for (char ch : shown)
      if (ch != ',') digits += ch;
    if (step.after < 0.8) {
      EXPECT_NEAR(std::stoi(digits), step.shown, 12.5) << step.after << " shows " << shown;
    } else {
      EXPECT_EQ(shown, formatThousands(step.shown)) << step.after;
    }
  }
  s.h.asServer([&] { PlayerInfo::addScore(record, -600); });
  s.h.frame();
  EXPECT_EQ(s.textAt(c, l.score().x, l.score().y), "400");
  EXPECT_EQ(s.h.divergence(), "");
}

// Once the count has arrived the score shows exactly, however coarse the count's steps are at
// large scores: a ten-digit score and the top of the range, which a further kill keeps. (The
// next extra life stands at the top, so that no bonus adds to the points.)
TEST(HudScore, LargeScoresShowExactly) {
  const struct {
    const char* name;
    std::vector<int32_t> points;
    int32_t shown;
  } cases[] = {
      {"a ten-digit score", {1000000001}, 1000000001},
      {"just below the top", {INT32_MAX - 1}, INT32_MAX - 1},
      {"the top, kept by a further kill", {INT32_MAX, 100}, INT32_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HudSession s(1);
    Client& client = *s.h.clients[0];
    PlayerInfo* record = s.records()[0];
    const HudLayout l(800, 600, -1);
    s.h.asServer([&] { PlayerInfo::setExtraLifeThresholds(record, INT32_MAX, 1000000); });
    for (int32_t points : c.points) s.h.asServer([&] { PlayerInfo::addScore(record, points); });
    s.h.run(1.5);
    EXPECT_EQ(s.textAt(client, l.score().x, l.score().y), formatThousands(c.shown));
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The gauge follows the own ship's heat, greys while the ship is overheated, and the warning
// beep sounds once each time the allowance falls from above 0.3 to below 0.15.
TEST(HudHeat, GaugeFollowsTheShipAndBeepsOncePerRunDown) {
  HudSession s(2);
  Client& c = *s.h.clients[1];
  GameHud* hud = s.hudOf(c);
  ASSERT_EQ(hud->heatBars.size(), 5u);
  const std::vector<PlayerObject*> ships = s.shipCopies(c);
  const double never = -1000.0;
  s.beep()->lastStartTime = never;
  s.beep()->minInterval = 0.0;
  const struct {
    float allowance;
    bool overheated;
    bool beeps;
  } steps[] = {{0.35f, false, false}, {0.2f, false, false}, {0.1f, false, true}, {0.05f, true, false},
               {0.2f, false, false},  {0.1f, false, false}, {0.31f, false, false}, {0.14f, false, true},
               {1.0f, false, false}};
  for (const auto& step : steps) {
    for (PlayerObject* ship : ships) {
      ship->coolingRate = 0;
      ship->heat = int32_t(std::lround(step.allowance * float(PlayerObject::HEAT_COLD)));
      ship->bOverheated = step.overheated ? 1 : 0;
    }
    s.h.frame();
    SCOPED_TRACE(step.allowance);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(hud->heatBars[size_t(i)]->progress, HudLayout::heatFill(step.allowance, i), 1e-4) << i;
      EXPECT_EQ(hud->heatBars[size_t(i)]->color, step.overheated ? 0xFF808080u : 0xFFFFFFFFu) << i;
    }
    EXPECT_EQ(s.beep()->lastStartTime != never, step.beeps);
    s.beep()->lastStartTime = never;
  }
  // The other client's gauge shows its own (cool) ship, untouched by this one's heat.
  for (HudBar* bar : s.hudOf(*s.h.clients[0])->heatBars) EXPECT_EQ(bar->progress, 0.0f);
  for (HudBar* bar : s.hudOf(*s.h.server)->heatBars) EXPECT_EQ(bar->progress, 0.0f);
  EXPECT_EQ(s.h.divergence(), "");
}

// With the meter unlocked, 500 damage collected in one frame is a rate of 2000 a second: the
// bar jumps to 0.275 and is held there while the sample counts (a quarter second), the number
// beside it reading 2000 after the glyph that points at the meter; then the number goes and
// the bar drains linearly in a quarter second down to the resting sliver of 0.025. A rate of
// 7800 or more fills the bar; a bigger peak lifts it at once. The server collects nothing.
TEST(HudDestruction, MeterJumpsToEachPeakAndDrains) {
  HudSession s(1);
  Client& c = *s.h.clients[0];
  GameHud* hud = s.hudOf(c);
  s.onEveryController([](GameController& gc) { gc.unlockables[GameHud::UNLOCKABLE_DESTRUCTION_METER] = true; });
  PlayerInfo* own = s.ownOn(c);
  own->pendingDamage = 500;
  s.records()[0]->pendingDamage = 500;  // the server's copy stays uncollected
  s.h.frame();
  EXPECT_EQ(own->pendingDamage, 0);
  EXPECT_EQ(s.records()[0]->pendingDamage, 500);
  const std::string label = std::string("\x04") + "2000";
  const struct {
    int frames;  // run before the check
    float level, tolerance;
    bool labelled;
  } steps[] = {
      {0, 0.275f, 1e-4f, true},   {20, 0.275f, 1e-4f, true},     // held while the sample counts
      {6, 0.275f - 4 * 0.275f * 0.01f, 0.012f, false},             // the sample expired: draining
      {6, 0.275f - 4 * 0.275f * 0.07f, 0.012f, false},
      {30, 0.025f, 0.011f, false},                                // the sliver
  };
  for (const auto& step : steps) {
    s.h.frames(step.frames);
    EXPECT_NEAR(hud->destructionBar->progress, step.level, step.tolerance) << step.frames;
    EXPECT_EQ(hud->destructionLabel.text, step.labelled ? label : "") << step.frames;
    bool drawn = false;
    for (const auto& p : s.textsOf(c)) drawn = drawn || p.text == label;
    EXPECT_EQ(drawn, step.labelled);
  }
  own->pendingDamage = 1950;
  s.h.frame();
  EXPECT_EQ(hud->destructionBar->progress, 1.0f);
  EXPECT_EQ(hud->destructionLabel.text, std::string("\x04") + "7800");
  s.onEveryController([](GameController& gc) { gc.unlockables[GameHud::UNLOCKABLE_DESTRUCTION_METER] = false; });
  s.h.frames(30);
  own->pendingDamage = 100;
  s.h.frame();
  EXPECT_EQ(own->pendingDamage, 100) << "a locked meter collects nothing";
  for (const auto& p : s.piecesOf(c)) EXPECT_NE(p.bar, hud->destructionBar) << "nor is it drawn";
  EXPECT_EQ(s.h.divergence(), "");
}

// The wave progress bar shows the wave's damage share while the controller shows progress,
// with its percentage over it; the controller's values are the same on every peer.
TEST(HudProgress, BarShowsTheWavesShareWhileShown) {
  HudSession s(1);
  Client& c = *s.h.clients[0];
  s.onEveryController([](GameController& gc) {
    gc.waveStats.progressTotal = 400;
    gc.waveStats.progressDone = 100;
  });
  s.h.frame();
  GameHud* hud = s.hudOf(c);
  EXPECT_NEAR(hud->progressBar->progress, 0.25f, 1e-6);
  auto barShown = [&] {
    for (const auto& p : s.piecesOf(c))
      if (p.kind == GameHud::Piece::BAR && p.bar == hud->progressBar) return true;
    return false;
  };
  EXPECT_FALSE(barShown()) << "state 0 shows no progress";
  s.onEveryController([](GameController& gc) {
    gc.state = 7;
    gc.unlockables[3] = true;
  });
  c.makeCurrent();
  const bool shown = s.controllerOf(c)->isProgressIndicatorShown();
  NetRole::clearCurrent();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(barShown());
  EXPECT_EQ(s.textAt(c, 0, 300 - 15), "25.00%");
  s.onEveryController([](GameController& gc) {
    gc.state = 0;
    gc.unlockables[3] = false;
  });
  EXPECT_EQ(s.h.divergence(), "");
}

// Only the first five bonus messages are placed in the column, 30 pixels apart; once the
// oldest is older than a second the column scrolls up 30 pixels a second and the oldest goes,
// letting the sixth in.
TEST(HudBonusColumn, FiveShownThenTheOldestScrollsAway) {
  HudSession s(1);
  Client& c = *s.h.clients[0];
  GameHud* hud = s.hudOf(c);
  std::vector<HudMarker*> markers;
  for (int i = 0; i < 7; ++i) {
    markers.push_back(new HudMarker("Bonus", std::to_string(i), 0x80FF0000, hud->side));
    hud->sideMessages.addChild(markers.back());
  }
  s.h.frame();
  const HudLayout l(800, 600, -1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(markers[size_t(i)]->base.x, l.bonusLine(i, 0).x) << i;
    EXPECT_EQ(markers[size_t(i)]->base.y, l.bonusLine(i, 0).y) << i;
    EXPECT_GT(markers[size_t(i)]->timeInState, 0.0) << i;
  }
  for (int i = 5; i < 7; ++i) EXPECT_EQ(markers[size_t(i)]->timeInState, 0.0) << "not ticked: " << i;
  s.h.run(0.98);
  EXPECT_EQ(hud->messageScroll, 0.0f) << "the oldest is just a second old";
  s.h.run(0.52);
  EXPECT_NEAR(hud->messageScroll, 15.0f, 1.0f);
  EXPECT_EQ(markers[0]->base.y, l.bonusLine(0, hud->messageScroll).y);
  s.h.run(0.55);
  int count = 0;
  for (ChildIterator it(&hud->sideMessages); !it.bEnd; it.advance()) ++count;
  EXPECT_EQ(count, 6);
  EXPECT_EQ(hud->sideMessages.getFirstChild(), markers[1]);
  EXPECT_GT(markers[5]->timeInState, 0.0) << "the sixth has moved into the column";
  EXPECT_EQ(markers[6]->timeInState, 0.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// A bonus puts a message into its player's column only, on that player's machine: the title
// of its kind over what it names (a weapon, a count of keys) or else its points.
TEST(HudBonusColumn, BonusesShowOnTheirPlayersMachine) {
  HudSession s(2);
  const struct {
    int32_t kind, value;
    const char* title;
    std::string subtitle;
  } cases[] = {
      {1, 0, "Extra life!", "50,000"},
      {4, 2, "Weapon switch", "Laser Cannon"},
      {4, 12, "Weapon switch", "13,000"},  // no weapon of that type: its points
      {12, 3, "Key collected", "(\x0C" "3)"},
      {7, 0, "Charity", ""},
  };
  PlayerInfo* bob = s.records()[1];
  for (const auto& c : cases) s.h.asServer([&] { PlayerInfo::giveBonus(bob, c.kind, c.value); });
  s.h.frames(2);
  std::vector<HudMarker*> shown;
  for (ChildIterator it(&s.hudOf(*s.h.clients[1])->sideMessages); !it.bEnd; it.advance())
    shown.push_back(static_cast<HudMarker*>(it.current));
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->label, cases[i].title) << i;
    EXPECT_EQ(shown[i]->value, cases[i].subtitle) << i;
    EXPECT_EQ(shown[i]->side, -1);
  }
  EXPECT_EQ(s.hudOf(*s.h.clients[0])->sideMessages.getFirstChild(), nullptr) << "not Ann's bonus";
  EXPECT_EQ(s.hudOf(*s.h.server)->sideMessages.getFirstChild(), nullptr);
  EXPECT_EQ(s.h.divergence(), "");
}

// The second player on one computer has the mirror image on the right edge: the top panel
// flipped, the score starting at its point, the right bottom panel with its numbers, the gauge
// flipped; the wave progress bar and the message areas are left to the first player's HUD.
TEST(HudPlayers, SecondLocalPlayerMirrorsOntoTheRight) {
  HudSession s(2, true);
  s.onEveryController([](GameController& gc) {
    gc.waveStats.progressTotal = 10;
    gc.waveStats.progressDone = 5;
  });
  s.h.frame();
  // A wave being played with its progress shown, read between frames (no wave runs here).
  s.onEveryController([](GameController& gc) {
    gc.state = 7;
    gc.unlockables[3] = true;
  });
  const struct {
    size_t client;
    int side;
  } cases[] = {{0, -1}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    Client& role = *s.h.clients[c.client];
    GameHud* hud = s.hudOf(role);
    ASSERT_EQ(hud->side, c.side);
    const HudLayout l(800, 600, c.side);
    const auto pieces = s.piecesOf(role);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().name, "hud:0");
    EXPECT_EQ(pieces.front().x, float(400 * c.side));
    EXPECT_EQ(pieces.front().scaleX, float(-c.side));
    bool bottom = false, progress = false, table = false;
    for (const auto& p : pieces) {
      bottom = bottom || (p.name == l.bottomSkin() && p.x == l.bottomPanel().x);
      progress = progress || (p.kind == GameHud::Piece::BAR && p.bar == hud->progressBar);
      table = table || p.name == "gui-game-scoreboard:0";
    }
    EXPECT_TRUE(bottom);
    EXPECT_EQ(progress, c.side < 0) << "the shared bar is the first player's";
    EXPECT_FALSE(table) << "no score table on one computer";
    for (const auto& p : s.textsOf(role)) {
      if (p.x == l.score().x && p.y == l.score().y) {
        EXPECT_EQ(p.flags, c.side < 0 ? TEXT_RIGHT : 0u);
      }
    }
    EXPECT_EQ(s.textAt(role, l.bottomNumber(0).x, l.bottomNumber(0).y), "5") << "five lives";
    for (HudBar* bar : hud->heatBars) {
      EXPECT_EQ(bar->position.x, l.heatGauge().x);
      EXPECT_EQ(bar->scale.x, float(-c.side));
    }
    EXPECT_EQ(hud->destructionBar->position.x, l.destructionMeter().x);
  }
  s.onEveryController([](GameController& gc) {
    gc.state = 0;
    gc.unlockables[3] = false;
  });
  EXPECT_EQ(s.h.divergence(), "");
}

// With bit 0x100 of the debug level the HUD writes the controller's position in the campaign
// centred near the top; without it, none of those lines.
TEST(HudDebugLines, CampaignPositionOnlyInDebugUse) {
  HudSession s(1);
  Client& c = *s.h.clients[0];
  s.onEveryController([](GameController& gc) {
    gc.planet = 3;
    gc.wave = 17;
    gc.waveInPlanet = 2;
    gc.planetProgress = 0.25f;
    gc.campaignProgress = 0.5f;
    gc.primaryEnemies = 12;
    gc.secondaryEnemies = 4;
  });
  const struct {
    float y;
    const char* text;
    uint32_t colour;
  } lines[] = {{290, "planet 3 (25.00%)", 0xFFFFFFFF},   {270, "wave 17 (50.00%)", 0xFFFFFFFF},
               {250, "waveInPlanet 3-2", 0xFFFFFFFF},    {230, "primaryEnemies 12", 0x80FFFFFF},
               {210, "secondaryEnemies 4", 0x80FFFFFF}};
  for (int32_t level : {0x100, 0x0FF, 0x301}) {
    s.h.env.engine->debugLevel = level;
    const bool on = (level & 0x100) != 0;
    for (const auto& l : lines) {
      bool found = false;
      for (const auto& p : s.textsOf(c))
        if (p.x == 0 && p.y == l.y && p.text == l.text) found = p.colour == l.colour && p.flags == TEXT_CENTERX;
      EXPECT_EQ(found, on) << level << " " << l.text;
    }
  }
  s.h.env.engine->debugLevel = 0;
  EXPECT_EQ(s.h.divergence(), "");
}
