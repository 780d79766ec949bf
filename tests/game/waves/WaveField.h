#pragma once
// A game on a server and its clients for the wave tests: the session root with its players,
// the game controller started under it and held still and the HUD's fonts. play runs a wave as the
// controller runs it: its set-up makes the wave of the table's row, then its script runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/OxaBase.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Texture.h"
#include "ScriptedPilot.h"
#include "game/SessionHarness.h"
#include "game/core/Spawn.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/session/Wave.h"

namespace wavetest {

class WaveField {
 public:
  // beforeStart, when given, runs once the players have joined and before the controller
  // starts (a game type, a setting or a profile's unlockables that the start reads).
  explicit WaveField(int clients, const std::function<void(WaveField&)>& beforeStart = nullptr) {
    h.state->pFontLarge = h.font.get();
    h.state->pFontMedium = h.font.get();
    h.state->pFontSmall = h.font.get();
    h.state->pFontSmallOutline = h.font.get();
    for (int i = 0; i < clients; ++i) h.join(std::string("P").append(std::to_string(i + 1)));
    if (beforeStart) beforeStart(*this);
    gc = h.startController();
    holdStill();
  }

  // Every player's ship but the last `shipless` players', made as a record made in the game
  // makes it, and linked on every peer.
  void giveShips(size_t shipless = 0) {
    std::vector<PlayerInfo*> records = players();
    records.resize(records.size() > shipless ? records.size() - shipless : 0);
    for (PlayerInfo* record : records) {
      if (record->ship.get()) continue;
      h.asServer([&] {
        auto* ship = new PlayerObject();
        h.server->registerObject(ship);
        PlayerObject::construct(ship, record);
        PlayerObject::setWeapon(ship, ShipWeapon::TYPE_MACHINE_GUN, 0);
        OxaBase::netCallPostReplicate(ship);
        OxaBase::netCallPostSpawn(ship);
        OxaBase::netAddChild(gc->shipLayer, ship);
        record->ship.setTarget(ship);
      });
    }
    h.frames(1);
    for (PlayerInfo* record : records)
      for (auto& c : h.clients) h.on(*c, record)->ship.setTarget(h.on(*c, record->ship.get()));
    h.frames(2);
  }

  // A T made on the server under the enemy layer (its construction calls in setup), and one
  // frame for the clients to take their copies.
  template <class T, class Setup>
  T* spawnEnemy(Setup&& setup) {
    T* made = nullptr;
    h.asServer([&] { made = spawn<T>(gc->enemyLayer, setup); });
    h.frames(1);
    return made;
  }

  // The controller's own walk stands still (no intro, no wave), so the test decides.
  void holdStill() {
    h.asServer([&] {
      OxaBase::netGotoState(gc, GameController::BEFORE_START, 0.0);
      MyRootObject::clearContextOverlay(h.root());
    });
    h.frames(1);
  }
  // The wave of the row goes through its set-up and script on every peer; true once it plays.
  bool play(int32_t wave) {
    h.asServer([&] {
      GameController::setWave(gc, wave);
      OxaBase::netGotoState(gc, GameController::NEW_WAVE, 0.0);
    });
    return runToState(GameController::PLAYING, 500);
  }
  bool runToState(int32_t state, int maxFrames) {
    for (int i = 0; i < maxFrames && gc->state != state; ++i) h.frame();
    return gc->state == state;
  }
  // Frames with the pilots' hands on until the server's controller has won the wave it plays.
  // With bKeepLives the players get their lives back each second: the waves, not the pilots'
  // survival, are under test then. eachFrame, when given, looks at every frame once it has run
  // (the winning one too); its false ends the flight there, unwon.
  bool flyUntilWon(ScriptedPilot& pilot, double seconds, bool bKeepLives = false,
                   const std::function<bool()>& eachFrame = nullptr) {
    const int32_t wave = gc->wave;
    const int perSecond = int(1.0 / h.frameTime);
    for (int i = 0; i < int(seconds / h.frameTime); ++i) {
      if (bKeepLives && i % perSecond == 0)
        for (PlayerInfo* p : players())
          if (p->lives < 3) h.asServer([&] { PlayerInfo::setLives(p, 5); });
      pilot.steer();
      h.frame();
      if (eachFrame && !eachFrame()) return false;
      if (gc->wave != wave) return true;
    }
    return false;
  }
  // The hands off the controls for eight seconds: the ships take the server's places again, as
  // they do whenever a player holds still, the clients' own effects of the last kills (which sit
  // in the layers beside the shared objects) have played out and the last drops have fallen off
  // the field, so the peers can be compared.
  void settle() { h.run(8.0); }
  // The clients' own effects of the last kills and hits go: no peer replicates them, and a
  // layer's copy counts its children. What stays is what the registries compare.
  void clearLocalEffects() {
    for (auto& c : h.clients) {
      GameController* view = h.on(*c, gc);
      for (OxaBase* layer : {view->topEffectLayer, view->effectLayer, view->flareLayer})
        for (ChildIterator it(layer); !it.bEnd; it.advance())
          if (!static_cast<OxaBase*>(it.current)->isValidUID()) static_cast<OxaBase*>(it.current)->bDeleted = true;
    }
    h.frames(2);
  }

  // Every peer's copy of a server object, the server's first.
  template <class T>
  std::vector<T*> copies(T* o) {
    std::vector<T*> all{o};
    for (auto& c : h.clients) all.push_back(h.on(*c, o));
    return all;
  }
  std::vector<GameController*> controllers() { return copies(gc); }
  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }
  std::vector<PlayerInfo*> players() {
    std::vector<PlayerInfo*> all;
    for (ChildIterator it(h.root()->playerInfoList); !it.bEnd; it.advance())
      all.push_back(static_cast<PlayerInfo*>(it.current));
    return all;
  }

  gametest::SessionHarness h;
  GameController* gc = nullptr;
};

}  // namespace wavetest
