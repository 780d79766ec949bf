#pragma once
// One frame of each later story screen (the last two intro screens, the chapter map and the
// wingman's talk), and each career screen over a profile with a career behind it, drawn into
// the back buffer of the running program.
#include <filesystem>
#include <functional>

using SaveShot = std::function<bool(const std::filesystem::path& name)>;

// Calls `save` after each screen is drawn; false when a save failed. The resources must be
// loaded.
bool drawStoryShots(const SaveShot& save);
// Opens each career screen on the screen host in turn, runs it a moment, draws the host and
// calls `save`, then closes it. Gives the current profile a sample career first.
bool drawCareerShots(const SaveShot& save);
