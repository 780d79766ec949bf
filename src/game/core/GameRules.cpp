/*
 * Keeps one process-wide list of role and rules pairs, searched from the front. enter overwrites
 * the entry of a role already listed, so a role has at most one.
 */
#include "game/core/GameRules.h"

#include <utility>
#include <vector>

#include "engine/core/RemoteCallRole.h"

namespace {

std::vector<std::pair<RemoteCallRole*, GameRules*>>& entries() {
  static std::vector<std::pair<RemoteCallRole*, GameRules*>> list;
  return list;
}

}  // namespace

GameRules* GameRules::current() {
  if (!THEROLE) return nullptr;
  for (auto& [role, rules] : entries())
    if (role == THEROLE) return rules;
  return nullptr;
}

void GameRules::enter(RemoteCallRole* role, GameRules* rules) {
  for (auto& entry : entries()) {
    if (entry.first == role) {
      entry.second = rules;
      return;
    }
  }
  entries().emplace_back(role, rules);
}

void GameRules::leave(RemoteCallRole* role, GameRules* rules) {
  auto& list = entries();
  for (size_t i = 0; i < list.size(); ++i) {
    // Both must match: rules replaced by a later enter cannot remove their successor's entry when
    // they leave.
    if (list[i].first == role && list[i].second == rules) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}
