#pragma once
// The list inside every object of the weak references aimed at it. Its destruction, when the
// object dies, clears every one of them and notifies their receivers.
#include "engine/core/BasicLink.h"

class ObjectLinkList : public BasicLink {
 public:
  ObjectLinkList() = default;
  ~ObjectLinkList() override;
  // Clears every reference in the list and notifies its receiver; the references themselves
  // belong to the objects that hold them.
  void releaseAll();
};
