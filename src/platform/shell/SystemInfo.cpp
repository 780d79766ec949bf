/*
 * Fills plain records about the machine from uname, sysinfo, getrlimit and the /proc tree. Each
 * call starts from a fresh or cleared result and shares no state with the others. When the first
 * system call fails, the version and memory records go back with their defaults, while the process
 * list reports false.
 */
#include "platform/shell/SystemInfo.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

OsVersion osVersion() {
  OsVersion v;
  utsname u{};
  if (::uname(&u) != 0) return v;
  unsigned a = 0, b = 0, c = 0;
  // Parsing stops at the first mismatch and leaves the remaining numbers 0: "6.8.0-45-generic"
  // gives 6, 8, 0.
  std::sscanf(u.release, "%u.%u.%u", &a, &b, &c);
  v.major = a;
  v.minor = b;
  v.build = c;
  v.servicePack = std::string(u.sysname) + " " + u.release + " " + u.version;
  return v;
}

MemoryStatus memoryStatus() {
  MemoryStatus m;
  struct sysinfo si {};
  if (::sysinfo(&si) != 0) return m;
  // sysinfo counts memory in blocks of mem_unit bytes; a unit of 0 is taken as single bytes.
  const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
  m.totalPhys = si.totalram * unit;
  m.availPhys = (si.freeram + si.bufferram) * unit;
  m.totalPageFile = (si.totalram + si.totalswap) * unit;
  m.availPageFile = (si.freeram + si.bufferram + si.freeswap) * unit;
  // The division rounds the free share down, so the load rounds up: 6 of 16 GB free gives 100 - 37
  // = 63.
  if (m.totalPhys) m.memoryLoad = static_cast<uint32_t>(100 - (m.availPhys * 100) / m.totalPhys);
  rlimit as{};
  if (::getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY) m.totalVirtual = as.rlim_cur;
  else m.totalVirtual = 1ull << 47;  // the user half of the x86-64 address space
  m.availVirtual = m.totalVirtual;
  return m;
}

bool listProcesses(std::vector<ProcessRecord>& out) {
  out.clear();
  DIR* dir = ::opendir("/proc");
  if (!dir) return false;
  while (dirent* e = ::readdir(dir)) {
    char* end = nullptr;
    unsigned long pid = std::strtoul(e->d_name, &end, 10);
    // Skips entries such as "self" or "meminfo", where the number does not reach the end of the
    // name.
    if (!end || *end != 0 || pid == 0) continue;
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // the process ended meanwhile
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    ProcessRecord r;
    r.pid = static_cast<uint32_t>(pid);
    // For "42 (a) b) S 1" the outer parentheses are at 3 and 8, so the name is the 4 characters
    // "a) b".
    r.exeName = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    rest >> state >> r.parentPid;
    out.push_back(r);
  }
  ::closedir(dir);
  std::sort(out.begin(), out.end(), [](const ProcessRecord& a, const ProcessRecord& b) { return a.pid < b.pid; });
  return true;
}

}  // namespace platform
