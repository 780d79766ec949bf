/*
 * Keeps and draws one player's heads-up display: score, heat, destruction meter, wave progress,
 * ship numbers, bonus lines, messages and, in network games, a score table. tickContents brings
 * the counters, bars and label up to date from the local PlayerInfo and its ship; drawList then
 * turns these values into an ordered list of pieces without changing them. renderContents draws
 * that list, and opaqueCovers reads the same list to find the screen areas that solid panels hide.
 * The bars are made only when the constructor finds a display, so the rest allows for their
 * absence. Ticking and drawing stop early without a client or a local player.
 */
#include "game/hud/GameHud.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/ChildIterator.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/core/GameMath.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/app/GameState.h"
#include "game/effects/HudMarker.h"
#include "game/session/GameController.h"
#include "game/core/GameObject.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "text/Language.h"

OXA_IMPLEMENT_HIDDEN_CLASS(GameHud, Context, makeRegisteredObject<GameHud>)

namespace {
FontQuad* font(FontQuad* GameState::*slot) { return gameState ? gameState->*slot : nullptr; }
// Any name other than the two tested here gives the small font, so a misspelt name still prints.
FontQuad* fontNamed(const std::string& name) {
  return font(name == "fontMedium" ? &GameState::pFontMedium
              : name == "fontTiny" ? &GameState::pFontTiny
                                   : &GameState::pFontSmall);
}
// The HUD's fonts' width of a text; 0 in a font the program has not loaded.
std::function<int(const char*)> widthOf(const std::string& text) {
  // The function holds a reference to the text, not a copy, so the string must outlive it; callers
  // pass a named local, never a temporary.
  return [&text](const char* name) {
    const FontQuad* f = fontNamed(name);
    return f ? f->getTextWidth(text).width : 0;
  };
}
// The bars and panels are pictures: a program without a display or without the game's data (a
// tool, a test of the rules) has a HUD that keeps its values and draws nothing.
bool canDraw() { return oxa && oxa->pResourceManager && hasGraphicsDevice(); }
std::string text(TextId id) { return oxa && oxa->pLanguage ? oxa->pLanguage->getText(id) : ""; }

constexpr uint32_t NUMBER_COLOUR = 0xC0FFFFFF;
constexpr uint32_t OVERHEATED_COLOUR = 0xFF808080;
constexpr uint32_t SCORE_TABLE_COLOUR = 0x7FBF80FF;  // 0xFFBF80FF at half alpha
constexpr uint32_t DESTRUCTION_LOW = 0xFF8000FF;
constexpr uint32_t DESTRUCTION_HIGH = 0xFF80FF00;
// The glyphs of the small font that point from the meter's number toward it.
constexpr char GLYPH_POINT_LEFT = 0x04;
constexpr char GLYPH_POINT_RIGHT = 0x03;

// The heat allowance of a ship, 1 cool and 0 overheated.
float heatAllowance(const PlayerObject& ship) { return ship.getHeat(); }
bool overheated(const PlayerObject& ship) { return ship.isOverheated(); }
// The power level of the ship's primary weapon; a ship between two weapons shows 0.
int32_t weaponLevel(const PlayerObject& ship) {
  const ShipWeapon* weapon = ship.weapon();
  // A level below zero shows as 0 too.
  return weapon && weapon->powerLevel > 0 ? weapon->powerLevel : 0;
}

GameHud::Piece textPiece(const char* fontName, std::string s, float x, float y, uint32_t flags, uint32_t colour) {
  GameHud::Piece p;
  p.kind = GameHud::Piece::TEXT;
  p.name = fontName;
  p.text = std::move(s);
  p.x = x;
  p.y = y;
  p.flags = flags;
  p.colour = colour;
  return p;
}
GameHud::Piece skinPiece(const char* name, HudPoint at, float scaleX) {
  GameHud::Piece p;
  p.kind = GameHud::Piece::SKIN;
  p.name = name;
  p.x = at.x;
  p.y = at.y;
  p.scaleX = scaleX;
  return p;
}
// A skin piece's panel, placed: it draws itself and says where its corners land.
void placePanel(Renderable& panel, const GameHud::Piece& p) {
  panel.bSkipVisibility = true;
  panel.setSkin(findSkin(p.name.c_str()));
  panel.position = Vector3(p.x, p.y, 0);
  panel.scale = Vector3(p.scaleX, 1, 1);
  // The transform is rebuilt last, from the position and scale just set; opaqueCovers reads it
  // straight afterwards.
  panel.updateXform();
}

// Virtual-screen units a cover keeps clear of its panel's opaque core on every side: each
// camera's eye stands on whole units, offset by the texel alignment.
constexpr float COVER_MARGIN = 2.0f;

// The piece borrows the bar, which the HUD owns, so a list must not outlive its HUD. The copied
// place, scale and colour only describe the bar: renderContents lets the bar draw itself.
GameHud::Piece barPiece(HudBar* bar) {
  GameHud::Piece p;
  p.kind = GameHud::Piece::BAR;
  p.bar = bar;
  p.x = bar->position.x;
  p.y = bar->position.y;
  p.scaleX = bar->scale.x;
  p.colour = bar->color;
  return p;
}
}  // namespace

// Without graphics, or while the width is still 0, the layout works with 800 by 600.
int GameHud::displayWidth() {
  const OxaGraphics* g = oxa ? oxa->pOxaGraphics : nullptr;
  return g && g->screenWidth > 0 ? g->screenWidth : 800;
}
int GameHud::displayHeight() {
  const OxaGraphics* g = oxa ? oxa->pOxaGraphics : nullptr;
  return g && g->screenHeight > 0 ? g->screenHeight : 600;
}

GameHud::GameHud()
    : messenger1(font(&GameState::pFontMedium), 0, 105, 0, true, TEXT_CENTERX | TEXT_CENTERY),
      messenger2(font(&GameState::pFontLarge), 0, 50, 0, true, TEXT_CENTERX | TEXT_CENTERY),
      messenger3(font(&GameState::pFontMedium), 0, 10, 0, true, TEXT_CENTERX | TEXT_CENTERY),
      messenger9(font(&GameState::pFontSmall), 0, float(-(displayHeight() / 2)), 0, false,
                 TEXT_CENTERX | TEXT_BOTTOM),
      destructionLabel(0, 0, 0, "", font(&GameState::pFontSmall), 0xFFFFFFFF) {
  messenger9.wrapWidth = float(displayWidth() - 400);
  // These groups are members whose addresses messenger() hands out, so running out of messages
  // must not remove them.
  for (ChildGroup* m : {&messenger1, &messenger2, &messenger3, &messenger9}) m->bRemoveWhenEmpty = false;
  // -1 is the usual HUD and 1 that of the second player on a shared screen; the label's alignment,
  // its arrow glyph and the choice of who shows the progress bar all follow from this sign.
  side = MyRootObject::isSecondLocalPlayer(netRole()) ? 1 : -1;
  destructionLabel.bShadow = false;
  destructionLabel.bRemoveWhenDone = false;
  // On side 1 the label ends at its point, on side -1 it starts there, so the number grows away
  // from the meter.
  destructionLabel.layoutFlags = side >= 0 ? int(TEXT_RIGHT | TEXT_CENTERY) : int(TEXT_CENTERY);
  // The pixels of the display, origin at the centre: the eye stands half the width away.
  if (camera) {
    camera->position = Vector3(0, 0, -float(displayWidth()) / 2);
    camera->tick(0, 0);
  }
  // Leaving here keeps heatBars empty, which addBonusMessage later takes as the sign of a HUD that
  // draws nothing.
  if (!canDraw()) return;
  for (int i = 0; i < HudLayout::HEAT_LAYERS; ++i) heatBars.push_back(new HudBar(findFrames("hudHeat"), -1, i, false));
  progressBar = new HudBar(findFrames("progressBoss"), 0, 1, false);
  destructionBar = new HudBar(findFrames("hudDestruction"), 0, 1, true);
  for (const char* skin : {"hud:0", "hud:1", "hud:2", "gui-game-scoreboard:0"}) findSkin(skin);
  overheatBeep = findSound("overheatBeep");

  // The bars are placed once, here; the ticks below change only their progress and colour.
  const HudLayout l = layout();
  progressBar->position = Vector3(l.progressBar().x, l.progressBar().y, 0);
  progressBar->updateXform();
  for (HudBar* bar : heatBars) {
    bar->position = Vector3(l.heatGauge().x, l.heatGauge().y, 0);
    bar->scale = Vector3(l.mirrorX(), 1, 1);
    bar->updateXform();
  }
  destructionBar->position = Vector3(l.destructionMeter().x, l.destructionMeter().y, 0);
  destructionBar->scale = Vector3(l.mirrorX(), 1, 1);
  destructionBar->updateXform();
}

GameHud::~GameHud() {
  for (HudBar* bar : heatBars) delete bar;
  delete progressBar;
  delete destructionBar;
  sideMessages.destroyChildren();
}

// Kinds other than 1, 2, 3 and 9 have no group and give null, so the caller has to check.
ChildGroup* GameHud::messenger(int kind) {
  switch (kind) {
    case 1:
      return &messenger1;
    case 2:
      return &messenger2;
    case 3:
      return &messenger3;
    case 9:
      return &messenger9;
    default:
      return nullptr;
  }
}

void GameHud::addBonusMessage(const std::string& title, const std::string& value, uint32_t colour) {
  if (heatBars.empty()) return;
  sideMessages.addChild(new HudMarker(title, value, colour, side));
}

// Null when the parent is not a GameController; the progress bar, destruction meter and debug
// lines are then left out.
GameController* GameHud::controller() const { return dynamic_cast<GameController*>(getParent()); }

PlayerInfo* GameHud::localPlayer() const {
  MyRootObject* root = MyRootObject::current();
  return root && onClient() ? root->findLocalPlayerInfo() : nullptr;
}

int32_t GameHud::shownScore(const PlayerInfo& player) const {
  // A float count is coarse at large scores (steps of 128 near the top): once it has arrived,
  // the score itself.
  if (scoreCounter.progress >= 1.0f) return player.score;
  // The counter runs to three above the score, so its value is capped: with a score of 1000, 640.7
  // shows 640 and 1001.2 shows 1000. Comparing as doubles first means the cast only sees values
  // below an int32_t.
  const double counted = std::trunc(double(scoreCounter.value));
  return counted < double(player.score) ? int32_t(counted) : player.score;
}

void GameHud::tickContents(double t, double dt) {
  if (!onClient()) return;
  OxaBase::tick(t, dt);
  PlayerInfo* player = localPlayer();
  if (!player) return;
  // Each page of the score table stays for three seconds: at t = 7.5 the quotient 2.5 is cut to 2,
  // the ping page, and at 9 the score page returns.
  scoreboardPage = int(std::trunc(t / 3.0)) % 3;
  tickBonusColumn(t, dt);

  const float v = float(double(player->score) + 3.0);
  // A new target is set only when the score has changed, so a count under way is not restarted on
  // every tick. Large scores that round to the same float restart nothing, and shownScore still
  // ends on the exact number.
  if (v != scoreCounter.to) scoreCounter.setTarget(v, 0.0f);
  scoreCounter.tick(t, dt);

  auto* ship = dynamic_cast<PlayerObject*>(player->ship.get());
  if (ship) tickHeat(ship);
  GameController* gc = controller();
  if (gc && gc->unlockables[UNLOCKABLE_DESTRUCTION_METER]) tickDestruction(*player, t, dt);
  // The test for a positive total prevents a division by zero; without one the bar keeps its last
  // progress. 3 done of 12 gives 0.25.
  if (gc && progressBar && gc->waveStats.progressTotal > 0)
    progressBar->setProgress(float(gc->waveStats.progressDone) / float(gc->waveStats.progressTotal));
  if (ship) {
    const float heat = heatAllowance(*ship);
    // Two thresholds keep the beep from repeating while the allowance hovers near the limit: 0.35,
    // 0.14, 0.2, 0.14 beeps once, at the first 0.14, and only a rise above 0.3 arms it again.
    if (heat > 0.3f) bOverheatBeepArmed = true;
    if (heat < 0.15f && bOverheatBeepArmed) {
      bOverheatBeepArmed = false;
      if (overheatBeep) playSoundGlobal(overheatBeep);
    }
  }
  for (ChildGroup* m : {&messenger1, &messenger2, &messenger3, &messenger9}) m->tick(t, dt);
}

void GameHud::tickBonusColumn(double t, double dt) {
  const HudLayout l = layout();
  int index = 0;
  // Only the first lines of the column are placed and ticked. Markers further back wait untouched
  // until those ahead are gone, and renderContents skips a marker whose timeInState is still 0.
  for (ChildIterator it(&sideMessages); !it.bEnd && index < HudLayout::BONUS_LINES_SHOWN; it.advance(), ++index) {
    auto* marker = static_cast<HudMarker*>(it.current);
    const HudPoint at = l.bonusLine(index, messageScroll);
    marker->base = Vector3(at.x, at.y, 0);
    marker->tick(t, dt);
  }
  auto* first = static_cast<HudMarker*>(sideMessages.getFirstChild());
  if (!first || first->timeInState <= 1.0) return;
  // Once the first marker's timeInState has passed one second, the whole column scrolls at 30
  // units a second, so a line takes about a second to leave.
  messageScroll += float(30.0 * dt);
  if (messageScroll > 30.0f) {
    messageScroll = 0.0f;
    // The marker is unlinked before it is deleted, so the list never holds a dead child. The
    // scroll is back at 0 because the next marker now becomes index 0.
    BasicLink::remove(first, &sideMessages);
    delete first;
  }
}

void GameHud::tickHeat(const PlayerObject* ship) {
  const float allowance = heatAllowance(*ship);
  for (size_t i = 0; i < heatBars.size(); ++i) {
    // The layers share one allowance; heatFill works out from the layer's index how much of it
    // that layer shows.
    heatBars[i]->setProgress(HudLayout::heatFill(allowance, int(i)));
    heatBars[i]->color = overheated(*ship) ? OVERHEATED_COLOUR : 0xFFFFFFFF;
  }
}

void GameHud::tickDestruction(PlayerInfo& player, double t, double dt) {
  // Damage is moved from the player into a dated sample and zeroed, so it is counted once. Samples
  // older than the window are then dropped before summing.
  if (player.pendingDamage > 0) {
    damageSamples.push_back({float(player.pendingDamage), t});
    player.pendingDamage = 0;
  }
  std::erase_if(damageSamples, [&](const DamageSample& s) { return s.time < t - DAMAGE_WINDOW; });
  float sum = 0.0f;
  for (const DamageSample& s : damageSamples) sum += s.amount;
  const float rate = 4.0f * sum;

  destructionLevel.tick(t, dt);
  // Samples of 500 and 300 give a rate of 3200 and a v of 0.425; the meter is full from a rate of
  // 7800. With no damage v is still 0.025, so the level does not settle at zero.
  const float v = std::min(rate / 8000.0f + 0.025f, 1.0f);
  // The level jumps up at once but sinks gradually: a higher v replaces it and starts a new fall
  // towards 0, while a lower v leaves the running fall alone. The tick above must come first, so
  // that v is compared with the current level.
  if (destructionLevel.value < v) {
    destructionLevel.setValue(v);
    destructionLevel.setTarget(0.0f, 0.0f);
  }
  const float level = destructionLevel.value;
  if (destructionBar) destructionBar->setProgress(level);

  // Clearing the text before the early return is what hides the number, since drawList leaves out
  // an empty label.
  destructionLabel.text.clear();
  if (rate <= 0.0f) return;
  const std::string number = formatString("%d", int(std::trunc(rate)));
  destructionLabel.text = side < 0 ? std::string(1, GLYPH_POINT_LEFT) + number : number + GLYPH_POINT_RIGHT;
  destructionLabel.color = lerpColor(DESTRUCTION_LOW, DESTRUCTION_HIGH, level);
  // The label rides along the meter, measured from its middle: level 0.425 puts it 0.075 of the
  // height below. The cap of 0.45 stops it just short of the upper end at full level.
  const float p = std::clamp(level - 0.5f, -0.5f, 0.45f);
  const float h = destructionBar && destructionBar->pSkin ? destructionBar->pSkin->height : 0.0f;
  const HudPoint meter = layout().destructionMeter();
  destructionLabel.position = Vector3(meter.x - float(side), meter.y + h * p, 0);
  destructionLabel.updateXform();
}

// Pieces are drawn in the order they are added here, so moving a push_back can change what lies on
// top. The method only reads state, which lets opaqueCovers call it as well as renderContents.
std::vector<GameHud::Piece> GameHud::drawList() const {
  std::vector<Piece> pieces;
  if (!onClient()) return pieces;
  const PlayerInfo* player = localPlayer();
  if (!player) return pieces;
  const HudLayout l = layout();
  const GameController* gc = controller();

  pieces.push_back(skinPiece("hud:0", l.topPanel(), l.mirrorX()));
  const std::string score = formatThousands(shownScore(*player));
  const char* scoreFont = HudLayout::fittingFont(HudLayout::SCORE_FONTS, HudLayout::SCORE_ROOM, widthOf(score));
  pieces.push_back(
      textPiece(scoreFont, score, l.score().x, l.score().y, l.scoreEndsAtPoint() ? TEXT_RIGHT : 0, 0xFFFFFFFF));
  for (HudBar* bar : heatBars) pieces.push_back(barPiece(bar));
  const bool meter = gc && gc->unlockables[UNLOCKABLE_DESTRUCTION_METER];
  if (meter && destructionBar) pieces.push_back(barPiece(destructionBar));
  if (meter && !destructionLabel.text.empty())
    pieces.push_back(textPiece("fontSmall", destructionLabel.text, destructionLabel.position.x,
                               destructionLabel.position.y, uint32_t(destructionLabel.layoutFlags),
                               destructionLabel.color));
  // On a shared screen only the HUD on side -1 shows the progress bar, so it does not appear
  // twice. The percentage waits for the first progress; 0.25 reads 25.00%.
  if (side < 0 && gc && progressBar && gc->isProgressIndicatorShown()) {
    pieces.push_back(barPiece(progressBar));
    if (progressBar->progress > 0.0f)
      pieces.push_back(textPiece("fontSmall", formatString("%.2lf%%", double(progressBar->progress) * 100.0),
                                 progressBar->position.x, progressBar->position.y, TEXT_CENTERX | TEXT_CENTERY,
                                 progressBar->color));
  }

  pieces.push_back(skinPiece(l.bottomSkin(), l.bottomPanel(), 1.0f));
  const auto* ship = dynamic_cast<const PlayerObject*>(player->ship.get());
  // A player without a ship keeps lives, missiles and food, which come from PlayerInfo; only the
  // weapon level falls back to 0.
  const int32_t numbers[4] = {player->lives, player->missiles, ship ? weaponLevel(*ship) : 0, player->food};
  for (int i = 0; i < 4; ++i) {
    const std::string number = formatString("%d", numbers[i]);
    pieces.push_back(textPiece(HudLayout::fittingFont(HudLayout::NUMBER_FONTS, HudLayout::NUMBER_ROOM, widthOf(number)),
                               number, l.bottomNumber(i).x, l.bottomNumber(i).y, TEXT_CENTERY, NUMBER_COLOUR));
  }

  const NetRole* r = netRole();
  if (r && r->gameType != NetRole::GAME_LOCAL && r->gameType != NetRole::GAME_LOCAL2) appendScoreTable(pieces);
  if (gc && oxa && (uint32_t(oxa->debugLevel) & DEBUG_HUD_LINES)) appendDebugLines(pieces, *gc);
  return pieces;
}

std::vector<ViewRect> GameHud::opaqueCovers() const {
  std::vector<ViewRect> covers;
  // The covers are upright rectangles, so under a rolled camera none is reported.
  if (!canDraw() || !camera || camera->roll != 0.0f) return covers;
  for (const Piece& p : drawList()) {
    auto* quad = p.kind == Piece::SKIN ? dynamic_cast<Quad*>(findSkin(p.name.c_str())) : nullptr;
    float core[4];
    if (!quad || !quad->opaqueCore(core)) continue;
    Renderable panel;
    placePanel(panel, p);
    const D3DXMATRIX& m = panel.xform;
    // The skin is looked up by name and used again in later frames, so it is detached before this
    // temporary panel is destroyed. The matrix reference stays good until the end of the pass.
    panel.pSkin = nullptr;
    // A turned or sheared panel would not fill the rectangle around its corners, so it gives no
    // cover.
    if (m._12 != 0.0f || m._21 != 0.0f) continue;
    // The core's corners on the screen: the panel only scales (maybe mirrored) and moves.
    const Vector3 a = camera->worldToScreen(core[0] * m._11 + m._41, core[1] * m._22 + m._42, 0.0f);
    const Vector3 b = camera->worldToScreen(core[2] * m._11 + m._41, core[3] * m._22 + m._42, 0.0f);
    // Minimum and maximum are needed because a mirrored panel swaps left and right: corners at x =
    // 40 and -100 give a cover from -98 to 38.
    const ViewRect c{std::min(a.x, b.x) + COVER_MARGIN, std::max(a.y, b.y) - COVER_MARGIN,
                     std::max(a.x, b.x) - COVER_MARGIN, std::min(a.y, b.y) + COVER_MARGIN};
    // A core no more than 4 units wide or high is used up by the two margins and is dropped.
    if (c.left < c.right && c.bottom < c.top) covers.push_back(c);
  }
  return covers;
}

void GameHud::appendScoreTable(std::vector<Piece>& pieces) const {
  MyRootObject* root = MyRootObject::current();
  if (!root || !root->playerInfoList) return;
  const HudLayout l = layout();
  pieces.push_back(skinPiece("gui-game-scoreboard:0", l.scoreTablePanel(root->countPlayers()), 1.0f));
  // The order of the headers has to match the page tests in the row loop below: 0 score, 1 lives,
  // 2 ping.
  static constexpr TextId HEADERS[3] = {tid::SCORE, tid::LIVES, tid::PING};
  pieces.push_back(
      textPiece("fontSmall", text(HEADERS[scoreboardPage]), l.scoreTableNameX(), l.scoreTableHeaderY(), 0,
                SCORE_TABLE_COLOUR));
  const FontQuad* small = font(&GameState::pFontSmall);
  int row = 0;
  for (ChildIterator it(root->playerInfoList); !it.bEnd; it.advance(), ++row) {
    const auto* p = static_cast<const PlayerInfo*>(it.current);
    const int width = small ? small->getTextWidth(p->name).width : 0;
    const float y = l.scoreTableRowY(row);
    pieces.push_back(textPiece("fontSmall", HudLayout::fitName(p->name, width), l.scoreTableNameX(), y, 0,
                               SCORE_TABLE_COLOUR));
    std::string value;
    // Ping is kept in seconds and cut to whole milliseconds, so 0.0876 shows as 87ms.
    if (scoreboardPage == 0) value = formatThousands(p->score);
    else if (scoreboardPage == 1) value = formatString("%d", p->lives);
    else value = formatString("%dms", int(std::trunc(double(p->ping) * 1000.0)));
    pieces.push_back(textPiece("fontSmall", value, l.scoreTableValueX(), y, TEXT_RIGHT, SCORE_TABLE_COLOUR));
  }
}

void GameHud::appendDebugLines(std::vector<Piece>& pieces, const GameController& gc) const {
  // The lines step down by 20 units from 290 to 210; both progress values are fractions, turned
  // into percentages here.
  pieces.push_back(textPiece("fontSmall", formatString("planet %d (%.2lf%%)", gc.planet, double(gc.planetProgress) * 100),
                             0, 290, TEXT_CENTERX, 0xFFFFFFFF));
  pieces.push_back(textPiece("fontSmall", formatString("wave %d (%.2lf%%)", gc.wave, double(gc.campaignProgress) * 100),
                             0, 270, TEXT_CENTERX, 0xFFFFFFFF));
  pieces.push_back(textPiece("fontSmall", formatString("waveInPlanet %d-%d", gc.planet, gc.waveInPlanet), 0, 250,
                             TEXT_CENTERX, 0xFFFFFFFF));
  pieces.push_back(textPiece("fontSmall", formatString("primaryEnemies %d", gc.primaryEnemies), 0, 230, TEXT_CENTERX,
                             0x80FFFFFF));
  pieces.push_back(textPiece("fontSmall", formatString("secondaryEnemies %d", gc.secondaryEnemies), 0, 210,
                             TEXT_CENTERX, 0x80FFFFFF));
}

void GameHud::renderContents() {
  if (!onClient()) return;
  OxaBase::render();
  if (!localPlayer()) return;
  for (ChildIterator it(&sideMessages); !it.bEnd; it.advance()) {
    auto* marker = static_cast<HudMarker*>(it.current);
    // A marker that has not been ticked has not been given its place in the column yet, so it is
    // not drawn.
    if (marker->timeInState != 0.0) marker->render();
  }
  // Without a display the list is not even built, though the markers before it and the messages
  // after it still get their render calls.
  for (const Piece& p : canDraw() ? drawList() : std::vector<Piece>{}) {
    if (p.kind == Piece::BAR) {
      p.bar->render();
    } else if (p.kind == Piece::SKIN) {
      Renderable panel;
      placePanel(panel, p);
      panel.render();
      // The skin is detached here for the same reason as in opaqueCovers.
      panel.pSkin = nullptr;
    } else if (FontQuad* f = fontNamed(p.name)) {
      // Text whose font is not loaded is silently left out.
      f->print(p.x, p.y, 0, p.colour, p.flags, p.text);
    }
  }
  // The second player's HUD on a shared screen leaves the messages to the first one's.
  if (MyRootObject::isSecondLocalPlayer(netRole())) return;
  for (ChildGroup* m : {&messenger1, &messenger2, &messenger3, &messenger9}) m->render();
}
