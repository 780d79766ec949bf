#include "HudShots.h"

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Camera.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Starfield.h"
#include "engine/net/Client.h"
#include "game/core/GameMath.h"
#include "game/effects/HudMarker.h"
#include "game/session/GameController.h"
#include "game/hud/GameHud.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "platform/d3d/D3D8.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

namespace {

struct Pilot {
  const char* name;
  int32_t score, lives, missiles, food;
  float ping;
};
// The first is the player of this machine.
constexpr Pilot PILOTS[] = {
    {"Ada", 284650, 4, 2, 35, 0.031f},
    {"Bartholomew Quill", 2093500, 3, 0, 12, 0.058f},
    {"Cleo", 407220, 1, 5, 49, 0.112f},
    {"Dmitri", 95100, 5, 1, 0, 0.087f},
};
constexpr uint32_t LOCAL_HOST = 0x00C0FFEE;

std::string text(TextId id) { return oxa->pLanguage->getText(id); }

}  // namespace

bool drawHudShot(const std::function<bool(const std::filesystem::path& name)>& save) {
  // A client role of a networked game that never connects: the HUD finds its session, its
  // player and its game type through the current role, as in a game.
  Client role(*oxa->pOxaNetwork, "BVM", PILOTS[0].name, NetRole::GAME_LAN, 4.05, 0.05);
  role.hostUID = LOCAL_HOST;
  role.makeCurrent();
  auto* root = new MyRootObject();
  role.registerObject(root, 1);  // the session's root; the role deletes the tree with itself
  root->playerInfoList = new OxaBase();
  root->addChild(root->playerInfoList);
  PlayerObject* ship = nullptr;
  for (size_t i = 0; i < std::size(PILOTS); ++i) {
    const Pilot& p = PILOTS[i];
    auto* record = new PlayerInfo();
    record->hostUID = i == 0 ? LOCAL_HOST : LOCAL_HOST + uint32_t(i);
    record->playerID = int32_t(i);
    record->name = p.name;
    record->score = p.score;
    record->lives = p.lives;
    record->missiles = p.missiles;
    record->food = p.food;
    record->ping = p.ping;
    root->playerInfoList->addChild(record);
    if (i == 0) {
      ship = new PlayerObject();
      ship->heat = int32_t(0.42 * PlayerObject::HEAT_COLD);  // well into the gauge
      record->ship.setTarget(ship);
    }
  }
  // A boss wave two thirds through, with the destruction meter unlocked.
  auto* gc = new GameController();
  root->addChild(gc);
  root->gameController = gc;
  gc->state = 7;
  gc->unlockables[3] = true;
  gc->unlockables[GameHud::UNLOCKABLE_DESTRUCTION_METER] = true;
  gc->waveStats.progressTotal = 12000;
  gc->waveStats.progressDone = 7900;
  auto* hud = new GameHud();
  gc->addChild(hud);
  gc->hud = hud;
  const struct {
    TextId title;
    const char* value;
    uint32_t colour;
  } bonuses[] = {{TextId(tid::BONUSNAME0 + 6), "1,200", 0x80FF00FF},
                 {TextId(tid::BONUSNAME0 + 9), "3,450", 0x8000FF00},
                 {TextId(tid::BONUSNAME0 + 2), "", 0x80FF0000}};
  for (const auto& b : bonuses) hud->sideMessages.addChild(new HudMarker(text(b.title), b.value, b.colour, hud->side));

  // Long enough for the markers to slide in and the score to count up; the last frames deal
  // damage for the meter.
  PlayerInfo* own = root->findLocalPlayerInfo();
  const double dt = 1.0 / 60;
  for (int f = 0; f < 60; ++f) {
    if (f >= 50) own->pendingDamage = 260;
    hud->time = f * dt;  // the HUD's own clock, run here without engine frames
    hud->tickContents(hud->time, dt);
  }

  Starfield background(false);
  OxaGraphics* g = oxa->pOxaGraphics;
  g->clear(0xFF000000);
  g->dxDevice->BeginScene();
  Context* const previous = oxa->pCurrentContext;
  oxa->pCurrentContext = hud;
  hud->camera->render();
  g->resetWorldTransform();
  background.render();
  oxa->pCurrentContext = previous;
  hud->renderRoot();
  g->dxDevice->EndScene();
  const bool ok = save("game-hud-4p.png");
  NetRole::clearCurrent();
  return ok;
}
