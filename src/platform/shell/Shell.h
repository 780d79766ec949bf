#pragma once
// Shell and security services: where per-user files live, who runs the program.
#include <functional>
#include <string>

namespace platform {

// $XDG_DATA_HOME, or ~/.local/share; empty when neither can be found. Only absolute paths count:
// a relative one would put the player's files wherever the program happened to start.
std::string commonAppDataFolder();
// Creates one folder for the current user only (mode 0700). True only when this call created it.
bool createPrivateFolder(const std::string& path);
std::string computerName();
std::string userName();
// Full path of the running executable; empty when it cannot be read.
std::string programPath();
// Hands a web page or document to the desktop's opener and returns without waiting: the program
// that the environment variable BVM_OPENER names when it is set and not empty (a desktop run
// records the target there instead of starting a browser), else xdg-open, each found on PATH
// unless named with a path. The target is one argument, never seen by a shell; one that could
// pass for an option is refused. False when it was refused or the opener could not be started.
bool openDocument(const std::string& target);
// Puts a stand-in in the opener's place for every later openDocument (tests record what would
// have opened); an empty one brings the desktop's opener back. A refused target never reaches it.
using DocumentOpener = std::function<bool(const std::string& target)>;
void setDocumentOpener(DocumentOpener opener);
// The value of an environment variable, or nullptr when it is not set.
const char* environment(const char* name);

}  // namespace platform
