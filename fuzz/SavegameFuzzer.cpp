// libFuzzer target: savegames as the game continues them, in the game's context
// (GameContext.h). The first byte picks the savegame (bit 0 set: the planet's, else the
// wave's); the rest is its content, which the target saves as the profile's savegame of that
// type, so that its digest holds. A game on one machine then starts as the game's does: the
// session root's start continues the saved game through the game's own loader
// (MyRootObject::continueSavedGame), the player's client joins and claims the restored record,
// and once the wave is in play the player plays on for a few seconds: a shot kills an enemy,
// food is collected, a missile fired, the ship hit, the cheat key F7 with the debug lock open
// raises the weapon a level, and a power-up is collected. So a savegame whose numbers pass the
// loader's checks but break play is found too. A savegame that is refused leaves a new game.
// Whatever the bytes hold, nothing crashes, hangs or leaks, and the client ends with the
// server's numbers: the controller's and the players' states and the replicated generator.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameContext.h"
#include "RunSeed.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/OxaInput.h"
#include "engine/media/MessageViewer.h"
#include "engine/net/Packet.h"
#include "engine/net/RoleHarness.h"
#include "game/app/ProfileData.h"
#include "game/app/StoredRange.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/enemies/Enemy.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameController.h"
#include "game/session/LaterStartedRoot.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/SessionScreen.h"
#include "platform/input/DirectInputKeys.h"

namespace {

// Frames of 50 ms: the game runs at any frame time alike, and each input costs fewer frames.
constexpr double FRAME = 0.05;
// Long enough for a continued game's chapter title and the wave's start (about 10 s).
constexpr int FRAMES_TO_PLAY = 300;

// One context for the whole run, lent to each input's session.
fuzzsupport::GameContext& game() {
  static Oxa* holder = new Oxa();
  static auto* context = [] {
    auto* c = new fuzzsupport::GameContext(*holder);
    c->state->profiles.addProfile("Ann");
    return c;
  }();
  return *context;
}

// Each input starts from the same profile and high scores, whatever the one before left there
// (a game's records, a high score): the profile as it was made, except that it gives back
// every life and weapon level a savegame holds (the most a profile can hold), so that the
// savegame's own numbers are played. The cheat keys are allowed.
void startFresh() {
  GameState& state = *game().state;
  static const ProfileData made = state.profiles.current();
  ProfileData& profile = state.profiles.current();
  profile = made;
  profile.savedLives = storedTop(StoredNumber::LIVES);
  profile.savedWeaponLevel = storedTop(StoredNumber::WEAPON_LEVEL);
  state.profiles.highScoreIndex = -1;
  state.settings.resetHighScores();
  state.settings.bAllowCheats = true;
}

// A game on one machine: the server with the game's session root, started once the savegame
// is there, and the player's client with what a game client lends its session.
struct Session {
  Session() : h(true, FRAME / 2, recordstest::makeLaterStartedRoot) {
    h.frameTime = FRAME;
    h.env.engine->pLogger = nullptr;  // every refusal would be a line: a long run fills the disk
    h.server->gameType = NetRole::GAME_LOCAL;
  }
  ~Session() {
    // The roles and their objects go while the game's services are still there.
    if (!h.clients.empty()) SessionScreen::leave(h.clients[0].get(), &screen);
    h.clients.clear();
    h.server.reset();
  }
  void frame() {
    ++h.env.engine->frameCount;
    h.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  MyRootObject* root() { return static_cast<MyRootObject*>(h.server->root); }
  PlayerInfo* player() {
    MyRootObject* r = root();
    return r && r->playerInfoList ? dynamic_cast<PlayerInfo*>(r->playerInfoList->getFirstChild()) : nullptr;
  }
  // What the savegame gave the game, where the client holds it otherwise than the server:
  // the controller's state, a player's record, the replicated generator; null when they agree.
  const char* outOfStep() {
    Client& client = *h.clients[0];
    auto same = [&](OxaBase* o) {
      OxaBase* copy = client.findObject(static_cast<uint32_t>(o->objectUID));
      return copy && stateOf(*h.server, o) == stateOf(client, copy);
    };
    if (!same(root()->gameController)) return "the game controller";
    for (ChildIterator it(root()->playerInfoList); !it.bEnd; it.advance())
      if (!same(static_cast<OxaBase*>(it.current))) return "a player's record";
    if (!(client.random == h.server->random)) return "the replicated generator";
    return nullptr;
  }
  static std::string stateOf(NetRole& role, OxaBase* o) {
    role.makeCurrent();
    Packet p;
    o->serializeState(&p);
    NetRole::clearCurrent();
    return std::string(reinterpret_cast<const char*>(p.data()), static_cast<size_t>(p.size()));
  }
  bool start() {
    h.asServer([&] { static_cast<recordstest::LaterStartedRoot*>(root())->startLocalGame(); });
    frames(2);
    Client* c = h.addClient("Pilot1", FRAME / 2);
    screen.messages = &messages;
    screen.faderLevel = &faderLevel;
    screen.faderTarget = &faderTarget;
    SessionScreen::enter(c, &screen);
    if (!h.connectAll()) return false;
    c->gameType = NetRole::GAME_LOCAL;
    return true;
  }

  roletest::RoleHarness h;
  fuzzsupport::GameContext::Lent lent{game(), *h.env.engine};
  MessageViewer messages;
  float faderLevel = 0.0f, faderTarget = 0.0f;
  SessionScreen screen;
};

Enemy* firstEnemy(GameController& gc) {
  if (!gc.enemyLayer) return nullptr;
  for (ChildIterator it(gc.enemyLayer); !it.bEnd; it.advance())
    if (auto* e = dynamic_cast<Enemy*>(it.current); e && e->hitSpheres.getFirstChild()) return e;
  return nullptr;
}

// A few seconds of play, each thing as the game does it on the server.
void play(Session& s, GameController& gc) {
  s.frames(25);
  PlayerInfo* player = s.player();
  auto* ship = player ? dynamic_cast<PlayerObject*>(player->ship.get()) : nullptr;
  if (!ship) return;
  s.h.asServer([&] {
    // The player's shot kills an enemy (its points, and the chain); without one in reach, a
    // collectible's points.
    if (Enemy* enemy = firstEnemy(gc)) {
      auto* sphere = static_cast<HitSphere*>(enemy->hitSpheres.getFirstChild());
      HitSphere::damageOwner(sphere, ship, enemy->hitPoints, 0, sphere->position.x, sphere->position.y, 0.0f);
    } else {
      enemy_services::addScore(player, 100);
    }
    enemy_services::addFood(player, 5);
  });
  s.frames(5);
  // The missile key, as the player's input message brings it.
  player->bMissilePressed = true;
  s.frame();
  player->bMissilePressed = false;
  s.frames(5);
  s.h.asServer([&] {
    if (auto* sphere = static_cast<HitSphere*>(ship->hitSpheres.getFirstChild()))
      HitSphere::damageOwner(sphere, nullptr, 1, 0, sphere->position.x, sphere->position.y, 0.0f);
  });
  s.frames(5);
  // F7 with the debug lock open, as a tester presses it: every ship's weapon a level up, and a
  // free power-up and a gift fall in.
  OxaInput& input = *s.h.env.engine->pOxaInput;
  s.h.env.engine->bDebugLocked = false;
  input.keyState[DIK_F7] = 0x80;
  input.previousKeyState[DIK_F7] = 0;
  s.frame();
  input.keyState[DIK_F7] = 0;
  s.h.env.engine->bDebugLocked = true;
  s.frames(5);
  // A power-up that an enemy leaves where the ship is, collected as the ship flies through it.
  s.h.asServer([&] {
    if (gc.collectibleLayer)
      spawn<CollectiblePowerup>(gc.collectibleLayer,
                                [&](CollectiblePowerup* p) { CollectiblePowerup::spawn(p, ship->position, nullptr); });
  });
  s.frames(50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzzsupport::secretsFromStart();  // the handshake's secrets, the same for every input
  startFresh();
  ProfileData& profile = game().state->profiles.current();
  Session s;  // its data folder is where the profile's savegames go
  {
    Packet written(Packet::FLAG_SNAPSHOT, static_cast<int32_t>(size - 1));
    std::vector<uint8_t> bytes(data + 1, data + size);
    if (!bytes.empty()) written.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    profile.saveSavegame(written, (data[0] & 1) ? SAVEGAME_PLANET : SAVEGAME_WAVE);
  }
  if (!s.start()) std::abort();
  GameController* gc = s.root()->gameController;
  // Until the wave is in play, or the game is over (a wave this build does not have ends it).
  for (int i = 0; i < FRAMES_TO_PLAY && gc->state != GameController::PLAYING && gc->state != GameController::GAME_OVER;
       ++i)
    s.frame();
  if (gc->state == GameController::PLAYING) play(s, *gc);
  if (const char* what = s.outOfStep()) {
    std::fprintf(stderr, "The client is out of step with the server: %s\n", what);
    std::abort();
  }
  return 0;
}
