#pragma once
// The one registry of named media: every texture, frame, skin, font, sound, sound group and
// music stream is entered here by the loader and found by its exact, case-sensitive name.
// The registry owns nothing: the objects belong to the tree the loader hangs them in.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/RuntimeClass.h"

class OxaBase;

class ResourceManager {
  OXA_DECLARE_ROOT_CLASS()
  ResourceManager();
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // A name already registered is a fatal assertion, even for the same object.
  void addResource(const std::string& key, OxaBase* resource);
  // Null for an unknown name, unless bMustExist makes that the fatal error. A late resource
  // asked for by its name or a frame's ("<name>:<i>") is made first.
  OxaBase* find(const std::string& name, bool bMustExist) const;

  // A resource made after the loading, when first asked for or once prepared ahead: `make`
  // registers it (its frames too); `ahead` starts what can run meanwhile (a worker's
  // decoding), after which `ready` tells whether `make` would still wait. Where set, `part`
  // does a frame's share of the making and returns true once only the registration is left;
  // `make` then finishes whatever part has not done.
  struct LateResource {
    std::function<void()> ahead;
    std::function<bool()> ready;
    std::function<bool()> part;
    std::function<void()> make;
  };
  void addLate(const std::string& name, LateResource late);
  // Every late resource's `ahead`, once.
  void prepareLate();
  // One prepared late resource whose `ready` holds is made, or its next part: a frame makes at
  // most one, and one made in parts is made before the next is begun.
  void makeOneReadyLate();
  // Every late resource is made now.
  void makeLate();
  size_t lateCount() const { return late.size(); }
  // The resource as the class its user draws or plays it as. Every name a screen asks for is
  // the program's own data, so a missing name or one of another class is the fatal error that
  // names both the resource and the class.
  template <class T>
  T* get(const std::string& name) const {
    OxaBase* found = find(name, false);
    T* typed = dynamic_cast<T*>(found);
    if (!typed) failLookup(name, typeid(T), found);
    return typed;
  }
  // Null for an unknown name, for a caller that goes on without the resource; a resource of
  // another class is still fatal.
  template <class T>
  T* getOptional(const std::string& name) const {
    OxaBase* found = find(name, false);
    if (!found) return nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (!typed) failLookup(name, typeid(T), found);
    return typed;
  }
  // The first name the object was registered under; "" for null or an unregistered object.
  std::string getName(const OxaBase* resource) const;

  std::unordered_map<std::string, OxaBase*> map;
  std::unordered_map<const OxaBase*, std::string> reverseMap;
  int32_t resourceCount = 0;  // successful registrations; it only grows

 private:
  // Made (and forgotten here) at a lookup, which is const for its callers.
  mutable std::map<std::string, LateResource> late;
  bool bLatePrepared = false;
  std::string latePartName;  // the late resource made in parts, begun and not yet whole
  void makeLateNamed(const std::string& name) const;

  [[noreturn]] static void failLookup(const std::string& name, const std::type_info& wanted, const OxaBase* found);
};

// The naming conventions every caller of find relies on.
// Frame i (from 0) of a multi-frame texture: "%s:%d".
std::string resourceFrameName(const std::string& texture, int frame);
// Member i (from 1) of a sound group: "%s%d".
std::string soundGroupMemberName(const std::string& group, int member);
