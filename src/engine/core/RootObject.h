#pragma once
// The engine's base of a session's root object: the server role creates it, registers it and
// calls start; it is the target of NETDELETE and the holder of the session's top objects.
#include "engine/core/OxaBase.h"

class Node;

class RootObject : public OxaBase {
  OXA_DECLARE_CLASS()
  RootObject() = default;

  // Called by the server role once the root object is created, registered and stored.
  virtual void start() {}
  // Called by the server role when a peer connects or leaves.
  virtual void server_playerConnected(Node* node) { (void)node; }
  virtual void server_playerDisconnected(Node* node) { (void)node; }

  // OxaBase's properties, then the role's next object id (while a role is current).
  void addPropertiesTo(PropertyContainer* container) override;
};
