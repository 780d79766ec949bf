/*
 * Keeps one process-wide list that pairs each role with its screen, so session code can find the
 * screen of the role it runs under. Entering replaces a role's earlier pair, and the list never
 * deletes a screen.
 */
#include "game/session/SessionScreen.h"

#include <utility>
#include <vector>

#include "engine/core/RemoteCallRole.h"

namespace {

std::vector<std::pair<RemoteCallRole*, SessionScreen*>>& entries() {
  static std::vector<std::pair<RemoteCallRole*, SessionScreen*>> list;
  return list;
}

}  // namespace

SessionScreen* SessionScreen::current() {
  if (!THEROLE) return nullptr;
  for (auto& [role, screen] : entries())
    if (role == THEROLE) return screen;
  return nullptr;
}

void SessionScreen::enter(RemoteCallRole* role, SessionScreen* screen) {
  for (auto& entry : entries()) {
    if (entry.first == role) {
      entry.second = screen;
      return;
    }
  }
  entries().emplace_back(role, screen);
}

void SessionScreen::leave(RemoteCallRole* role, SessionScreen* screen) {
  auto& list = entries();
  for (size_t i = 0; i < list.size(); ++i) {
    // Both must match, so a late leave by a replaced screen does not remove its successor.
    if (list[i].first == role && list[i].second == screen) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}
