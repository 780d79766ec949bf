#include "engine/core/ResourceManager.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/OxaBase.h"
#include "engine/core/TextUtils.h"

OXA_IMPLEMENT_ROOT_CLASS(ResourceManager, nullptr)

ResourceManager::ResourceManager() { logLine("ResourceManager::ResourceManager", "%s", "Starting..."); }

ResourceManager::~ResourceManager() {
  // The resources may already be gone with the application object: the pointers are only
  // forgotten, never followed.
  logLine("ResourceManager::~ResourceManager", "Destroying %d resources.", resourceCount);
  reverseMap.clear();
  map.clear();
}

void ResourceManager::addResource(const std::string& key, OxaBase* resource) {
  OXA_ASSERT(map.find(key)==map.end());
  map.emplace(key, resource);
  reverseMap.emplace(resource, key);  // keeps the first name of an object registered twice
  ++resourceCount;
}

OxaBase* ResourceManager::find(const std::string& name, bool bMustExist) const {
  auto it = map.find(name);
  if (it != map.end()) return it->second;
  if (!late.empty()) {
    // "<name>:<i>" is a frame of the late resource <name>.
    const size_t colon = name.rfind(':');
    const bool frame = colon != std::string::npos && colon + 1 < name.size() &&
                       name.find_first_not_of("0123456789", colon + 1) == std::string::npos;
    const std::string owner = late.count(name) || !frame ? name : name.substr(0, colon);
    if (late.count(owner)) {
      makeLateNamed(owner);
      return find(name, bMustExist);
    }
  }
  if (bMustExist) OXA_ERROR(formatString("Could not find resource '%s'.", name.c_str()));
  return nullptr;
}

namespace {
// "FontQuad" rather than the compiler's decorated "8FontQuad".
std::string className(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}
}  // namespace

void ResourceManager::failLookup(const std::string& name, const std::type_info& wanted, const OxaBase* found) {
  if (!found) OXA_ERROR(formatString("Could not find resource '%s' (a %s).", name.c_str(), className(wanted).c_str()));
  OXA_ERROR(formatString("Resource '%s' is a %s, not a %s.", name.c_str(), className(typeid(*found)).c_str(),
                         className(wanted).c_str()));
}

void ResourceManager::addLate(const std::string& name, LateResource resource) {
  OXA_ASSERT(map.find(name)==map.end() && late.find(name)==late.end());
  late.emplace(name, std::move(resource));
  // Handed in after the preparation began: prepared at once, as the others were.
  if (bLatePrepared && late.at(name).ahead) late.at(name).ahead();
}

void ResourceManager::makeLateNamed(const std::string& name) const {
  auto it = late.find(name);
  if (it == late.end()) return;
  // Forgotten before it is made: its registration may look names up again.
  LateResource resource = std::move(it->second);
  late.erase(it);
  logLine("ResourceManager::makeLate", "Making late resource '%s'.", name.c_str());
  resource.make();
}

void ResourceManager::prepareLate() {
  if (bLatePrepared) return;
  bLatePrepared = true;
  for (auto& [name, resource] : late)
    if (resource.ahead) resource.ahead();
}

void ResourceManager::makeOneReadyLate() {
  if (!bLatePrepared) return;
  // The one begun goes on first: its part holds what it has made so far.
  auto next = late.find(latePartName);
  if (next == late.end()) {
    for (next = late.begin(); next != late.end(); ++next)
      if (!next->second.ready || next->second.ready()) break;
    if (next == late.end()) return;
  }
  if (next->second.part && !next->second.part()) {
    latePartName = next->first;
    return;
  }
  latePartName.clear();
  makeLateNamed(std::string(next->first));
}

void ResourceManager::makeLate() {
  while (!late.empty()) makeLateNamed(std::string(late.begin()->first));
}

std::string ResourceManager::getName(const OxaBase* resource) const {
  if (!resource) return "";
  auto it = reverseMap.find(resource);
  return it == reverseMap.end() ? std::string() : it->second;
}

std::string resourceFrameName(const std::string& texture, int frame) {
  return formatString("%s:%d", texture.c_str(), frame);
}

std::string soundGroupMemberName(const std::string& group, int member) {
  return formatString("%s%d", group.c_str(), member);
}
