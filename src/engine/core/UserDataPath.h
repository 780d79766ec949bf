#pragma once
// The per-user data folder: settings, log, crash files, screenshots, profiles, high scores, savegames.
#include <string>

// "." when no data folder can be found.
std::string getCommonAppDataFolder();
// Creates the folder for the current user only; an existing folder keeps its rights. True
// when a folder is at the path afterwards.
bool createFolderForUsers(const std::string& path);
// The data folder, ending in "/". With U3_APP_DATA_PATH set and create false: "./". Without
// a home to put it in, nothing is created in the starting folder: the path is returned but
// the folder is not usable.
std::string getUserDataPath(bool create);
enum class DataFolderState {
  Usable,
  NoHome,        // no home folder to put it in
  CannotCreate,  // a file in its way, no right to create it
  ReadOnly,      // there, but this user cannot write in it
};
// Whether the data folder can hold the player's files, and if not, why. Makes the folders when
// missing.
DataFolderState userDataFolderState();
bool userDataFolderUsable();
