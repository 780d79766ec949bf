#pragma once
// One running instance per data folder can be asked to close by another process (the
// "-U3stop" option): the instance leaves its process id in a file, the asker signals it.
#include <string>

namespace platform {

// Writes the file beside its place and moves it there, synced to the disk, so a link or pipe
// at the path is replaced rather than written through; remembers it for
// unregisterThisInstance. False when it could not be written.
bool registerRunningInstance(const std::string& pidFile);
void unregisterRunningInstance(const std::string& pidFile);
// Removes the file registered by this process, if any: the fatal path's way out.
void unregisterThisInstance();
// Sends the close request when the file names a live process of this same program; false otherwise.
bool askRunningInstanceToClose(const std::string& pidFile);

}  // namespace platform
