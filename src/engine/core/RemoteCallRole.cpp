/*
 * Each begin saves one executing flag in the guard and clears it only on the peer that runs the
 * block; the matching end restores the saved value, so blocks can nest.
 */
#include "engine/core/RemoteCallRole.h"

RemoteCallRole* THEROLE = nullptr;

void RemoteCallRole::serverCallGuardBegin(CallGuard& guard) {
  guard.bSaved = bExecutesOnClient;
  guard.bSkip = true;
  if (isServer()) {
    guard.bSkip = false;
    bExecutesOnClient = false;
  }
}

void RemoteCallRole::serverCallGuardEnd(CallGuard& guard) { bExecutesOnClient = guard.bSaved; }

void RemoteCallRole::clientCallGuardBegin(CallGuard& guard) {
  guard.bSaved = bExecutesOnServer;
  guard.bSkip = true;
  if (!isServer()) {
    guard.bSkip = false;
    bExecutesOnServer = false;
  }
}

void RemoteCallRole::clientCallGuardEnd(CallGuard& guard) { bExecutesOnServer = guard.bSaved; }
