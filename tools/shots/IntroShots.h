#pragma once
// One frame of each intro story screen, run on its own clock to a telling moment and drawn
// into the back buffer of the running program.
#include <filesystem>
#include <functional>

// Draws each screen and calls `save` with its picture's file name ("intro1.png" ...); false
// when a save failed. The resources must be loaded.
bool drawIntroShots(const std::function<bool(const std::filesystem::path& name)>& save);
