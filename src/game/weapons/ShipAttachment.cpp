/*
 * Gives an attachment its owning player on every peer: setOwner sends a remote call whose execute
 * resolves the attachment and stores the owner in playerOwner.
 */
#include "game/weapons/ShipAttachment.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/session/PlayerInfo.h"
#include "game/weapons/CallTarget.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ShipAttachment, GameObject, makeRegisteredObject<ShipAttachment>)

class ShipAttachmentSetOwnerRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit ShipAttachmentSetOwnerRPC(OxaBase* t = nullptr, OxaBase* o = nullptr) : RPC(true, true, false, t), owner(o) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    PlayerInfo* record = nullptr;
    // The pointer arrives as a plain OxaBase, so its type is checked as soon as it is read. The
    // check is skipped when writing and when the packet has already failed. A wrong type fails the
    // packet here, before execute casts the owner.
    if (!p->bWriting && p->ok() && !callArgument(owner, &record, "ShipAttachment::setOwner"))
      p->fail("attachment owner is not a player record");
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &owner); }
  void execute() override {
    if (auto* a = callTarget<ShipAttachment>(target, "ShipAttachment::setOwner"))
      a->local_setOwner(dynamic_cast<PlayerInfo*>(owner));
  }
  OxaBase* owner;
};
OXA_IMPLEMENT_HIDDEN_CLASS(ShipAttachmentSetOwnerRPC, RPC, makeRegisteredMessage<ShipAttachmentSetOwnerRPC>)

void ShipAttachment::local_setOwner(PlayerInfo* owner) { playerOwner.setTarget(owner); }

void ShipAttachment::setOwner(ShipAttachment* attachment, PlayerInfo* owner) {
  ShipAttachmentSetOwnerRPC m(attachment, owner);
  RPC::call(m);
}
