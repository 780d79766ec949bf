/*
 * Clears the links before BasicLink's destructor runs, so it finds none.
 */
#include "engine/core/ObjectLink.h"

ObjectLink::~ObjectLink() {
  firstChild = nullptr;
  lastChild = nullptr;
  owner = nullptr;
}
