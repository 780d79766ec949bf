#include "engine/core/ResourceManager.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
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
