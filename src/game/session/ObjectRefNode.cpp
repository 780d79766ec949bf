/*
 * Creates a node whose own reference starts at the given target.
 */
#include "game/session/ObjectRefNode.h"

ObjectRefNode::ObjectRefNode(OxaBase* target) : ref(this) { ref.setTarget(target); }
