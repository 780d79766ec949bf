#pragma once
// A game on a server and its clients for the wave tests: the session root with its players,
// the game controller started under it and held still, the HUD's fonts, and the pictures and
// sounds that waves and their enemies look up (silent and empty). play runs a wave as the
// controller runs it: state 5 makes the wave of the table's row, state 6 runs its script.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/core/OxaBase.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Texture.h"
#include "game/SessionHarness.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/ShipWeapon.h"
#include "game/session/Wave.h"
#include "WaveMedia.h"
#include "game/satellites/SatelliteTestMedia.h"

namespace wavetest {

class WaveField {
 public:
  explicit WaveField(int clients) {
    h.state->pFontLarge = h.font.get();
    h.state->pFontMedium = h.font.get();
    h.state->pFontSmall = h.font.get();
    h.state->pFontSmallOutline = h.font.get();
    addDropMedia(*h.resources, stand);
    addWaveMedia(*h.resources, stand);
    satelliteMedia = std::make_unique<weapontest::SatelliteTestMedia>(*h.resources);
    for (int i = 0; i < clients; ++i) h.join("P" + std::to_string(i + 1));
    gc = h.startController();
    holdStill();
  }

  // Every player's ship, made as a record made in the game makes it, and linked on every peer.
  void giveShips() {
    for (PlayerInfo* record : players()) {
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
    for (PlayerInfo* record : players())
      for (auto& c : h.clients) h.on(*c, record)->ship.setTarget(h.on(*c, record->ship.get()));
    h.frames(2);
  }

  // The controller's own walk stands still (no intro, no wave), so the test decides.
  void holdStill() {
    h.asServer([&] {
      OxaBase::netGotoState(gc, 0, 0.0);
      MyRootObject::clearContextOverlay(h.root());
    });
    h.frames(1);
  }
  // The wave of the row goes through states 5 and 6 on every peer; true once it plays (7).
  bool play(int32_t wave) {
    h.asServer([&] {
      GameController::setWave(gc, wave);
      OxaBase::netGotoState(gc, 5, 0.0);
    });
    return runToState(7, 500);
  }
  bool runToState(int32_t state, int maxFrames) {
    for (int i = 0; i < maxFrames && gc->state != state; ++i) h.frame();
    return gc->state == state;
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
  // The resource, owned by the field, under its name; the session's own stand-ins may carry
  // the name already.
  void add(const std::string& name, OxaBase* resource) {
    stand.emplace_back(resource);
    if (!h.resources->find(name, false)) h.resources->addResource(name, resource);
  }

  // Before the harness, so the pictures outlive the session that uses them.
  std::vector<std::unique_ptr<OxaBase>> stand;
  // What the satellites that enemies let loose and the ships' docks look up.
  std::unique_ptr<weapontest::SatelliteTestMedia> satelliteMedia;
  gametest::SessionHarness h;
  GameController* gc = nullptr;
};

}  // namespace wavetest
