#pragma once
// The engine's services that the resource catalogue stands on, made in the engine's start-up
// order and deleted in reverse, over a log and graphics object the caller made. The catalogue
// tests and the loading benchmark start the same engine.
#include <string>

#include "EngineServices.h"

namespace catalogueservices {

inline constexpr unsigned SERVICES = engineservices::TIME | engineservices::FILES | engineservices::SETTINGS |
                                     engineservices::INPUT | engineservices::AUDIO | engineservices::RESOURCES |
                                     engineservices::LANGUAGE | engineservices::CONSOLE;

inline void create(Oxa& e, const std::string& settingsFile) {
  engineservices::Options o;
  o.settingsFile = settingsFile;
  o.bDirectDisk = false;
  o.bMouseArea = false;
  engineservices::start(e, SERVICES, o);
}

inline void destroy(Oxa& e) { engineservices::stop(e, SERVICES); }

}  // namespace catalogueservices
