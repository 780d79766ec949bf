/*
 * Links an attachment to its player by a replicated call and gives attachments a start that
 * reports an error by default.
 */
#include "game/session/ShipAttachment.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/RemoteCall.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ShipAttachment, GameObject, makeRegisteredObject<ShipAttachment>)

OXA_REMOTE_CALL(ShipAttachmentSetOwnerRPC, &ShipAttachment::local_setOwner, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">)

void ShipAttachment::local_setOwner(PlayerInfo* owner) { playerOwner.setTarget(owner); }

void ShipAttachment::setOwner(ShipAttachment* attachment, PlayerInfo* owner) {
  ShipAttachmentSetOwnerRPC::send(attachment, owner);
}

// A class that can be started must override this; the base only reports the error and starts
// nothing.
void ShipAttachment::sendStart(PlayerInfo*, double) { OXA_ERROR("This attachment cannot be started."); }
