/*
 * Both functions hold an AsRole while they work, since MyRootObject::current() depends on the
 * current role; its destructor restores the caller's role on return.
 */
#include "ShotSession.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/RemoteCallRole.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "game/session/PlayerObject.h"
#include "game/session/SkippableOverlay.h"

namespace shotsession {

AsRole::AsRole(NetRole& role) : previous(static_cast<NetRole*>(THEROLE)) { role.makeCurrent(); }

AsRole::~AsRole() {
  // With no earlier role to restore, the current role is cleared so it does not outlast the scope.
  if (previous) previous->makeCurrent();
  else NetRole::clearCurrent();
}

ServerSide serverSide(NetRole& server) {
  ServerSide side;
  AsRole as(server);
  MyRootObject* root = MyRootObject::current();
  side.gc = root ? root->gameController : nullptr;
  // The first record that is not a placeholder ends the search; without one, player and so ship
  // stay null.
  if (root && root->playerInfoList)
    for (ChildIterator it(root->playerInfoList); !it.bEnd && !side.player; it.advance())
      if (auto* p = dynamic_cast<PlayerInfo*>(it.current); p && !p->isPlaceholder()) side.player = p;
  side.ship = side.player ? dynamic_cast<PlayerObject*>(side.player->ship.get()) : nullptr;
  return side;
}

void skipStory(NetRole& client) {
  AsRole as(client);
  MyRootObject* root = MyRootObject::current();
  // Without a root or overlay nothing happens; at exactly 1.0 the story still stays.
  if (SkippableOverlay* story = root ? root->getContextOverlay() : nullptr; story && story->timeInState > 1.0)
    story->bSkipRequested = true;
}

}  // namespace shotsession
