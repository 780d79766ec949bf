#pragma once
// What the pictures taken in a running game for one player share: the role made current for a
// scope, the server's controller, player and ship, and the player of this computer let past
// the story screens.
#include "engine/net/NetRole.h"

class GameController;
class PlayerInfo;
class PlayerObject;

namespace shotsession {

// Makes the role current for the calls of one scope; the caller's role is current again after.
class AsRole {
 public:
  explicit AsRole(NetRole& role);
  ~AsRole();
  AsRole(const AsRole&) = delete;
  AsRole& operator=(const AsRole&) = delete;

 private:
  NetRole* previous;
};

// The server's side of the session, or nulls while it is not up.
struct ServerSide {
  GameController* gc = nullptr;
  PlayerInfo* player = nullptr;
  PlayerObject* ship = nullptr;
};
ServerSide serverSide(NetRole& server);

// On the client: a story screen that has been up a second is skipped, as a key press skips it.
void skipStory(NetRole& client);

}  // namespace shotsession
