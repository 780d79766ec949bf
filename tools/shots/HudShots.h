#pragma once
// The in-game HUD of a networked game of four players as the first player's machine shows it:
// its panels, heat gauge, destruction meter, wave progress bar, bonus column and the score
// table, over the game's star field, drawn into the back buffer of the running program.
#include <filesystem>
#include <functional>

// Draws the HUD and calls `save` with the picture's file name; false when the save failed.
// The resources must be loaded.
bool drawHudShot(const std::function<bool(const std::filesystem::path& name)>& save);
