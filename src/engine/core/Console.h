#pragma once
// The developer's console: a history of printed lines and typed commands, drawn at the bottom
// left over the game. It opens (left Shift with the grave key) only when the debug keys were
// unlocked at start-up. Every printed line also goes to the log.
#include <string>
#include <vector>

#include "engine/core/OxaBase.h"

class Console : public OxaBase {
  OXA_DECLARE_CLASS()
  Console();
  ~Console() override = default;

  void tick(double t, double dt) override;
  void render() override;
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  virtual void executeCommand(std::string line);

  std::vector<std::string> lines;
  int bottomLine = -1;
  std::string inputLine;
  bool bOpen = false;
  int visibleLines = 40;
  bool bEnabled;
  // The grave key that opened or closed the console is still down.
  bool bToggleKeyHeld = false;
};
