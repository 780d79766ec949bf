#pragma once
// A call from a peer names its target and its object arguments by id; one of a class the call
// cannot work on is dropped with a "WARNING: " line instead of being cast blindly.
#include "engine/core/LogWarning.h"
#include "engine/core/OxaBase.h"

template <class T>
T* callTarget(OxaBase* object, const char* where) {
  auto* typed = dynamic_cast<T*>(object);
  if (!typed) logWarning(where, "the target is not of the call's class; call dropped.");
  return typed;
}

// An optional object argument: null stays null, one of another class is refused.
template <class T>
bool callArgument(OxaBase* object, T** out, const char* where) {
  *out = dynamic_cast<T*>(object);
  if (object && !*out) {
    logWarning(where, "an argument is not of the expected class; call dropped.");
    return false;
  }
  return true;
}
