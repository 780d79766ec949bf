#include "engine/core/UserDataPath.h"

#include "engine/core/TextUtils.h"
#include "platform/shell/Shell.h"

std::string getCommonAppDataFolder() {
  std::string folder = platform::commonAppDataFolder();
  return folder.empty() ? std::string(".") : folder;
}

void createFolderForUsers(const std::string& path) {
  // Private to the current user: a folder open to every local user would let them
  // tamper with each other's savegames and settings.
  platform::createPrivateFolder(path);
}

std::string getUserDataPath(bool create) {
  if (const char* u3 = platform::environment("U3_APP_DATA_PATH")) {
    if (!create) return "./";
    std::string path = std::string(u3) + "/" + VERSION_TEXT;
    createFolderForUsers(path);
    return path + "/";
  }
  std::string path = getCommonAppDataFolder();
  for (const char* piece : {"/Corvantis", "/BVM", "/4.05int"}) {
    path += piece;
    createFolderForUsers(path);
  }
  return path + "/";
}
