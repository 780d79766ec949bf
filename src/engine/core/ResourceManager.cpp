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
