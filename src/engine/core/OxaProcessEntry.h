#pragma once
// One running process in the system report's process tree; its children are the processes
// it started.
#include <string>

#include "engine/core/OxaBase.h"
#include "platform/shell/SystemInfo.h"

// Not a registered class: it reports the record of OxaBase.
class OxaProcessEntry : public OxaBase {
 public:
  // An entry that stands for no process: id 0xFFFFFFFF, empty name.
  OxaProcessEntry();

  // Depth-first: this entry, else the first match among the children, each searched whole.
  OxaProcessEntry* find(uint32_t processId);
  // Logs this entry as "|_ name" below the indent, and its subtree under it.
  void dump(const std::string& indent);

  platform::ProcessRecord record;
};

// The operating-system name for a version of the design's table; "unknown" when none matches.
std::string osNameForVersion(const platform::OsVersion& version);
// Builds the process tree below root from the records in their listed order.
void buildProcessTree(OxaProcessEntry* root, const std::vector<platform::ProcessRecord>& records);
