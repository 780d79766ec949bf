/*
 * Asks for the current role on every call and keeps nothing between calls.
 */
#include "game/core/GameRole.h"

#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"

NetRole* netRole() { return NetRole::current(); }

bool onServer() { return THEROLE && THEROLE->isServer(); }

bool onClient() { return THEROLE && !THEROLE->isServer(); }
