#pragma once
// The per-user data folder: settings, log, crash files, screenshots, profiles, high scores, savegames.
#include <string>

// "." when no data folder can be found.
std::string getCommonAppDataFolder();
// Creates the folder for the current user only; an existing folder keeps its rights.
void createFolderForUsers(const std::string& path);
// The data folder, ending in "/". With U3_APP_DATA_PATH set and create false: "./".
std::string getUserDataPath(bool create);
