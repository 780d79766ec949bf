// bvm_settings FLAG on|off: sets a flag of the settings and high-score file in the player's
// data folder (the one the game uses: XDG_DATA_HOME decides it) and saves it signed, as the
// game does. Flags: allowCheats.
// bvm_settings debugCode NUMBER: writes the number into the engine's settings file in the same
// folder, where the engine compares it with its lock code at start.
// bvm_settings webServiceHost HOST: the web service's host in the same file (a test's own
// server on 127.0.0.1, for example "http://127.0.0.1:8080").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/EngineSettings.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "game/app/GameSettings.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s allowCheats on|off\n       %s debugCode NUMBER\n       %s webServiceHost HOST\n",
               program, program, program);
  return 2;
}

int setDebugCode(const char* program, const char* number) {
  char* end = nullptr;
  const long code = std::strtol(number, &end, 10);
  if (end == number || *end != '\0') return usage(program);
  MemoryIniFile ini(getUserDataPath(true) + getProductCode() + ".cfg", true);
  ini.writeInt(OXA_SETTINGS, "debugCode", static_cast<int>(code));
  if (!ini.save()) return 1;
  std::printf("debugCode is %ld\n", code);
  return 0;
}

int setWebServiceHost(const char* host) {
  MemoryIniFile ini(getUserDataPath(true) + getProductCode() + ".cfg", true);
  ini.setString(OXA_NETWORK_SETTINGS.section, "webServiceHost", host);
  if (!ini.save()) return 1;
  std::printf("webServiceHost is %s\n", host);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "debugCode") == 0) return setDebugCode(argv[0], argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "webServiceHost") == 0) return setWebServiceHost(argv[2]);
  if (argc != 3 || (std::strcmp(argv[2], "on") != 0 && std::strcmp(argv[2], "off") != 0)) return usage(argv[0]);
  const bool on = std::strcmp(argv[2], "on") == 0;
  GameSettings settings;
  if (std::string(argv[1]) == "allowCheats") {
    settings.bAllowCheats = on;
  } else {
    std::fprintf(stderr, "unknown flag '%s'\n", argv[1]);
    return 2;
  }
  settings.save();
  std::printf("%s is %s\n", argv[1], on ? "on" : "off");
  return 0;
}
