#pragma once
// One running instance per data folder can be asked to close by another process (the
// "-U3stop" option): the instance leaves its process id in a file, the asker signals it.
#include <string>

namespace platform {

void registerRunningInstance(const std::string& pidFile);
void unregisterRunningInstance(const std::string& pidFile);
// Sends the close request when the file names a live process of this same program; false otherwise.
bool askRunningInstanceToClose(const std::string& pidFile);

}  // namespace platform
