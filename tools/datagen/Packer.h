#pragma once
// Packs the generated tree into the archives the game reads, with the engine's own archive
// writer, and places the files the game reads loose into the program folder.
#include <string>

// tree: the generated loose tree; game: the program folder. False when an archive could not
// be written.
bool packDataSet(const std::string& tree, const std::string& game);
