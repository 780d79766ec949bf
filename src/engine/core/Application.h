#pragma once
// What the engine's frame loop needs of the application object above it. The program entry
// installs a factory for it (WMhooks::setApplicationFactory); the engine never names the game.
#include <string>

class Context;

class Application {
 public:
  virtual ~Application() = default;
  // Called once, right after the engine object is made.
  virtual void initPreLoader() = 0;
  // The root of every screen: the engine runs one frame of it at a time.
  virtual Context* getRootContext() = 0;
  // True once the run is to end.
  virtual bool isQuitRequested() const = 0;
  // A web page to open once the run is over; empty for none.
  virtual std::string getExitUrl() const = 0;
  // Saves what the end of the run saves, for a run that cannot end normally (its display gone):
  // the process ends right after, with every object as it is.
  virtual void saveAtEnd() = 0;
};

using ApplicationFactory = Application* (*)();
