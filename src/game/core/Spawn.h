#pragma once
// The spawn recipe: every peer runs it in the same order, so the object's id agrees everywhere.
// A new T is registered with the session's role, its construction calls run (setup), then
// post-replicate and post-spawn, and last it takes its place under the parent (none: the caller
// places it, as a queue takes its members).
#include <utility>

#include "engine/core/OxaBase.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/MakeByName.h"

// The recipe for an object made already, by a table of kinds or levels.
template <class T, class Setup>
T* spawn(T* object, OxaBase* parent, Setup&& setup) {
  netRole()->registerObject(object);
  setup(object);
  OxaBase::netCallPostReplicate(object);
  OxaBase::netCallPostSpawn(object);
  if (parent) OxaBase::netAddChild(parent, object);
  return object;
}

template <class T, class Setup>
T* spawn(OxaBase* parent, Setup&& setup) {
  return spawn(new T(), parent, std::forward<Setup>(setup));
}

template <class T>
T* spawn(OxaBase* parent) {
  return spawn<T>(parent, [](T*) {});
}

// The same for a class above the caller's folder, made by its C++ name and reached as the
// face T (see MakeByName.h).
template <class T, class Setup>
T* spawnByName(const char* cppName, OxaBase* parent, Setup&& setup) {
  return spawn(makeByName<T>(cppName), parent, std::forward<Setup>(setup));
}
