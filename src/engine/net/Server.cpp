/*
 * Runs the serving side of a session: start() builds and registers the root object, and the
 * connection callbacks pass joins and leaves on to it. A connection must be stored before start()
 * is called, or it stops with a fatal assertion.
 */
#include "engine/net/Server.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/RootObject.h"
#include "engine/net/Node.h"
#include "engine/net/OxaNetwork.h"

Server::Server(OxaNetwork& net, const std::string& ident, const std::string& player, int type, int maxConn,
               double ver, double period)
    : NetRole(net, type, ident, player, true, ver, period) {
  hostUID = drawHostUID();
  maxConnections = maxConn;
}

Server::~Server() { logLine("Server::~Server", "%s", "SERVER stop"); }

void Server::start() {
  if (!connection) ::fatalAssertion("connection!=NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  makeCurrent();
  OxaBase* made = createRootObject();
  registerObject(made, 1);
  if (pRootObject) pRootObject->start();
  made->netPostReplicate();
  clearCurrent();
}

void Server::onConnect(Node* node) {
  Packet state(Packet::FLAG_NETWORK, -1);
  // Written before the root object hears of the player, so nothing that callback changes is in
  // this state.
  writeFullState(&state);
  sendMessage(&state, node);
  logLine("Server::onConnect", "Sending initial client state: %d bytes", state.size());
  if (pRootObject) pRootObject->server_playerConnected(node);
}

void Server::onDisconnect(Node* node) {
  if (pRootObject) pRootObject->server_playerDisconnected(node);
}
