#pragma once
// What the system report says about the machine: OS version, memory, running processes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct OsVersion {
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  // 1 for the old consumer family, 2 for the NT family of the design's table; 0 here (Linux).
  uint32_t platformId = 0;
  std::string servicePack;  // here: the kernel's version text
};

struct MemoryStatus {
  uint32_t memoryLoad = 0;  // percent in use
  uint64_t totalPhys = 0, availPhys = 0;
  uint64_t totalPageFile = 0, availPageFile = 0;
  uint64_t totalVirtual = 0, availVirtual = 0;
};

struct ProcessRecord {
  uint32_t pid = 0;
  uint32_t parentPid = 0;
  std::string exeName;
};

OsVersion osVersion();
MemoryStatus memoryStatus();
// False when the process list cannot be read; records are in ascending process id.
bool listProcesses(std::vector<ProcessRecord>& out);

}  // namespace platform
