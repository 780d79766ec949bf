#include "game/session/ShipAttachment.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/session/PlayerInfo.h"
#include "engine/core/LogWarning.h"

OXA_IMPLEMENT_HIDDEN_CLASS(ShipAttachment, GameObject, makeRegisteredObject<ShipAttachment>)

ShipAttachment::CoronaMaker ShipAttachment::coronaMaker = nullptr;

class ShipAttachmentSetOwnerRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit ShipAttachmentSetOwnerRPC(OxaBase* t = nullptr, OxaBase* o = nullptr) : RPC(true, true, false, t), owner(o) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(owner);
    if (p->bWriting || !p->ok() || !owner || dynamic_cast<PlayerInfo*>(owner)) return;
    logWarning("ShipAttachment::setOwner", "the owner is not a player record; call refused.");
    p->fail("attachment owner is not a player record");
  }
  void describeArgs(PropertyContainer* c) override { addPointerProperty(c, "", &owner); }
  void execute() override {
    auto* a = dynamic_cast<ShipAttachment*>(target);
    if (!a) logWarning("ShipAttachment::setOwner", "the target is not a ship attachment; call dropped.");
    else a->local_setOwner(dynamic_cast<PlayerInfo*>(owner));
  }
  OxaBase* owner;
};
OXA_IMPLEMENT_HIDDEN_CLASS(ShipAttachmentSetOwnerRPC, RPC, makeRegisteredMessage<ShipAttachmentSetOwnerRPC>)

void ShipAttachment::local_setOwner(PlayerInfo* owner) { playerOwner.setTarget(owner); }

void ShipAttachment::setOwner(ShipAttachment* attachment, PlayerInfo* owner) {
  ShipAttachmentSetOwnerRPC m(attachment, owner);
  RPC::call(m);
}
