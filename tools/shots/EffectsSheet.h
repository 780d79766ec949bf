#pragma once
// The effects sheet: every effect drawable of the game at the middle of its life, one to a
// cell and named, on the game's star field, drawn into the back buffer of the running program.
#include <filesystem>
#include <functional>

// Draws the sheet; `save` then writes the back buffer. The resources must be loaded.
bool drawEffectsSheet(const std::function<bool()>& save);
// The second page: the weapons' projectiles and the enemies' shots in flight, one to a cell.
bool drawProjectileSheet(const std::function<bool()>& save);
