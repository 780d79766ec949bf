#pragma once
// A local list entry that points at another object: the game controller's sphere lists hold
// one per sphere. The reference clears itself when the target dies, and the node receives the
// notice; the list's owner then prunes the empty node. Never registered: each peer builds its
// own nodes.
#include "engine/core/ObjectRef.h"
#include "engine/core/OxaBase.h"

class ObjectRefNode : public OxaBase {
 public:
  explicit ObjectRefNode(OxaBase* target);
  OxaBase* get() const { return ref.get(); }

  ObjectRef ref;
};
