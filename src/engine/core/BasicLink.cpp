/*
 * Keeps a child chain and its owner's two end pointers in step through insertion and removal.
 * Deletion relies on the same unlinking: clear() detaches and deletes each child, whose destructor
 * then clears its own list. Deleting one link therefore takes its whole subtree.
 */
#include "engine/core/BasicLink.h"

#include "engine/core/GameRandom.h"

OXA_IMPLEMENT_ROOT_CLASS(BasicLink, makeRegisteredObject<BasicLink>)

BasicLink::~BasicLink() {
  if (owner) remove(this, owner);
  clear(this);
}

void BasicLink::destroy() { delete this; }

BasicLink* BasicLink::append(BasicLink* node, BasicLink* list) {
  ++list->linksAdded;
  node->owner = list;
  node->next = nullptr;
  node->prev = list->lastChild;
  if (list->lastChild) list->lastChild->next = node;
  else list->firstChild = node;
  list->lastChild = node;
  return node;
}

BasicLink* BasicLink::insertBefore(BasicLink* node, BasicLink* before, BasicLink* list) {
  // A null `before` means the end, even when the list already has children.
  if (!before) return append(node, list);
  ++list->linksAdded;
  node->owner = list;
  node->next = before;
  node->prev = before->prev;
  if (before->prev) before->prev->next = node;
  else list->firstChild = node;
  before->prev = node;
  return node;
}

BasicLink* BasicLink::remove(BasicLink* node, BasicLink* list) {
  if (node->prev) node->prev->next = node->next;
  else list->firstChild = node->next;
  if (node->next) node->next->prev = node->prev;
  else list->lastChild = node->prev;
  node->owner = nullptr;
  return node;
}

void BasicLink::clear(BasicLink* list) {
  while (BasicLink* last = list->lastChild) {
    // Unlinking first nulls the child's owner, so its destructor does not unlink it again, and
    // moves lastChild back so the loop ends.
    remove(last, list);
    delete last;
  }
}

int BasicLink::count(const BasicLink* list) {
  int n = 0;
  for (const BasicLink* l = list->firstChild; l; l = l->next) ++n;
  return n;
}

BasicLink* BasicLink::pickRandom(BasicLink* list) {
  // An empty list returns null here, which also keeps the modulo below from dividing by zero.
  if (!list->firstChild || list->firstChild == list->lastChild) return list->firstChild;
  int position = static_cast<int>(gameRandom() % static_cast<uint32_t>(count(list)));
  BasicLink* l = list->firstChild;
  while (position-- > 0) l = l->next;
  return l;
}
