// bvm_settings FLAG on|off: sets a flag of the settings and high-score file in the player's
// data folder (the one the game uses: XDG_DATA_HOME decides it) and saves it signed, as the
// game does. Flags: allowCheats.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/app/GameSettings.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "on") != 0 && std::strcmp(argv[2], "off") != 0)) {
    std::fprintf(stderr, "usage: %s allowCheats on|off\n", argv[0]);
    return 2;
  }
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
