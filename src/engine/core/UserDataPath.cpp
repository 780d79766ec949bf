#include "engine/core/UserDataPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/TextUtils.h"
#include "platform/shell/Shell.h"

namespace {

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isWritableFolder(const std::string& path) { return isFolder(path) && ::access(path.c_str(), W_OK | X_OK) == 0; }

// The data folder, made when missing (create matters only for the U3 folder); state tells
// whether it is usable afterwards, and if not, why.
std::string dataPath(bool create, DataFolderState* state) {
  auto check = [&](bool made, const std::string& path) {
    *state = !made ? DataFolderState::CannotCreate
                   : isWritableFolder(path) ? DataFolderState::Usable : DataFolderState::ReadOnly;
  };
  if (const char* u3 = platform::environment("U3_APP_DATA_PATH")) {
    if (!create) {
      *state = DataFolderState::Usable;
      return "./";
    }
    std::string path = std::string(u3) + "/" + VERSION_TEXT;
    check(createFolderForUsers(path), path);
    return path + "/";
  }
  const std::string home = platform::commonAppDataFolder();
  std::string path = home.empty() ? std::string(".") : home;
  // Without a home the folders would land in whatever folder the program was started from.
  bool ok = !home.empty();
  // A base folder named but not made yet is made with its missing parents, each for the user
  // alone, as the XDG base directory rules ask; folders already there are left as they are.
  for (size_t slash = home.find('/', 1); ok && slash != std::string::npos; slash = home.find('/', slash + 1))
    if (!isFolder(home.substr(0, slash))) createFolderForUsers(home.substr(0, slash));
  if (ok && !isFolder(home)) createFolderForUsers(home);
  for (const char* piece : {"/Corvantis", "/BVM", "/4.05int"}) {
    path += piece;
    if (ok) ok = createFolderForUsers(path);
  }
  if (home.empty()) *state = DataFolderState::NoHome;
  else check(ok, path);
  return path + "/";
}

}  // namespace

std::string getCommonAppDataFolder() {
  std::string folder = platform::commonAppDataFolder();
  return folder.empty() ? std::string(".") : folder;
}

bool createFolderForUsers(const std::string& path) {
  // Private to the current user: a folder open to every local user would let them
  // tamper with each other's savegames and settings.
  platform::createPrivateFolder(path);
  return isFolder(path);
}

std::string getUserDataPath(bool create) {
  DataFolderState state = DataFolderState::Usable;
  return dataPath(create, &state);
}

DataFolderState userDataFolderState() {
  DataFolderState state = DataFolderState::Usable;
  dataPath(true, &state);
  return state;
}

bool userDataFolderUsable() { return userDataFolderState() == DataFolderState::Usable; }
