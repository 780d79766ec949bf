#pragma once
// The two steps every wave script takes for each object it makes. A script runs on every peer
// in step, so an object registered here gets the same id everywhere and no spawn travels.
#include "engine/core/OxaBase.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"

namespace wavescript {

// Allocated, constructed and registered under the role's next id.
template <class T>
T* registered() {
  T* object = new T();
  static_cast<NetRole*>(THEROLE)->registerObject(object);
  return object;
}

// The post-replicate and post-spawn calls, after the object's construction call.
inline void announce(OxaBase* object) {
  OxaBase::netCallPostReplicate(object);
  OxaBase::netCallPostSpawn(object);
}

}  // namespace wavescript
