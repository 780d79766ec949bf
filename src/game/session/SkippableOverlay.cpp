/*
 * Remembers a client's wish to leave the screen on whatever frame it comes, and acts on it only on
 * a network step, where it is either sent to the server or, in the first 0.75 s, dropped.
 */
#include "game/session/SkippableOverlay.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/session/MyRootObject.h"
#include "platform/input/DirectInputKeys.h"

OXA_IMPLEMENT_HIDDEN_CLASS(SkippableOverlay, Context, makeRegisteredObject<SkippableOverlay>)

void SkippableOverlay::tickContents(double t, double frameDt) {
  OxaBase::tick(t, frameDt);
  NetRole* role = netRole();
  if (!role || role->isServer()) return;
  MyRootObject* root = MyRootObject::current();
  OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  if (input && !(root && root->isChatOpen()) && input->isKeyPressed(DIK_ESCAPE)) bSkipRequested = true;
  if (!role->bStepThisFrame || !(bDone || bSkipRequested)) return;
  if (timeInState > SKIP_GATE) {
    // Repeated on every step until the server clears the overlay; it ignores stale requests.
    if (root) MyRootObject::skipOverlay(root, objectUID);
  } else {
    // Both flags go, so an end reached at 0.5 s has to be raised again after the gate to count.
    bDone = false;
    bSkipRequested = false;
  }
}
