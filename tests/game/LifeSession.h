#pragma once
// The session of the ship's life and super-weapon tests: a server and clients at zoom 1 looking
// up the screen and one ship per player made as its record makes it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerSession.h"
#include "SessionHarness.h"
#include "engine/core/ChildIterator.h"
#include "engine/net/NetRole.h"
#include "game/app/GameState.h"
#include "game/session/GameController.h"
#include "game/core/HitSphere.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"

namespace lifetest {

using gametest::SessionHarness;

inline constexpr float HALF_PI = 1.5707964f;
// The rectangles of the logical 800 by 600 screen at zoom 1.
inline const EdgeRect PLAYFIELD{-400.0f, 300.0f, 400.0f, -300.0f};
inline const EdgeRect SHIP_OUTER{-385.0f, 245.0f, 385.0f, -235.0f};

inline int childCount(OxaBase* o) {
  int n = 0;
  for (ChildIterator it(o); !it.bEnd; it.advance()) ++n;
  return n;
}

template <class T>
int countOf(OxaBase* o) {
  int n = 0;
  for (ChildIterator it(o); !it.bEnd; it.advance()) n += dynamic_cast<T*>(it.current) != nullptr;
  return n;
}

class LifeSession : public gametest::PlayerSession {
 public:
  // beforeStart runs before the game starts, where a test sets what the start copies (the
  // profile's unlockables).
  explicit LifeSession(int players, const std::function<void(SessionHarness&)>& beforeStart = {}) {
    // The HUD's messengers spell with the session's empty font.
    h.state->pFontLarge = h.state->pFontMedium = h.state->pFontSmall = h.font.get();
    join(players);
    if (beforeStart) beforeStart(h);
    startController();
    for (PlayerInfo* record : records()) h.asServer([&] { spawnShip(record); });
    linkShips();
    h.frames(2);
  }

  GameController* gc() { return controllerOf(*h.server); }
  // The ship's state on every peer, or -1 when the peers disagree.
  int32_t stateEverywhere(size_t player = 0) {
    const int32_t s = ship(player)->state;
    for (NetRole* role : roles())
      if (on(*role, ship(player))->state != s) return -1;
    return s;
  }
  // Runs frames until the ship is in the state everywhere; false after the limit.
  bool runUntil(int32_t state, double limit, size_t player = 0) {
    for (int f = 0; f < static_cast<int>(limit / SessionHarness::FRAME); ++f) {
      if (stateEverywhere(player) == state) return true;
      h.frame();
    }
    return stateEverywhere(player) == state;
  }
  // A hit of the server's, as a projectile's impact on the ship's sphere reaches every peer.
  void hit(size_t player = 0, int hits = 1) {
    h.asServer([&] {
      auto* sphere = static_cast<HitSphere*>(ship(player)->hitSpheres.getFirstChild());
      for (int i = 0; i < hits; ++i) HitSphere::damageOwner(sphere, nullptr, 1, 0, sphere->position.x, sphere->position.y, 0);
    });
  }
  void setGameType(int type) {
    for (NetRole* role : roles()) role->gameType = type;
  }
  void setDetail(int detail) { h.state->settings.detail = detail; }
  // The clients' own effects go (they are local: no peer replicates them, and a layer's copy
  // counts its children); what stays is what the registries compare.
  void settle() {
    for (auto& c : h.clients) {
      GameController* view = controllerOf(*c);
      for (OxaBase* layer : {view->topEffectLayer, view->effectLayer}) {
        std::vector<OxaBase*> local;
        for (ChildIterator it(layer); !it.bEnd; it.advance())
          if (!static_cast<OxaBase*>(it.current)->isValidUID()) local.push_back(static_cast<OxaBase*>(it.current));
        for (OxaBase* o : local) o->bDeleted = true;
      }
    }
    h.frames(2);
  }
};

}  // namespace lifetest
