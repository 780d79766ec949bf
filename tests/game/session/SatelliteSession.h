#pragma once
// The armed session with what the satellites and docks look up, and the moves of the docking
// tests: a satellite released where an enemy died, steered by the server as its bounces and
// releases steer it, and the satellite trigger held on the owner's client as its key holds it.
#include <string>
#include <vector>

#include "ArmedSession.h"
#include "engine/core/ChildIterator.h"
#include "game/session/ShipDock.h"
#include "game/satellites/Satellite.h"
#include "game/satellites/SatelliteDock.h"
#include "game/satellites/SatelliteMicrogun.h"

namespace satellitetest {

class SatelliteSession : public armedtest::ArmedSession {
 public:
  explicit SatelliteSession(int players, bool bFlying = true) : ArmedSession(players, bFlying) {}

  // Server code: a satellite (a microgun unless told) drifting free from the point.
  Satellite* release(Vector3 at, int32_t type = Satellite::TYPE_MICROGUN) {
    Satellite* s = nullptr;
    h.asServer([&] { s = Satellite::releaseAt(type, at); });
    return s;
  }
  // The satellite's course on every peer, as the server's course changes leave it: at the
  // point, moving at the velocity from the next frame on.
  void steer(Satellite* s, Vector3 at, Vector3 velocity = {0, 0, 0}) {
    for (NetRole* role : roles()) {
      role->makeCurrent();
      on(*role, s)->local_setMotion(at, velocity);
      NetRole::clearCurrent();
    }
  }
  std::vector<ShipDock*> docks(NetRole& role, size_t player = 0) { return on(role, ship(player))->dockList(); }
  std::vector<ShipDock*> docks(size_t player = 0) { return ship(player)->dockList(); }
  // Where the dock of that number (1 to 6) stands this frame on the server.
  Vector3 dockAt(int number, size_t player = 0) {
    return docks(player)[static_cast<size_t>(number - 1)]->position;
  }
  // The display state of every dock of the player on the role, in creation order.
  std::vector<int32_t> lights(NetRole& role, size_t player = 0) {
    std::vector<int32_t> all;
    for (ShipDock* d : docks(role, player)) all.push_back(d->dockState);
    return all;
  }
  // One frame with the players' satellite triggers as given, held on each owner's client.
  void triggerFrame(const std::vector<bool>& held) {
    for (size_t p = 0; p < held.size(); ++p)
      if (held[p]) on(*ownerOf(p), records()[p])->bPendingAltFire = true;
    h.frame();
  }
  // The free satellites of the role's satellite layer.
  int freeSatellites(NetRole& role) {
    int n = 0;
    for (ChildIterator it(controllerOf(role)->satelliteLayer); !it.bEnd; it.advance())
      n += dynamic_cast<Satellite*>(it.current) != nullptr;
    return n;
  }
  // Server code at the start of the next frame, before anything ticks; then that frame. (Code
  // between frames would run where no game code runs: after one frame's steps, yet reaching
  // the clients only in the next.)
  template <class F>
  void serverFrame(F&& f) {
    ++h.env.engine->frameCount;
    h.asServer(f);
    h.GameHarness::frame();
  }
  // The clients' own effects go (no peer replicates them, and a layer's copy counts its
  // children); what stays is what the registries compare.
  void settle() {
    for (auto& c : h.clients) {
      GameController* view = controllerOf(*c);
      for (OxaBase* layer : {view->topEffectLayer, view->effectLayer, view->flareLayer}) {
        std::vector<OxaBase*> local;
        for (ChildIterator it(layer); !it.bEnd; it.advance())
          if (!static_cast<OxaBase*>(it.current)->isValidUID()) local.push_back(static_cast<OxaBase*>(it.current));
        for (OxaBase* o : local) o->bDeleted = true;
      }
    }
    h.frames(2);
  }
  // The game option flag on every peer, as a game's start copies it from the profile.
  void unlock(int flag) {
    for (NetRole* role : roles()) controllerOf(*role)->unlockables[flag] = true;
  }
  // Another ship for the player's record, made as the record makes one, with the options as
  // they are now; the record keeps flying its first ship.
  PlayerObject* buildShip(size_t player) {
    PlayerObject* made = nullptr;
    h.asServer([&] {
      made = new PlayerObject();
      h.server->registerObject(made);
      PlayerObject::construct(made, records()[player]);
      OxaBase::netCallPostReplicate(made);
      OxaBase::netCallPostSpawn(made);
      OxaBase::netAddChild(controllerOf(*h.server)->shipLayer, made);
    });
    h.frames(1);
    return made;
  }
};

}  // namespace satellitetest
