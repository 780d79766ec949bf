#include "game/session/ShipAttachment.h"

#include "engine/core/RemoteCall.h"
#include "game/session/PlayerInfo.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ShipAttachment, GameObject, makeRegisteredObject<ShipAttachment>)

ShipAttachment::CoronaMaker ShipAttachment::coronaMaker = nullptr;

OXA_REMOTE_CALL(ShipAttachmentSetOwnerRPC, &ShipAttachment::local_setOwner, CallKind::Replicated,
                arg::Object<PlayerInfo, "owner">)

void ShipAttachment::local_setOwner(PlayerInfo* owner) { playerOwner.setTarget(owner); }

void ShipAttachment::setOwner(ShipAttachment* attachment, PlayerInfo* owner) {
  ShipAttachmentSetOwnerRPC::send(attachment, owner);
}
