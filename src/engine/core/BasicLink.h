#pragma once
// The intrusive link of the object tree: every link is at once a member of one list (prev,
// next, owner) and the head of its own list of children (firstChild, lastChild). List
// bookkeeping never allocates: a link is the node itself.
#include <cstdint>

#include "engine/core/RuntimeClass.h"

class BasicLink {
  OXA_DECLARE_ROOT_CLASS()
  BasicLink() = default;
  // Leaves its owner's list, then deletes its own children.
  virtual ~BasicLink();
  // Deletes the link; OxaBase replaces it with its network-aware form.
  virtual void destroy();
  BasicLink(const BasicLink&) = delete;
  BasicLink& operator=(const BasicLink&) = delete;

  // The preconditions are trusted: a node being added is in no list, a node being removed is
  // a child of the list given, `before` is a child of the list (or null on an empty list).
  static BasicLink* append(BasicLink* node, BasicLink* list);
  static BasicLink* insertBefore(BasicLink* node, BasicLink* before, BasicLink* list);
  // Clears owner only; the removed node's prev and next keep their stale values.
  static BasicLink* remove(BasicLink* node, BasicLink* list);
  // Unlinks and deletes every child, last first.
  static void clear(BasicLink* list);
  static int count(const BasicLink* list);
  // One child chosen with the local random generator (one draw, none for a single child).
  static BasicLink* pickRandom(BasicLink* list);

  BasicLink* prev = nullptr;
  BasicLink* next = nullptr;
  BasicLink* firstChild = nullptr;
  BasicLink* lastChild = nullptr;
  BasicLink* owner = nullptr;
  bool bDeleted = false;
  bool bHidden = false;
  // How many links have been put in this list (appended or inserted), ever: a walker that
  // remembers the count knows, without walking, that nothing has joined since.
  uint32_t linksAdded = 0;
};
