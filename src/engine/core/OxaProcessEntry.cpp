/*
 * Logs the operating system, the memory figures and the running processes as a tree.
 * dumpSystemInfo fetches the flat process list, buildProcessTree hangs each record under its
 * parent beneath a local root entry, and dump prints the result depth first. The list may come in
 * any order, because entries are moved when their parent turns up later.
 */
#include "engine/core/OxaProcessEntry.h"

#include "engine/core/ChildIterator.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"

// Keeps an entry without a record, such as the tree's root, from being found as process 0, which
// would be the id in a zeroed record.
OxaProcessEntry::OxaProcessEntry() { record.pid = 0xFFFFFFFFu; }

OxaProcessEntry* OxaProcessEntry::find(uint32_t processId) {
  if (record.pid == processId) return this;
  for (BasicLink* c = firstChild; c; c = c->next)
    if (OxaProcessEntry* hit = static_cast<OxaProcessEntry*>(c)->find(processId)) return hit;
  return nullptr;
}

void OxaProcessEntry::dump(const std::string& indent) {
  logLine("OxaProcessEntry::dump", "%s%s %s", indent.c_str(), "|_", record.exeName.c_str());
  // The bar is carried down only when a sibling follows this entry, so the line joins the two; the
  // last child leaves blanks.
  const std::string childIndent = indent + (next ? "| " : "  ");
  for (BasicLink* c = firstChild; c; c = c->next) static_cast<OxaProcessEntry*>(c)->dump(childIndent);
}

std::string osNameForVersion(const platform::OsVersion& v) {
  struct Row {
    uint32_t major, minor;
    int platformId;  // -1: any
    const char* name;
  };
  // Version 4.0 stands for two systems, so the platform id decides: 1 gives Windows95, 2 gives
  // WindowsNT40.
  static const Row rows[] = {{4, 0, 1, "Windows95"},  {4, 10, -1, "Windows98"},    {4, 90, -1, "WindowsMe"},
                             {3, 51, -1, "WindowsNT351"}, {4, 0, 2, "WindowsNT40"}, {5, 0, -1, "Windows2000"},
                             {5, 1, -1, "WindowsXP"},  {5, 2, -1, "Windows2003"},  {6, 0, -1, "WindowsVista"},
                             {6, 1, -1, "Windows7"}};
  // The table names the Windows families only; a Linux kernel 6.1 is no "Windows7".
  if (v.platformId != 1 && v.platformId != 2) return "unknown";
  for (const Row& r : rows)
    if (r.major == v.major && r.minor == v.minor && (r.platformId < 0 || r.platformId == static_cast<int>(v.platformId)))
      return r.name;
  return "unknown";
}

// Take process 20 with parent 10, listed before process 10 with parent 0. Process 20 finds no
// parent and goes under the root; when 10 arrives, it adopts 20 and then goes under the root
// itself. The new entry joins the tree last, so a process that names itself as parent lands under
// the root, and two that name each other form no loop.
void buildProcessTree(OxaProcessEntry* root, const std::vector<platform::ProcessRecord>& records) {
  for (const platform::ProcessRecord& rec : records) {
    auto* entry = new OxaProcessEntry();
    entry->record = rec;
    // Adopt the processes listed before their parent that still stand under the root.
    for (ChildIterator it(root); !it.bEnd; it.advance()) {
      auto* child = static_cast<OxaProcessEntry*>(it.current);
      if (child->record.parentPid == entry->record.pid) {
        root->removeChild(child);
        entry->addChild(child);
      }
    }
    OxaProcessEntry* parent = root->find(entry->record.parentPid);
    (parent ? parent : root)->addChild(entry);
  }
}

void Oxa::dumpSystemInfo() {
  const platform::OsVersion v = platform::osVersion();
  osName = osNameForVersion(v);
  // A platform id of 0 matches no Windows family; with a non-empty service pack text it is
  // reported as Linux.
  if (osName == "unknown" && v.platformId == 0 && !v.servicePack.empty()) osName = "Linux";
  const char* fn = "Oxa::dumpSystemInfo";
  logLine(fn, "Operating system version : %s", osName.c_str());
  logLine(fn, "dwMajorVersion: %08x", v.major);
  logLine(fn, "dwMinorVersion: %08x", v.minor);
  logLine(fn, "dwBuildNumber: %08x", v.build);
  if (v.platformId == 1) logLine(fn, "%s", "Platform ID: Windows 9x-based");
  if (v.platformId == 2) logLine(fn, "%s", "Platform ID: Windows NT-based");
  logLine(fn, "szCSDVersion: %s", v.servicePack.c_str());

  logLine(fn, "%s", "Memory information:");
  const platform::MemoryStatus m = platform::memoryStatus();
  logLine(fn, "dwMemoryLoad: %d", static_cast<int>(m.memoryLoad));
  // Shifting by 10 divides by 1024 and rounds down: 1536 bytes give 1.
  auto kb = [](uint64_t bytes) { return static_cast<long long>(bytes >> 10); };
  logLine(fn, "dwTotalPhys: %lldK", kb(m.totalPhys));
  logLine(fn, "dwAvailPhys: %lldK", kb(m.availPhys));
  logLine(fn, "dwTotalPageFile: %lldK", kb(m.totalPageFile));
  logLine(fn, "dwAvailPageFile: %lldK", kb(m.availPageFile));
  logLine(fn, "dwTotalVirtual: %lldK", kb(m.totalVirtual));
  logLine(fn, "dwAvailVirtual: %lldK", kb(m.availVirtual));

  std::vector<platform::ProcessRecord> processes;
  // If the processes cannot be listed, the report simply ends after the memory figures.
  if (!platform::listProcesses(processes)) return;
  logLine(fn, "%s", "Process tree:");
  OxaProcessEntry root;
  buildProcessTree(&root, processes);
  root.dump("");
}
