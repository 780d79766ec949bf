/*
 * Makes the node the receiver of its own reference's loss notice.
 */
#include "engine/core/ObjectRefNode.h"

ObjectRefNode::ObjectRefNode(OxaBase* target) : ref(this) { ref.setTarget(target); }
